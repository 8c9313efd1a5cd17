// The configurator window as both hosts build it: the application, the MDI main
// frame with the host's menu and status bar, the host application object handed to
// editors, and the editors loaded by class id. The hosts drive it with the user's
// input; tests and scripts drive it through the scripted host UI.
#pragma once

#include "host/ui/MainFrame.h"
#include "platform/afx/DocView.h"
#include "platform/afx/Resources.h"
#include "platform/corvo/HalvEditor.h"
#include "platform/corvo/HostApplication.h"
#include "platform/edit/SECStatusBar.h"

#include <map>
#include <memory>
#include <string>

namespace hostui {

// The status bar pane that shows the caret's line and column.
constexpr UINT ID_INDICATOR_LINECOL = 22579;

class HostSession {
public:
    // An editor component's class-object entry (its exported DllGetClassObject).
    using ClassObjectEntry = HRESULT (*)(REFCLSID clsid, REFIID riid, void** ppv);

    HostSession();
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    CWinApp& App() { return m_app; }
    hostui::MainFrame& MainFrame() { return m_mainFrame; }
    SECStatusBar& StatusBar() { return m_statusBar; }
    corvo::HostApplication& Corvo() { return m_corvo; }

    // Gets an editor from a component by class id and initialises it with the host
    // application; it opens objects under editorName. Null when the component refuses.
    CHalvEditor* LoadEditor(ClassObjectEntry entry, REFCLSID clsid, const std::string& editorName);
    CHalvEditor* FindEditor(const std::string& editorName) const;
    // The loaded editors by editor name.
    const std::map<std::string, CHalvEditor*>& Editors() const { return m_editors; }

    // Opens an object path in the named editor (the only one when the name is empty);
    // an object already open there is brought to the front instead.
    CDocument* OpenObject(const std::string& path, const std::string& editorName = {});
    // What picking an output line does: its target opens in its editor, and the
    // document is handed the line. False when no editor can open the target.
    bool PickOutputLine(const afx::OutputLine& line);
    // Closes every open document without asking.
    void CloseAll();

    CView* ActiveView();
    CDocument* ActiveDocument() { return m_mainFrame.GetActiveDocument(); }

    // The user's input to the active view.
    void TypeText(const std::string& text);
    void PressKey(UINT virtualKey);
    void Click(CPoint point, UINT message = WM_LBUTTONDOWN);
    void RightClick(CPoint point);
    // Opens the main menu's popup at position (its update rules run), or picks a command.
    CMenu* OpenMenu(int position);
    BOOL RunCommand(UINT id);
    // A keyboard shortcut ("Ctrl+S"): runs its command from the shortcut table when
    // the command's update rule allows it. False when the keys run no command or
    // nothing ran.
    BOOL PressShortcut(const std::string& shortcut);
    // What happens when the host is idle: the status bar's update rules run.
    void Idle() { m_mainFrame.OnIdleUpdateCmdUI(); }

private:
    class EditorManager : public IHalvEditorManager {
    public:
        HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
        ULONG AddRef() override { return 1; }
        ULONG Release() override { return 1; }
        HRESULT EditorClosed(IUnknown*) override { return S_OK; }
    };

    afx::ResourceModule m_hostResources{"Vedra"};
    CWinApp m_app{"Vedra"};
    hostui::MainFrame m_mainFrame;
    SECStatusBar m_statusBar;
    corvo::HostApplication m_corvo;
    EditorManager m_manager;
    std::map<std::string, CHalvEditor*> m_editors;  // by editor name; one reference each
};

}  // namespace hostui
