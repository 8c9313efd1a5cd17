#include "host/qt/MainWindow.h"

#include "host/qt/HostResources.h"
#include "host/qt/OutputWindow.h"
#include "host/qt/ProjectNavigator.h"
#include "host/qt/QtFileDialog.h"
#include "host/qt/QtHostUi.h"
#include "host/qt/QtMenus.h"
#include "host/qt/QtText.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/FileDialog.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/StatusBar.h"
#include "platform/objsvc/Store.h"

#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace vedra {
namespace {

// A toolbar button's text: the tip part of its command's string ("prompt\ntip").
QString ButtonText(UINT command)
{
    std::string text = AfxLoadString(command);
    size_t tip = text.find('\n');
    if (tip != std::string::npos)
        return FromBytes(text.substr(tip + 1));
    return text.empty() ? QString("#%1").arg(command) : FromBytes(text);
}

}  // namespace

MainWindow::MainWindow(QtHostUi& hostUi, QWidget* parent)
    : QMainWindow(parent), m_hostUi(hostUi), m_resources(BuildHostResources())
{
    setWindowTitle(FromBytes(afx::ApplicationTitle()));
    m_mdi = new QMdiArea(this);
    m_mdi->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(m_mdi);
    m_toolbar = addToolBar("Standard");
    m_toolbar->setObjectName("Standard");
    BuildDocks();
    {
        AfxResourceGuard guard(m_resources.get());
        m_hostMenu.LoadMenu(IDR_VEDRA_MAINFRAME);
        if (const afx::ToolbarTemplate* toolbar = AfxFindToolbarTemplate(IDR_VEDRA_MAINFRAME))
            ShowToolbar(*toolbar);
    }
    ShowMenu(nullptr);
    connect(menuBar(), &QMenuBar::triggered, this, [this](QAction* action) { RunCommand(CommandOf(action)); });
    statusBar()->showMessage("Ready");
    m_hostUi.SetWindows(this);
    resize(1100, 750);
}

MainWindow::~MainWindow()
{
    m_hostUi.SetWindows(nullptr);
    if (m_store != nullptr && objsvc::Store::Current() == m_store.get())
        objsvc::Store::SetCurrent(nullptr);
}

void MainWindow::BuildDocks()
{
    m_navigator = new ProjectNavigator(this);
    m_navigatorDock = new QDockWidget("Project Navigator", this);
    m_navigatorDock->setObjectName("ProjectNavigator");
    m_navigatorDock->setWidget(m_navigator);
    addDockWidget(Qt::LeftDockWidgetArea, m_navigatorDock);
    m_navigator->SetOpenObject([this](const std::string& oid, const std::string& objectClass) {
        ShowStatusMessage("No editor is loaded to open " + oid + " (" + objectClass + ")");
    });

    m_output = new OutputWindow(this);
    m_outputDock = new QDockWidget("Output Window", this);
    m_outputDock->setObjectName("OutputWindow");
    m_outputDock->setWidget(m_output);
    addDockWidget(Qt::BottomDockWidgetArea, m_outputDock);
    m_output->SetLineActivated([this](const afx::OutputLine& line) {
        ShowStatusMessage("No editor is loaded to show " + line.target + " with " + line.editorName);
    });
}

bool MainWindow::OpenDatabase(const std::string& path)
{
    std::unique_ptr<objsvc::Store> store;
    try {
        store = objsvc::Store::Open(path, objsvc::OpenMode::Existing);
    } catch (const objsvc::DatabaseError& e) {
        afx::AfxGetHostUi().ShowMessageBox({e.what(), afx::ApplicationTitle(), MB_OK | MB_ICONHAND});
        return false;
    }
    store->MakeCurrent();
    m_store = std::move(store);  // the store it replaces was current until the line above
    setWindowTitle(FromBytes(afx::ApplicationTitle() + " - " + path));
    m_navigator->Reload();
    return true;
}

void MainWindow::ShowMenu(CMenu* menu)
{
    CMenu* shown = menu != nullptr ? menu : &m_hostMenu;
    FillMenuBar(*menuBar(), *shown, [this, menu](CMenu& popup) {
        if (menu != nullptr && m_popupUpdater)
            m_popupUpdater(popup);
    });
}

