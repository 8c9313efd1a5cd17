// The headless editor host: the configurator's window (HostSession) around the
// code editor linked into the program, as `quill show`, `quill script`, the
// tests and the benchmarks run it. It gives the editors a temporary folder,
// installs the scripted host UI, makes the component's resources current and
// gets the editor from the component's own class object, so that objects open
// in the document template and child frame the component registers, as in the
// desktop host. At its end every open document is closed without asking,
// their frames go, and the resource handle is put back.
#pragma once

#include "host/ui/HostSession.h"
#include "host/ui/ScriptedHostUi.h"
#include "platform/afx/Resources.h"

#include <memory>
#include <string>

class CDocTemplate;
class CDocument;
class CQuillDoc;

namespace hostui {

class EditorHost {
public:
    // Throws std::runtime_error when the component gives no editor.
    EditorHost();
    ~EditorHost();
    EditorHost(const EditorHost&) = delete;
    EditorHost& operator=(const EditorHost&) = delete;

    ScriptedHostUi& Ui() { return m_ui; }
    const ScriptedHostUi& Ui() const { return m_ui; }
    HostSession& Session() { return m_session; }
    CHalvEditor& Editor() { return *m_editor; }
    // The component's document template, which holds every open document.
    CDocTemplate& Template() { return *m_editor->GetDocTemplate(); }

    // Opens an object path as the host does (an object already open comes to the
    // front); the code document, or null when the object cannot be opened.
    CQuillDoc* Open(const std::string& path);
    // Closes every open document without asking; changes not saved are dropped.
    void CloseAll();
    // Closes one document so, its frames with it.
    static void CloseWithoutAsking(CDocument& doc);

private:
    // The component's resources, current while the host lives and the module
    // its child frames answer with.
    class ComponentResources {
    public:
        ComponentResources();
        ~ComponentResources();
        ComponentResources(const ComponentResources&) = delete;
        ComponentResources& operator=(const ComponentResources&) = delete;

    private:
        std::unique_ptr<afx::ResourceModule> m_module;
        AfxResourceGuard m_guard;
        HINSTANCE m_frameResourcesBefore;
    };

    ScriptedHostUi m_ui;
    ComponentResources m_resources;
    HostSession m_session;
    CHalvEditor* m_editor = nullptr;  // held by the session
};

}  // namespace hostui
