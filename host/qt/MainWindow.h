// The configurator's main window around the host session: the menu bar shows
// the session's main frame menu (the host's own, or the active editor's), a
// toolbar, the MDI area that shows every editor frame of the session, the
// status bar with the session's panes, the Project Navigator and the Output
// Window docks. It receives what the host UI hands to the main frame
// (HostWindows) and owns the open configuration database.
#pragma once

#include "host/qt/HostWindows.h"
#include "host/ui/ComponentLibrary.h"
#include "host/ui/HostSession.h"
#include "platform/afx/Menu.h"
#include "platform/afx/Resources.h"
#include "platform/corvo/ConfigurationSearch.h"

#include <QElapsedTimer>
#include <QMainWindow>

#include <functional>
#include <map>
#include <set>
#include <vector>
#include <memory>

class QMenu;
class QMdiArea;
class QMdiSubWindow;
class QDockWidget;
class QToolBar;

namespace hostsvc {
struct EditorRegistration;
}

namespace objsvc {
class Store;
}

class SECEditViewport;

namespace vedra {

class ConfigurationFinder;
class ReplacePreviewDialog;
class OutlineDock;

class EditSurface;
class OutputWindow;
class ProjectNavigator;
class QtHostUi;
class StatusPaneLabel;

class MainWindow : public QMainWindow, public HostWindows {
    Q_OBJECT
public:
    explicit MainWindow(QtHostUi& hostUi, QWidget* parent = nullptr);
    ~MainWindow() override;

    hostui::HostSession& Session() const { return *m_session; }
    // Opens a configuration database and lists it; false (after a message box) when it cannot be opened.
    bool OpenDatabase(const std::string& path);
    objsvc::Store* Database() const { return m_store.get(); }
    // Why the last database or editor library was refused (what its message box said).
    const std::string& LastRefusal() const { return m_lastRefusal; }

    // Loads an editor component from its library through its entry points: it
    // registers itself, and the editor registered under editorName joins the
    // session. False (after a message box saying why) when that fails.
    bool LoadEditorLibrary(const std::string& path, const std::string& editorName);
    // Loads the editor a registration names from its library, asking the
    // library's class-object entry for the registered class. False (after a
    // message box saying why) when that fails.
    bool LoadRegisteredEditor(const hostsvc::EditorRegistration& registration);
    // Loads every editor registered for the user; the number that started. With
    // none, the status line says where editors are registered and how.
    int LoadRegisteredEditors();

    // Opens an object in the editor registered under editorName (the only one
    // when empty); false, with a note in the status line, when none can.
    bool OpenObject(const std::string& path, const std::string& editorName = {});
    // Runs a menu or toolbar command: the session's frames first, then the host's own.
    void RunCommand(UINT command);
    // Shows every editor frame of the session in a child window and closes
    // the child windows of frames that are gone.
    void SyncChildWindows();
    // Marks the frame of each child window whose code has unsaved changes.
    void ShowModifiedMarks();
    // The child window of an editor frame, or null.
    QMdiSubWindow* ChildWindow(const CMDIChildWnd& frame) const;

    // Edit > Find in Configuration: the dialog, then the search streaming onto the Find tab.
    void FindInConfiguration();
    // Starts Find in Configuration without the dialog; false (status line) when it cannot.
    bool StartFind(const corvo::FindRequest& request);
    ConfigurationFinder& Finder() const { return *m_finder; }
    // Edit > Replace in Configuration: the dialog, then ReplaceInConfiguration.
    void ReplaceInConfigurationDialog();
    // Shows the preview of replacing the matches of `request` by
    // `replacement` to `review`, which answers whether to go on (the
    // dialog's exec in use); then each object still chosen is changed and
    // saved on its own, its outcome (saved, or why not) on the Find tab. The
    // number of objects saved; -1 (status line) when there was nothing to do.
    int ReplaceInConfiguration(const corvo::FindRequest& request, const std::string& replacement,
                               const std::function<bool(ReplacePreviewDialog&)>& review);
    // Where Used of a template or question onto the Where Used tab.
    void WhereUsed(const std::string& oid);
    // Alt+Left: back to the window and line the last jump (a pick in the
    // Output Window) left; false when there is nowhere to go back to.
    bool NavigateBack();

    // From now on the window remembers across runs (RememberedState): its
    // size and docks and the Live Check setting are restored now; the
    // databases opened join the recent list (File menu); the editor windows
    // open at exit are kept for RestoreWindows.
    void RememberAcrossRuns();
    // Reopens the editor windows open when the open database was last
    // closed, with their carets and sizes.
    void RestoreWindows();

    // Switches the live check of SEQ block views (View > "Live Check").
    void SetLiveCheck(bool enabled);
    // View > Tabbed Windows: the editor windows as tabs of the MDI area
    // instead of windows of their own.
    void SetTabbedWindows(bool tabbed);
    bool TabbedWindows() const;
    bool LiveCheckEnabled() const { return m_liveCheckEnabled; }

    ProjectNavigator& Navigator() const { return *m_navigator; }
    OutputWindow& Output() const { return *m_output; }
    QMdiArea& MdiArea() const { return *m_mdi; }
    QToolBar& ToolBar() const { return *m_toolbar; }
    // The label of a status pane, or null before the pane first changed.
    StatusPaneLabel* StatusPane(UINT paneId) const;