void MainWindow::ShowToolbar(const afx::ToolbarTemplate& toolbar)
{
    m_toolbar->clear();
    for (UINT command : toolbar.buttons) {
        if (command == 0) {
            m_toolbar->addSeparator();
            continue;
        }
        QAction* action = m_toolbar->addAction(ButtonText(command));
        action->setData(command);
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    }
}

QMdiSubWindow* MainWindow::AddChildWindow(QWidget* content, const QString& title)
{
    QMdiSubWindow* child = m_mdi->addSubWindow(content);
    child->setWindowTitle(title);
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->show();
    return child;
}

void MainWindow::RunCommand(UINT command)
{
    if (command == 0)
        return;
    if (m_commandHandler && m_commandHandler(command))
        return;
    RunHostCommand(command);
}

bool MainWindow::RunHostCommand(UINT command)
{
    switch (command) {
    case ID_VEDRA_OPEN_DATABASE: OpenDatabaseDialog(); return true;
    case ID_APP_EXIT: close(); return true;
    case ID_VIEW_STATUS_BAR: statusBar()->setVisible(!statusBar()->isVisible()); return true;
    case ID_VEDRA_VIEW_PROJECT_NAVIGATOR: ToggleDock(m_navigatorDock); return true;
    case ID_VEDRA_VIEW_OUTPUT_WINDOW: ToggleDock(m_outputDock); return true;
    case ID_VEDRA_WINDOW_CASCADE: m_mdi->cascadeSubWindows(); return true;
    case ID_VEDRA_WINDOW_TILE: m_mdi->tileSubWindows(); return true;
    case ID_VEDRA_WINDOW_CLOSE_ALL: m_mdi->closeAllSubWindows(); return true;
    case ID_APP_ABOUT:
        afx::AfxGetHostUi().ShowMessageBox(
            {"Vedra, the process-control configurator.", afx::ApplicationTitle(), MB_OK | MB_ICONASTERISK});
        return true;
    default: return false;
    }
}

void MainWindow::OpenDatabaseDialog()
{
    afx::FileDialogRequest request;
    request.title = "Open Configuration Database";
    request.filters = {{"Configuration Databases (*.db)", "*.db"}, {"All Files (*.*)", "*"}};
    request.flags = OFN_FILEMUSTEXIST;
    if (std::optional<afx::FileDialogAnswer> answer = afx::AfxGetHostUi().ShowFileDialog(request))
        OpenDatabase(answer->path);
}

void MainWindow::ToggleDock(QDockWidget* dock) { dock->setVisible(!dock->isVisible()); }

QLabel* MainWindow::StatusPane(UINT paneId) const
{
    auto found = m_panes.find(paneId);
    return found != m_panes.end() ? found->second : nullptr;
}

// The separator pane is the status line itself; every other pane is a label
// of its own, as wide as the framework asks (a stretching pane takes what is left).
void MainWindow::StatusPaneChanged(UINT paneId, const std::string& text, UINT style, int width)
{
    if (paneId == ID_SEPARATOR) {
        statusBar()->showMessage(FromBytes(text));
        return;
    }
    QLabel*& pane = m_panes[paneId];
    if (pane == nullptr) {
        pane = new QLabel(this);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addPermanentWidget(pane, (style & SBPS_STRETCH) ? 1 : 0);
    }
    pane->setText((style & SBPS_DISABLED) ? QString() : FromBytes(text));
    if (width > 0)
        pane->setMinimumWidth(width);
}

void MainWindow::AddOutputTab(const std::string& tab) { m_output->AddTab(tab); }
void MainWindow::ClearOutputTab(const std::string& tab) { m_output->ClearTab(tab); }

void MainWindow::SelectOutputTab(const std::string& tab)
{
    m_outputDock->show();
    m_output->SelectTab(tab);
}

void MainWindow::AddOutputLine(const afx::OutputLine& line) { m_output->AddLine(line); }

void MainWindow::ShowStatusMessage(const std::string& text) { statusBar()->showMessage(FromBytes(text), 10000); }

}  // namespace vedra
