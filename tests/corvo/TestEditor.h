// A small editor component for the framework tests: a document that reads an
// object's code into its model, a code view over that model, a child frame that
// announces its resources, and the editor and factory that make them.
#pragma once

#include "platform/afx/Resources.h"
#include "platform/corvo/CorvoChildFrame.h"
#include "platform/corvo/CorvoDoc.h"
#include "platform/corvo/CorvoEdit.h"
#include "platform/corvo/CorvoViews.h"
#include "platform/corvo/HalvEditor.h"
#include "platform/edit/SECEdit.h"
#include "platform/objsvc/ObjectServices.h"

namespace corvo::test {

constexpr UINT IDR_CODE = 160;
constexpr CLSID CLSID_TestEditor = {0x1234ABCD, 0x0001, 0x0002, {1, 2, 3, 4, 5, 6, 7, 8}};
// Counts live editors and factories together. Being inline, it is one variable for all source
// files that include this header.
inline long objectCount = 0;

// Opens the object named by the path's last component and reads its code.
class CodeDoc : public CCorvoDoc {
    DECLARE_DYNCREATE(CodeDoc)
public:
    std::string code;
    std::string lastMessage;
    // The document owns the text model; a view only attaches to its address, so the document has
    // to outlive its views.
    SECEdit model;
    void GoToMessageLine(const char* message) override { lastMessage = message; }
    BOOL OnOpenDocument(const char* path) override
    {
        // For "Plant\X" the part after the backslash is "X". Without a backslash rfind gives npos,
        // and npos + 1 wraps to 0, so the whole path is taken.
        std::string text = path;
        COidHandle<CpoPObject> object;
        if (object.DeStringify(text.substr(text.rfind('\\') + 1)) == E_FAIL)
            return FALSE;
        // The code and the read-only state are read in one transaction, whose result tells the
        // framework whether the document opened.
        return objsvc::RunTransaction("OpenCode", objsvc::TransMode::Read, std::nullopt, OBJSVC_HERE("CodeDoc"),
                                      [&](CTransToken&) {
                                          CCorvoEdit::ReadFile(object, code);
                                          SetReadOnly(object);
                                      });
    }
};

class CodeView : public CCorvoViewEdit, public CCorvoViewCommon {
    DECLARE_DYNCREATE(CodeView)
public:
    void OnCorvoPrint() override { OnFilePrint(); }
    // The framework calls this once the document is open, so the code is already there to be put
    // into the model. The cast relies on the template pairing this view with CodeDoc.
    void OnInitialUpdate() override
    {
        auto* doc = static_cast<CodeDoc*>(GetDocument());
        AttachModel(&doc->model);
        doc->model.SetEditText(doc->code);
    }
};

class TestEditor;
// The editor constructed last; child frames reach their application object through it.
inline TestEditor* currentEditor = nullptr;

class ChildFrame : public CCorvoChildFrame {
    DECLARE_DYNCREATE(ChildFrame)
public:
    // Defined in the source file, because TestEditor is still an incomplete type here.
    IHalvCorvo* GetCorvoApplication() override;
    void AnnounceResources(IHalvCorvo* corvo) override { corvo->AnnounceResources(IDR_CODE); }
    void CreateToolbars(IHalvCorvo* corvo) override
    {
        static const UINT buttons[] = {59413, 57664};
        // The last argument is the number of entries in the button array and must change with it.
        DefineToolbar(corvo, 0xE805, 0, IDR_CODE, "Quill", buttons, 2);
    }
};

class TestEditor : public CHalvEditor {
public:
    // A virtual call in a constructor or destructor runs this class's own version, so the counting
    // is correct at both ends of the editor's life.
    TestEditor() { IncrementObjectCount(); currentEditor = this; }
    ~TestEditor() override { DecrementObjectCount(); }
    void IncrementObjectCount() override { ++objectCount; }
    void DecrementObjectCount() override { --objectCount; }
    UINT GetResourceID() override { return IDR_CODE; }
    HINSTANCE GetResourceModule() override { return m_module; }
    void SetResourceModule(HINSTANCE module) override { m_module = module; }
    std::string GetResourceModuleName() override { return "QuillRes"; }
    // The resource id ties the template to its string and menu; the three classes have to be
    // creatable at run time.
    CDocTemplate* CreateDocTemplate() override
    {
        return new CMultiDocTemplate(IDR_CODE, RUNTIME_CLASS(CodeDoc), RUNTIME_CLASS(ChildFrame), RUNTIME_CLASS(CodeView));
    }

private:
    HINSTANCE m_module = nullptr;
};


class TestFactory : public CHalvEditorFactory {
public:
    // A factory counts as a lock for as long as it exists, so a leaked factory shows up in
    // objectCount just like a leaked editor.
    TestFactory() { IncrementLockCount(); }
    ~TestFactory() override { DecrementLockCount(); }
    CHalvEditor* CreateEditor() override { return new TestEditor; }
    void IncrementLockCount() override { ++objectCount; }
    long DecrementLockCount() override { return --objectCount; }
};

// The component's class-object entry.
HRESULT TestGetClassObject(REFCLSID clsid, REFIID riid, void** ppv);

}  // namespace corvo::test