    // HostWindows
    void StatusPaneChanged(UINT paneId, const std::string& text, UINT style, int width) override;
    void MainMenuChanged(CMenu& menu) override;
    void AddOutputTab(const std::string& tab) override;
    void ClearOutputTab(const std::string& tab) override;
    void SelectOutputTab(const std::string& tab) override;
    void AddOutputLine(const afx::OutputLine& line) override;
    void CompileDiagnostics(const std::string& target, const std::vector<afx::CompileDiagnostic>& diagnostics) override;
    void ShowStatusMessage(const std::string& text) override;
    void AfterDialogAction() override { m_session->Idle(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A shortcut typed where no editor window has the focus runs its command.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildDocks();
    // Shows why something cannot be done and remembers it; answers false.
    bool Refuse(const std::string& why);
    // Watches the open database for changes of other processes: waits on its
    // connection's socket where it has one, else looks on a short timer.
    void WatchOutsideChanges();
    void LookForOutsideChanges();
    void ShowMenu(CMenu& menu);
    void FocusCodeAfterMenu();
    void AddWindowList(QMenu& window);
    // View > Live Check and Tabbed Windows.
    void AddLiveCheckItem(QMenu& view);
    void AddShortcutsItem(QMenu& help);
    // The recent databases in the File menu, at the "Recent File" place or
    // above Exit, and Open Database in an editor's File menu.
    void AddRecentDatabases(QMenu& file);
    // Keeps the window's state and the open editor windows for the next run.
    void RememberForNextRun();
    // Sets the diagnostics of the Compile tab on the views of the blocks compiled.
    void MarkCompiledBlocks();
    // Whether a view is still the active view of an editor frame.
    bool IsShown(const CWnd& view) const;
    void ShowToolbar(const afx::ToolbarTemplate& toolbar);
    // Runs the update rules of a popup; the host's own commands stay enabled.
    void UpdatePopup(CMenu& popup);
    bool RunHostCommand(UINT command);
    // Tools > Simulate: the active SEQ block's simulation in a window of its own.
    void OpenSimulation();
    // Starts the library's editor in the session; the library then stays loaded.
    bool StartEditor(std::unique_ptr<hostui::ComponentLibrary> library, REFCLSID clsid, const std::string& editorName);
    void OpenDatabaseDialog();
    // A search of the first loaded editor that offers one, and that editor's name.
    std::unique_ptr<corvo::ConfigurationSearch> MakeSearch(std::string& editorName) const;
    // Help > About: the host's version and each loaded editor's.
    void ShowAbout();
    void ShowChild(CMDIChildWnd& frame);
    // The surface that shows an editor's view; the main menu's shortcuts work in it.
    EditSurface* MakeSurface(CWnd& view);

    QtHostUi& m_hostUi;
    std::unique_ptr<afx::ResourceModule> m_resources;  // the host's toolbar and command prompts
    std::vector<std::unique_ptr<hostui::ComponentLibrary>> m_libraries;  // outlive the session's editors
    std::unique_ptr<hostui::HostSession> m_session;
    std::unique_ptr<objsvc::Store> m_store;
    QObject* m_changeWatch = nullptr;  // the socket notifier or the DatabaseWatch of WatchOutsideChanges
    int m_watchedHandle = -1;
    QMdiArea* m_mdi = nullptr;
    ConfigurationFinder* m_finder = nullptr;
    bool m_remembers = false;      // RememberAcrossRuns was called
    bool m_rememberedForExit = false;  // Exit has remembered the windows it is closing
    std::string m_databasePath;    // the open database as it was given
    struct Place {
        std::string path;
        int line = 0;
    };
    // Remembers where the active editor window stands, before a jump.
    void RememberPlace();
    std::vector<Place> m_history;  // the places jumps left, the latest last
    QToolBar* m_toolbar = nullptr;
    ProjectNavigator* m_navigator = nullptr;
    OutputWindow* m_output = nullptr;
    QDockWidget* m_navigatorDock = nullptr;
    QDockWidget* m_outputDock = nullptr;
    OutlineDock* m_outlineDock = nullptr;
    // Shift+F12 and Ctrl+R, Ctrl+R on the active window's code.
    void FindReferences();
    void RenameSymbol();
    void CtrlClicked(CWnd& view);
    // The calltip of the call around the caret of a window.
    void ShowCallTip(EditSurface& surface, CWnd& view);
    bool m_callTipShown = false;
    static constexpr int kChordMs = 1500;  // the second key of a chord comes within
    QElapsedTimer m_renameChord;           // since the first Ctrl+R of Ctrl+R, Ctrl+R
    // The active window's viewport, and whether it shows SEQ block code.
    SECEditViewport* ActiveViewport(bool& seqBlock) const;
    std::map<UINT, StatusPaneLabel*> m_panes;              // status panes by id
    std::map<CMDIChildWnd*, QMdiSubWindow*> m_children;   // editor frames and the child windows showing them
    bool m_updatingPopup = false;  // set while update rules run: the menu bar is not rebuilt under an open popup
    bool m_menuPending = false;    // the menu changed while update rules ran
    CMenu* m_menuShown = nullptr;  // the framework menu the menu bar shows
    std::string m_lastRefusal;
    std::set<std::string> m_compiledTargets;  // blocks whose compile lines arrived since the last marking
    std::map<std::string, std::vector<afx::CompileDiagnostic>> m_compileDiagnostics;  // the last compile's, per block
    bool m_liveCheckEnabled = false;
};

}  // namespace vedra
