// The editor framework's factory and editor bases, and the entries an editor
// component's exported functions hand their work to. An editor component derives
// its factory and editor from these; the host gets the factory by class id,
// creates an editor, initialises it with the host application and opens objects
// through the editor's document template.
#pragma once

#include "platform/afx/DocTemplate.h"
#include "platform/afx/ExtensionModule.h"
#include "platform/corvo/ConfigurationSearch.h"
#include "platform/corvo/HalvInterfaces.h"

#include <memory>
#include <optional>
#include <string>

class CHalvEditor;

class CHalvEditorFactory : public IClassFactory {
public:
    CHalvEditorFactory() = default;
    virtual ~CHalvEditorFactory() = default;

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG AddRef() override;
    ULONG Release() override;
    // Makes an editor (CreateEditor) and answers its interface riid; no aggregation.
    HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) override;
    HRESULT LockServer(BOOL fLock) override;

    virtual CHalvEditor* CreateEditor() = 0;
    virtual void IncrementLockCount() = 0;
    virtual long DecrementLockCount() = 0;

private:
    com::RefCount m_refs;
};

class CHalvEditor : public IHalvEditor {
public:
    CHalvEditor() = default;
    virtual ~CHalvEditor();

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG AddRef() override;
    ULONG Release() override;
    // Keeps the host application (and makes it the process's current one) and the manager.
    HRESULT InitEditor(IHalvCorvo* pCorvo, IHalvEditorManager* pManager, int flags) override;

    virtual void IncrementObjectCount() = 0;
    virtual void DecrementObjectCount() = 0;
    virtual UINT GetResourceID() = 0;
    virtual HINSTANCE GetResourceModule() = 0;
    virtual void SetResourceModule(HINSTANCE hModule) = 0;
    virtual std::string GetResourceModuleName() = 0;
    virtual CDocTemplate* CreateDocTemplate() = 0;
    // A search over the whole configuration this editor's code lives in;
    // null for an editor that offers none.
    virtual std::unique_ptr<corvo::ConfigurationSearch> MakeConfigurationSearch() { return nullptr; }

    IHalvCorvo* GetCorvoApplication() const { return m_corvo; }
    // The host's output window; name is the tab the caller means to write to.
    IHalvOutputWindow* GetOutputWindow(const char* name);
    void ReleaseOutputWindow();

    // The editor's document template, made on first use with the editor's resource
    // module current.
    CDocTemplate* GetDocTemplate();
    // Opens an object path: a document, a frame and a view; null when opening fails.
    CDocument* OpenObject(const std::string& objectPath);
    // The open document of an object path (its last component compared:
    // the object's identifier string); null when it is not open.
    CDocument* FindOpenObject(const std::string& objectPath);

private:
    com::RefCount m_refs;
    IHalvCorvo* m_corvo = nullptr;
    IHalvEditorManager* m_manager = nullptr;
    IHalvOutputWindow* m_output = nullptr;
    std::unique_ptr<CDocTemplate> m_template;
};

namespace corvo {

// The host application of the editor initialised last; null before any.
IHalvCorvo* GetCorvoApplication();

// What a registration stored: the editor's name for its class id, and the class id
// registered under an editor name.
std::optional<std::string> RegisteredEditorName(REFCLSID clsid);
std::optional<CLSID> RegisteredClassId(const std::string& editorName);

}  // namespace corvo

// The framework's class-object entry: answers riid of the factory, which it takes over.
HRESULT HalvGetClassObject(REFIID riid, void** ppv, CHalvEditorFactory* pFactory);
// S_OK when no editor and no server lock remain (objectCount 0), else S_FALSE.
HRESULT HalvCanUnloadNow(long objectCount);
HRESULT HalvRegisterServer(REFCLSID clsid, const char* editorName, AFX_EXTENSION_MODULE& module);
HRESULT HalvUnregisterServer(REFCLSID clsid, const char* editorName);
