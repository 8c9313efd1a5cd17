// The configurator's main window: a menu bar built from a framework menu, a
// toolbar, the MDI area for editor windows, a status bar with panes, the
// Project Navigator and the Output Window docks. It receives what the host
// UI hands to the main frame (HostWindows) and owns the open database.
#pragma once

#include "host/qt/HostWindows.h"
#include "platform/afx/Menu.h"
#include "platform/afx/Resources.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QDockWidget;
class QToolBar;

namespace objsvc {
class Store;
}

namespace vedra {

class OutputWindow;
class ProjectNavigator;
class QtHostUi;

class MainWindow : public QMainWindow, public HostWindows {
    Q_OBJECT
public:
    // A command the host does not handle itself: true when it was handled.
    using CommandHandler = std::function<bool(UINT command)>;
    // Runs the update rules of a popup of the editor's menu as it opens.
    using PopupUpdater = std::function<void(CMenu& popup)>;

    explicit MainWindow(QtHostUi& hostUi, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Opens a configuration database and lists it; false (after a message box) when it cannot be opened.
    bool OpenDatabase(const std::string& path);
    objsvc::Store* Database() const { return m_store.get(); }

    void SetCommandHandler(CommandHandler handler) { m_commandHandler = std::move(handler); }
    void SetPopupUpdater(PopupUpdater updater) { m_popupUpdater = std::move(updater); }
    // Shows a framework menu as the menu bar (the host's own menu: null).
    void ShowMenu(CMenu* menu);
    // Shows the toolbar of a toolbar resource.
    void ShowToolbar(const afx::ToolbarTemplate& toolbar);
    QMdiSubWindow* AddChildWindow(QWidget* content, const QString& title);
    // Runs a menu or toolbar command: the handler first, then the host's own.
    void RunCommand(UINT command);

    ProjectNavigator& Navigator() const { return *m_navigator; }
    OutputWindow& Output() const { return *m_output; }
    QMdiArea& MdiArea() const { return *m_mdi; }
    QToolBar& ToolBar() const { return *m_toolbar; }
    // The label of a status pane, or null before the pane first changed.
    QLabel* StatusPane(UINT paneId) const;

    // HostWindows
    void StatusPaneChanged(UINT paneId, const std::string& text, UINT style, int width) override;
    void MainMenuChanged(CMenu& menu) override { ShowMenu(&menu); }
    void AddOutputTab(const std::string& tab) override;
    void ClearOutputTab(const std::string& tab) override;
    void SelectOutputTab(const std::string& tab) override;
    void AddOutputLine(const afx::OutputLine& line) override;
    void ShowStatusMessage(const std::string& text) override;

private:
    void BuildDocks();
    bool RunHostCommand(UINT command);
    void OpenDatabaseDialog();
    void ToggleDock(QDockWidget* dock);

    QtHostUi& m_hostUi;
    std::unique_ptr<afx::ResourceModule> m_resources;  // the host's own menu and toolbar
    CMenu m_hostMenu;
    std::unique_ptr<objsvc::Store> m_store;
    QMdiArea* m_mdi = nullptr;
    QToolBar* m_toolbar = nullptr;
    ProjectNavigator* m_navigator = nullptr;
    OutputWindow* m_output = nullptr;
    QDockWidget* m_navigatorDock = nullptr;
    QDockWidget* m_outputDock = nullptr;
    std::map<UINT, QLabel*> m_panes;  // status panes by id, in the order they first changed
    CommandHandler m_commandHandler;
    PopupUpdater m_popupUpdater;
};

}  // namespace vedra
