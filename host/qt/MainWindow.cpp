/*
 * Joins the framework's session of frames, views and menus to Qt widgets: the framework decides
 * which windows exist, and this code mirrors them in an MDI area with docks, a menu bar and status
 * panes. Menu picks and shortcuts reach either the session or a host command, and SyncChildWindows
 * then makes m_children match the session's frames. Work that could pull a widget or menu from
 * under its own event is often posted with a zero timer. Posted work on a view asks IsShown first,
 * because the view may have closed meanwhile.
 */
#include "host/qt/MainWindow.h"

#include "host/qt/AboutDialog.h"
#include "host/qt/ConfigurationFinder.h"
#include "host/qt/DatabaseWatch.h"
#include "host/qt/FindInConfigurationDialog.h"
#include "host/qt/CodeIntel.h"
#include "host/qt/DiagnosticMarks.h"
#include "host/qt/LiveCheck.h"
#include "host/qt/SimulationWindow.h"
#include "host/qt/EditSurface.h"
#include "host/qt/HostResources.h"
#include "host/qt/OutputWindow.h"
#include "host/qt/StatusPaneLabel.h"
#include "host/qt/SymbolCommands.h"
#include "host/qt/ProjectNavigator.h"
#include "host/qt/QtHostUi.h"
#include "host/qt/QtMenus.h"
#include "host/qt/QtText.h"
#include "host/qt/RememberedState.h"
#include "host/qt/ShortcutsDialog.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/DocView.h"
#include "platform/afx/FileDialog.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/Shortcuts.h"
#include "platform/afx/StatusBar.h"
#include "platform/corvo/CorvoChildFrame.h"
#include "platform/corvo/CorvoDoc.h"
#include "platform/edit/SECEdit.h"
#include "platform/edit/SECEditController.h"
#include "platform/edit/SECEditViewport.h"
#include "platform/hostsvc/EditorRegistry.h"
#include "platform/objsvc/Store.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QSocketNotifier>
#include <QTimer>

#include "platform/objsvc/NotificationMgr.h"
#include <QToolBar>
#include <QToolTip>
#include <QTreeWidgetItem>

namespace vedra {
namespace {

// The Output Window tab the compile writes its status lines to.
const std::string kCompileTab = "Compile";
// The text is also the mark by which AddLiveCheckItem finds that its items are already in a popup.
const QString kLiveCheckItem = "Live Check";
const QString kTabbedWindowsItem = "Ta&bbed Windows";

// Whether the window's update rules enable `command`, and check it.
std::pair<bool, bool> CommandState(CMDIChildWnd& frame, UINT command)
{
    // The pair is enabled first, checked second. A check value other than 1, such as the undecided
    // 2, counts as unchecked.
    CCmdUI state(command);
    state.DoUpdate(&frame, TRUE);
    return {state.m_bEnabled != FALSE, state.m_nCheck == 1};
}

// The command of the view mode a window shows (0 for the normal view).
UINT ViewModeOf(CMDIChildWnd& frame)
{
    // A mode that is checked but disabled is passed over. The expanded view is asked first and
    // would win if both were checked.
    for (const UINT mode : {ID_VEDRA_VIEW_EXPANDED, ID_VEDRA_VIEW_LAST_CLEAN_COMPILE})
        if (const auto [enabled, checked] = CommandState(frame, mode); enabled && checked)
            return mode;
    return 0;
}
const QString kShortcutsItem = "&Keyboard Shortcuts";

// A toolbar button's text: the tip part of its command's string ("prompt\ntip").
QString ButtonText(UINT command)
{
    // "Open a configuration database\nOpen Database" gives "Open Database". A string without a
    // newline is used whole, and a command without a string shows its number, such as "#32800".
    std::string text = AfxLoadString(command);
    size_t tip = text.find('\n');
    if (tip != std::string::npos)
        return FromBytes(text.substr(tip + 1));
    return text.empty() ? QString("#%1").arg(command) : FromBytes(text);
}

// The place of the n-th child window: cascaded down and right from the
// area's corner, inside the area, starting again at the corner when the
// next step would leave it.
QRect CascadedPlace(QSize area, int n)
{
    // In an area of 1000 by 800 a window is 720 by 480, which leaves room for min(280, 320) = 280
    // pixels of shift, so 280 / 26 + 1 = 11 steps: window 3 sits at 78, window 11 at the corner
    // again. In an area smaller than the least size of 200 by 150 the room is negative; the lower
    // bound of one step then keeps the modulo from dividing by zero and puts every window at the
    // corner.
    constexpr int kStep = 26;
    const QSize size(std::max(200, std::min(720, area.width() * 3 / 4)),
                     std::max(150, std::min(480, area.height() * 3 / 4)));
    const int room = std::min(area.width() - size.width(), area.height() - size.height());
    const int steps = std::max(1, room / kStep + 1);
    const int offset = (n % steps) * kStep;
    return QRect(QPoint(offset, offset), size);
}

}  // namespace

// The order matters here. The docks exist before the host UI is told of this window, so output has
// somewhere to go, and the host UI is told before the session is made, so what the session sends
// while starting already arrives here.
MainWindow::MainWindow(QtHostUi& hostUi, QWidget* parent)
    : QMainWindow(parent), m_hostUi(hostUi), m_resources(BuildHostResources())
{
    setWindowTitle(FromBytes(afx::ApplicationTitle()));
    m_mdi = new QMdiArea(this);
    setCentralWidget(m_mdi);
    m_toolbar = addToolBar("Standard");
    m_toolbar->setObjectName("Standard");
    BuildDocks();
    {
        // The guard has to cover ShowToolbar too, since the button texts are loaded from the same
        // resource module.
        AfxResourceGuard guard(m_resources.get());
        if (const afx::ToolbarTemplate* toolbar = AfxFindToolbarTemplate(IDR_VEDRA_TOOLBAR))
            ShowToolbar(*toolbar);
    }
    // Commands run after the menu that picked them has closed: they may change the menu bar.
    connect(menuBar(), &QMenuBar::triggered, this, [this](QAction* action) {
        // The number is read now, not in the posted call: by then the menu bar may have been
        // rebuilt and the action deleted.
        UINT command = CommandOf(action);
        QTimer::singleShot(0, this, [this, command] { RunCommand(command); });
    });
    // Carries a click on a child window over to the framework. The test for the active frame ends
    // the round trip when the activation came from SyncChildWindows in the first place. When no
    // child is active Qt passes null, which matches no entry.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* child) {
        for (auto& [frame, shown] : m_children) {
            if (shown == child && frame->GetMDIFrame() != nullptr && frame->GetMDIFrame()->MDIGetActive() != frame)
                frame->MDIActivate();
        }
        m_session->Idle();  // the panes show the newly active view's caret
    });
    statusBar()->showMessage("Ready");
    m_hostUi.SetWindows(this);
    m_session = std::make_unique<hostui::HostSession>();
    // The host's entries go in before DrawMenuBar, so that the menu drawn has them.
    if (CMenu* hostMenu = m_session->MainFrame().GetMenu())
        AddHostCommands(*hostMenu);
    m_session->MainFrame().DrawMenuBar();
    m_session->Idle();
    resize(1100, 750);
}

// Changes other processes make to the database reach the open editors from
// the event loop. A server database tells of them on its connection's socket;
// a file's write-ahead log is watched, so that the host sleeps while nothing
// changes.
void MainWindow::WatchOutsideChanges()
{
    // Deleted later rather than at once, because this method can be running inside the old watch's
    // own signal, by way of LookForOutsideChanges.
    if (m_changeWatch != nullptr)
        m_changeWatch->deleteLater();
    m_changeWatch = nullptr;
    if (m_store == nullptr)
        return;
    // Kept so that LookForOutsideChanges can tell when the connection, and with it the socket, has
    // been replaced. A negative handle means there is no socket to listen on.
    m_watchedHandle = m_store->WaitHandle();
    if (m_watchedHandle >= 0) {
        auto* notifier = new QSocketNotifier(m_watchedHandle, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] { LookForOutsideChanges(); });
        // Word that came in with this process's own statements leaves the
        // socket quiet: it is looked at before the event loop sleeps.
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, notifier, [this] {
            if (m_store != nullptr && m_store->HasWaitingChanges())
                LookForOutsideChanges();
        });
        m_changeWatch = notifier;
        return;
    }
    m_changeWatch = new DatabaseWatch(m_store->Path(), [this] { LookForOutsideChanges(); }, this);
}

// Called when the socket has data, when the event loop is about to sleep with changes waiting, and
// when the watched file changes. Polling may alter the set of frames, so the child windows are
// matched again when it found something.
void MainWindow::LookForOutsideChanges()
{
    if (m_store == nullptr)
        return;
    if (GetNotificationManager()->PollChanges())
        SyncChildWindows();
    // A lost connection has no socket; the next one has a new socket.
    if (m_store != nullptr && m_store->WaitHandle() != m_watchedHandle)
        WatchOutsideChanges();
}

MainWindow::~MainWindow()
{
    disconnect(m_mdi, nullptr, this, nullptr);  // child windows close after this object's members are gone
    // The child windows go while the windows they show still exist: losing the
    // focus as they go reaches the window they show, which must no longer
    // find a child window that is being deleted in the list.
    std::map<CMDIChildWnd*, QMdiSubWindow*> children;
    children.swap(m_children);
    for (auto& [frame, child] : children) {
        child->removeEventFilter(this);
        delete child;
    }
    // The session ends before the libraries are released, because the editors it started run code
    // from them. The host UI keeps its window until the session is gone, so that anything sent on
    // the way out still has a receiver.
    m_session.reset();
    m_libraries.clear();
    m_hostUi.SetWindows(nullptr);
    // Another store may have become current since, so only this window's own is withdrawn, before
    // m_store is destroyed with the members.
    if (m_store != nullptr && objsvc::Store::Current() == m_store.get())
        objsvc::Store::SetCurrent(nullptr);
}

void MainWindow::BuildDocks()
{
    m_navigator = new ProjectNavigator(this);
    m_navigatorDock = new QDockWidget("Project Navigator", this);
    // saveState and restoreState recognise docks and toolbars by object name. A changed name loses
    // the remembered place of the dock.
    m_navigatorDock->setObjectName("ProjectNavigator");
    m_navigatorDock->setWidget(m_navigator);
    addDockWidget(Qt::LeftDockWidgetArea, m_navigatorDock);
    resizeDocks({m_navigatorDock}, {360}, Qt::Horizontal);
    m_navigator->SetOpenObject([this](const std::string& oid, const std::string&) { OpenObject(oid); });
    m_navigator->SetWhereUsed([this](const std::string& oid) { WhereUsed(oid); });

    // The dock gets a function and not a viewport, since the active view changes over its
    // lifetime.
    m_outlineDock = new OutlineDock([this](bool& seqBlock) { return ActiveViewport(seqBlock); }, this);
    addDockWidget(Qt::RightDockWidgetArea, m_outlineDock);
    m_outlineDock->hide();
    // Brings the outline up to date whenever the dock comes into view, which includes being raised
    // from behind another tabbed dock.
    connect(m_outlineDock, &QDockWidget::visibilityChanged, this, [this](bool shown) {
        if (shown)
            m_outlineDock->MayHaveChanged();
    });

    m_output = new OutputWindow(this);
    m_outputDock = new QDockWidget("Output Window", this);
    m_outputDock->setObjectName("OutputWindow");
    m_outputDock->setWidget(m_output);
    addDockWidget(Qt::BottomDockWidgetArea, m_outputDock);
    resizeDocks({m_outputDock}, {160}, Qt::Vertical);
    // Takes the output window by reference, so it can only be made after m_output.
    m_finder = new ConfigurationFinder(*m_output, *statusBar(), this);
    m_output->SetLineActivated([this](const afx::OutputLine& line) {
        // Taken before the pick moves the caret, so that NavigateBack returns to where the user
        // was.
        RememberPlace();
        if (!m_session->PickOutputLine(line))
            ShowStatusMessage("No editor can open " + line.target);
        SyncChildWindows();
        m_session->Idle();  // the panes show the caret the pick moved
        // A window the pick opened shows its scroll bars only once it is laid
        // out, which takes lines from it: the line picked is brought into
        // view again after that.
        QTimer::singleShot(50, this, [this] {
            // The active view is looked up when the timer fires, so a window closed within the 50
            // ms does no harm.
            if (auto* viewport = dynamic_cast<SECEditViewport*>(m_session->ActiveView());
                viewport != nullptr && viewport->GetController() != nullptr)
                viewport->GetController()->MakeCaretVisible();
        });
    });
}

// The new store is opened before anything is closed: when that throws a DatabaseError, the old
// database and its windows stay as they were. After that the editors of the old store close first,
// then the new store becomes current, and only then is the old one released.
bool MainWindow::OpenDatabase(const std::string& path)
{
    std::unique_ptr<objsvc::Store> store;
    try {
        store = objsvc::Store::Open(path, objsvc::OpenMode::Existing);
    } catch (const objsvc::DatabaseError& e) {
        return Refuse(e.what());
    }
    m_session->CloseAll();
    SyncChildWindows();
    store->MakeCurrent();
    m_store = std::move(store);  // the store it replaces was current until the line above
    m_databasePath = path;
    if (m_remembers)
        RememberedState::AddRecentDatabase(FromBytes(path));
    setWindowTitle(FromBytes(afx::ApplicationTitle() + " - " + m_store->Location().Shown()));
    m_navigator->Reload();
    WatchOutsideChanges();
    // The dock takes what its columns need, up to nearly half the window.
    resizeDocks({m_navigatorDock}, {std::min(m_navigator->sizeHint().width(), width() * 45 / 100)}, Qt::Horizontal);
    return true;
}

// Returns false in every case, so that a caller can report and fail in one statement. The reason
// is kept before the box is shown.
bool MainWindow::Refuse(const std::string& why)
{
    m_lastRefusal = why;
    afx::AfxGetHostUi().ShowMessageBox({why, afx::ApplicationTitle(), MB_OK | MB_ICONHAND});
    return false;
}

// For a library that is not registered yet: it registers itself first, and the class identifier is
// then looked up by the editor's name. On each failure the local pointer releases the library
// again.
bool MainWindow::LoadEditorLibrary(const std::string& path, const std::string& editorName)
{
    std::string error;
    std::unique_ptr<hostui::ComponentLibrary> library = hostui::ComponentLibrary::Load(path, error);
    if (library == nullptr)
        return Refuse(error);
    if (FAILED(library->RegisterServer()))
        return Refuse(path + ": the editor component did not register");
    // Depends on the registration just above, which is what makes the editor's name known.
    std::optional<CLSID> clsid = corvo::RegisteredClassId(editorName);
    if (!clsid)
        return Refuse(path + " does not register the editor \"" + editorName + "\"");
    return StartEditor(std::move(library), *clsid, editorName);
}

// Unlike LoadEditorLibrary, this trusts the stored registration for the class identifier and does
// not run the library's own registration. The identifier is parsed before the library is loaded,
// so a malformed one costs no load.
bool MainWindow::LoadRegisteredEditor(const hostsvc::EditorRegistration& registration)
{
    std::optional<CLSID> clsid = GuidFromString(registration.clsid);
    if (!clsid)
        return Refuse("The editor \"" + registration.name + "\" is registered with the class identifier \"" +
                      registration.clsid + "\", which is not one");
    std::string error;
    std::unique_ptr<hostui::ComponentLibrary> library = hostui::ComponentLibrary::Load(registration.library, error);
    if (library == nullptr)
        return Refuse("The editor \"" + registration.name + "\" is registered, but " + error);
    return StartEditor(std::move(library), *clsid, registration.name);
}

// A registration that fails shows its own refusal and does not stop the ones after it. The result
// counts the editors that started.
int MainWindow::LoadRegisteredEditors()
{
    int loaded = 0;
    for (const hostsvc::EditorRegistration& registration : hostsvc::ListRegistrations())
        loaded += LoadRegisteredEditor(registration) ? 1 : 0;
    if (loaded == 0)
        ShowStatusMessage("No editor is registered in " + hostsvc::RegistrationFolder() +
                          "; register one with vedra --register LIBRARY");
    return loaded;
}

// The library is kept in m_libraries only once its editor has started. On failure it is released
// when this call ends, after its path has been read for the message.
bool MainWindow::StartEditor(std::unique_ptr<hostui::ComponentLibrary> library, REFCLSID clsid,
                             const std::string& editorName)
{
    if (m_session->LoadEditor(library->ClassObjectEntry(), clsid, editorName) == nullptr)
        return Refuse(library->Path() + ": the editor \"" + editorName + "\" could not be started");
    m_libraries.push_back(std::move(library));
    return true;
}

bool MainWindow::OpenObject(const std::string& path, const std::string& editorName)
{
    CDocument* document = m_session->OpenObject(path, editorName);
    // Runs before the result is tested, so the child windows match the session's frames whether or
    // not the object opened.
    SyncChildWindows();
    if (document == nullptr)
        ShowStatusMessage("No editor can open " + path);
    return document != nullptr;
}

void MainWindow::MainMenuChanged(CMenu& menu)
{
    // Rebuilding the bar now would delete the popup that UpdatePopup is still filling. Only the
    // pointer is kept, so the menu has to live until UpdatePopup's posted call shows it.
    if (m_updatingPopup) {
        // Rebuilt once the popup that is opening has been built.
        m_menuShown = &menu;
        m_menuPending = true;
        return;
    }
    ShowMenu(menu);
}

// The Window menu (the host's or the active editor's) has the child window
// arrangements and the list of open windows, the active one checked.
void MainWindow::AddWindowList(QMenu& window)
{
    const QList<QAction*> existing = window.actions();
    // The host's own Window menu already has these commands, while an editor's may not; the
    // command number tells, whatever the item's text.
    const bool arranged = std::any_of(existing.begin(), existing.end(),
                                      [](QAction* a) { return CommandOf(a) == ID_VEDRA_WINDOW_CASCADE; });
    if (!arranged) {
        // Inserted at the front in reverse: Tile goes first, then Cascade before it, so the menu
        // reads Cascade, Tile. In an empty menu value(0) is null, which makes insertAction append.
        // The command stored with setData is what the menu bar's handler runs.
        window.insertAction(window.actions().value(0), new QAction("&Tile", &window));
        window.actions().value(0)->setData(ID_VEDRA_WINDOW_TILE);
        window.insertAction(window.actions().value(0), new QAction("Ca&scade", &window));
        window.actions().value(0)->setData(ID_VEDRA_WINDOW_CASCADE);
    }
    const QList<QMdiSubWindow*> children = m_mdi->subWindowList();
    if (children.isEmpty())
        return;
    window.addSeparator();
    for (int i = 0; i < children.size(); ++i) {
        QMdiSubWindow* child = children[i];
        QAction* pick = window.addAction(QString("&%1 %2").arg(i + 1).arg(child->windowTitle()));
        pick->setCheckable(true);
        pick->setChecked(child == m_mdi->activeSubWindow());
        // The child may have closed since the menu was filled, so its address is looked up in the
        // current list before it is used.
        connect(pick, &QAction::triggered, this, [this, child] {
            if (m_mdi->subWindowList().contains(child))
                m_mdi->setActiveSubWindow(child);
        });
    }
}

void MainWindow::ShowMenu(CMenu& menu)
{
    m_menuShown = &menu;
    FillMenuBar(*menuBar(), menu, [this](CMenu& popup) { UpdatePopup(popup); });
    for (QAction* top : menuBar()->actions()) {
        QMenu* popup = top->menu();
        if (popup == nullptr)
            continue;
        // aboutToHide comes before the triggered signal of a picked item, so this timer is queued
        // ahead of the one that runs the command.
        connect(popup, &QMenu::aboutToHide, this, [this] {
            QTimer::singleShot(0, this, [this] { FocusCodeAfterMenu(); });
        });
    }
    // The host's additions to the popups of whichever menu is shown, made
    // again each time one opens, after the menu bar's own handler has filled it.
    using Addition = void (MainWindow::*)(QMenu&);
    // Matched against the popup's title without its mnemonic mark: "&Window" becomes "Window".
    // Menus with other titles get no additions.
    const std::pair<const char*, Addition> additions[] = {{"Window", &MainWindow::AddWindowList},
                                                          {"View", &MainWindow::AddLiveCheckItem},
                                                          {"File", &MainWindow::AddRecentDatabases},
                                                          {"Help", &MainWindow::AddShortcutsItem}};
    for (QAction* top : menuBar()->actions()) {
        QMenu* popup = top->menu();
        if (popup == nullptr)
            continue;
        const QString title = popup->title().remove('&');
        for (const auto& [name, add] : additions) {
            if (title != name)
                continue;
            // A named copy: clang does not capture a structured binding.
            const auto addItems = add;
            (this->*addItems)(*popup);
            // Qt calls slots in the order they were connected, and FillMenuBar connected its own
            // first; moving this ahead of that call would have the additions wiped by the refill.
            // Each addition must also bear being run on a popup that still holds its items.
            connect(popup, &QMenu::aboutToShow, this, [this, popup, addItems] { (this->*addItems)(*popup); });
        }
    }
}

// Help > Keyboard Shortcuts, before About in whichever Help menu is shown.
void MainWindow::AddShortcutsItem(QMenu& help)
{
    const QList<QAction*> items = help.actions();
    // The item carries no command number, so its text is what shows it is already there.
    if (std::any_of(items.begin(), items.end(), [](QAction* a) { return a->text() == kShortcutsItem; }))
        return;
    QAction* item = new QAction(kShortcutsItem, &help);
    // Placed before the last item, which is taken to be About. In an empty menu the null position
    // appends it.
    help.insertAction(items.isEmpty() ? nullptr : items.back(), item);
    connect(item, &QAction::triggered, this, [this] {
        ShortcutsDialog shortcuts(this);
        shortcuts.exec();
    });
}

// A menu closed without a command (Escape) leaves the keyboard with the menu
// bar, or with nobody when the bar was rebuilt under the open menu: the code
// of the active editor gets it back. Runs before a picked command, which may
// take the focus elsewhere (a dialog).
void MainWindow::FocusCodeAfterMenu()
{
    // Moving along the menu bar hides one popup while the next opens, and a dialog needs its own
    // focus; neither may lose the keyboard to the code.
    if (QApplication::activePopupWidget() != nullptr || QApplication::activeModalWidget() != nullptr)
        return;
    QWidget* focus = QApplication::focusWidget();
    // A widget such as the navigator that already has the focus keeps it; only the menu bar, this
    // window itself or no focus at all counts as lost.
    if (focus != nullptr && focus != menuBar() && focus != this)
        return;
    QMdiSubWindow* child = m_mdi->activeSubWindow();
    if (child != nullptr && child->widget() != nullptr)
        child->widget()->setFocus(Qt::OtherFocusReason);
}

// Fills in the state of a popup as it opens. While m_updatingPopup is set, MainMenuChanged only
// notes the new menu. The host's commands are enabled after the framework's update and against its
// verdict, because the framework does not carry them out.
void MainWindow::UpdatePopup(CMenu& popup)
{
    m_updatingPopup = true;
    m_session->MainFrame().UpdateMenuPopup(&popup);
    for (int i = 0; i < popup.GetMenuItemCount(); ++i) {
        UINT id = popup.GetMenuItemID(i);
        if (IsHostCommand(id))
            popup.EnableMenuItem(id, MF_BYCOMMAND | MF_ENABLED);
    }
    m_updatingPopup = false;
    if (!m_menuPending)
        return;
    m_menuPending = false;
    // Posted so that the popup finishes opening first. m_menuShown is read when the timer fires,
    // so after several changes the latest menu is the one shown.
    QTimer::singleShot(0, this, [this] {
        if (m_menuShown != nullptr)
            ShowMenu(*m_menuShown);
    });
}

// A command of 0 in the template is a separator: {open, 0, navigator, output} gives one button, a
// line and two buttons. These buttons run their command at once, without the delay that menu picks
// have.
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

// The path of commands from menus, toolbar and host shortcuts. The session gets those the host
// does not answer, RunHostCommand the others. Afterwards the windows, live checks, outline and
// status bar are brought up to date for either kind, since any command may have changed a text or
// closed a frame.
void MainWindow::RunCommand(UINT command)
{
    // Zero stands for no command, so it reaches neither the session nor the updates below.
    if (command == 0)
        return;
    // Exit closes the editor windows before the main window: they are
    // remembered first (and again at the close when the exit was cancelled).
    m_rememberedForExit = command == ID_APP_EXIT && m_remembers;
    if (m_rememberedForExit)
        RememberForNextRun();
    if (!IsHostCommand(command))
        m_session->RunCommand(command);
    // The flag survives only an exit that goes ahead. closeEvent then skips its own remembering,
    // which would store an empty window list because the editors are already closed. After a
    // cancelled exit the flag is cleared, and the next close remembers afresh.
    m_rememberedForExit = m_rememberedForExit && m_session->MainFrame().ExitRequested();
    RunHostCommand(command);
    SyncChildWindows();
    // The checks are children of their edit surfaces; findChildren searches the whole tree below
    // this window and so finds them there.
    for (LiveCheck* check : findChildren<LiveCheck*>())
        check->TextMayHaveChanged();  // a command may have changed a text
    m_outlineDock->MayHaveChanged();
    // The framework's status bar holds the visible state; the Qt bar only follows it.
    statusBar()->setVisible(m_session->StatusBar().IsWindowVisible());
    if (m_session->MainFrame().ExitRequested())
        close();
}

// Shown once '(' or ',' is typed inside a call, and kept up to date while
// it is shown; it goes when the caret leaves the call.
void MainWindow::ShowCallTip(EditSurface& surface, CWnd& view)
{
    // The input just delivered may have closed the view, hence IsShown before the cast.
    auto* viewport = IsShown(view) ? dynamic_cast<SECEditViewport*>(&view) : nullptr;
    if (viewport == nullptr || viewport->GetModel() == nullptr || viewport->GetController() == nullptr)
        return;
    const SECEditController& controller = *viewport->GetController();
    std::string before;
    // Reads the caret's line from its start up to the caret. With "f(a," typed and the caret at
    // column 4, the last character read is the ','.
    viewport->GetModel()->GetTextBlock(before, controller.GetCaretLine(), 0, controller.GetCaretLine(),
                                       controller.GetCaretCol());
    // An opening character starts a tip, but a tip already shown is worked out again after every
    // input, so that it follows the caret and goes when CallTipAt returns nothing.
    const bool opens = !before.empty() && (before.back() == '(' || before.back() == ',');
    if (!opens && !m_callTipShown)
        return;
    const QString tip = CallTipAt(*viewport, SeqBlockViewport(view, m_store.get()) != nullptr);
    m_callTipShown = !tip.isEmpty();
    if (!m_callTipShown) {
        QToolTip::hideText();
        return;
    }
    const CSize cell = controller.CellSize();
    // Qt puts a tip below the point it is given: two lines up leaves the typed line free.
    const QPoint above(controller.GetCaretCol() * cell.cx,
                       (controller.GetCaretLine() - controller.GetTopLine() - 2) * cell.cy);
    QToolTip::showText(surface.mapToGlobal(above), tip, &surface);
}

void MainWindow::FindReferences()
{
    bool seqBlock = false;
    SECEditViewport* viewport = ActiveViewport(seqBlock);
    // A cast across to the view's other base class, because the document hangs on CView and not on
    // the viewport. A null viewport gives a null view and so a null document, which is why the
    // test below may dereference the viewport once doc is set.
    auto* view = dynamic_cast<CView*>(viewport);
    CDocument* doc = view != nullptr ? view->GetDocument() : nullptr;
    if (doc == nullptr || !ShowReferences(*viewport, seqBlock, doc->GetPathName(), *m_output)) {
        ShowStatusMessage("No declared name at the caret");
        return;
    }
    // The dock opens only when there is a list to show, and a message left from an earlier failed
    // try is cleared.
    m_outputDock->show();
    statusBar()->clearMessage();
}

void MainWindow::RenameSymbol()
{
    bool seqBlock = false;
    SECEditViewport* viewport = ActiveViewport(seqBlock);
    if (viewport == nullptr)
        return;
    // RenameAtCaret returns the text to report, empty when there is nothing to say. The updates
    // after it run in both cases, since texts may have changed.
    const std::string said = RenameAtCaret(this, *viewport, seqBlock);
    if (!said.empty())
        ShowStatusMessage(said);
    SyncChildWindows();
    for (LiveCheck* check : findChildren<LiveCheck*>())
        check->TextMayHaveChanged();
    m_session->Idle();
}

// Ctrl+click: on a link line the link's template opens, elsewhere the
// declaration of the name clicked.
void MainWindow::CtrlClicked(CWnd& view)
{
    auto* viewport = IsShown(view) ? dynamic_cast<SECEditViewport*>(&view) : nullptr;
    if (viewport == nullptr || viewport->GetModel() == nullptr || viewport->GetController() == nullptr)
        return;
    // The click has already reached the window, so the caret stands on the line clicked.
    const int line = viewport->GetController()->GetCaretLine();
    // A description of protected text at column 0 is what marks a link line. Open Template is not
    // a host command, so RunCommand passes it to the session, where the editor answers it.
    if (!viewport->GetModel()->DescribeProtectedAt(line, 0).empty()) {
        RunCommand(ID_VEDRA_OPEN_TEMPLATE);
        return;
    }
    if (!GoToDefinition(*viewport, SeqBlockViewport(view, m_store.get()) != nullptr))
        ShowStatusMessage("No declaration of a name at the caret");
    m_session->Idle();
}

// `seqBlock` is written only when a view is active, so callers set it to false beforehand. The
// result is also null when the active view is not a text viewport.
SECEditViewport* MainWindow::ActiveViewport(bool& seqBlock) const
{
    CMDIChildWnd* active = m_session->MainFrame().MDIGetActive();
    CWnd* view = active != nullptr ? active->GetActiveView() : nullptr;
    if (view == nullptr)
        return nullptr;
    seqBlock = SeqBlockViewport(*view, m_store.get()) != nullptr;
    return dynamic_cast<SECEditViewport*>(view);
}

// Returns false for a command it does not know. The cases must agree with IsHostCommand: one that
// is missing from that list would be run by the session first and then here as well.
bool MainWindow::RunHostCommand(UINT command)
{
    switch (command) {
    case ID_VEDRA_OPEN_DATABASE: OpenDatabaseDialog(); return true;
    case ID_VEDRA_VIEW_PROJECT_NAVIGATOR: m_navigatorDock->setVisible(!m_navigatorDock->isVisible()); return true;
    case ID_VEDRA_VIEW_OUTPUT_WINDOW: m_outputDock->setVisible(!m_outputDock->isVisible()); return true;
    case ID_VEDRA_VIEW_OUTLINE: m_outlineDock->setVisible(!m_outlineDock->isVisible()); return true;
    // The message is cleared on success, so that a "No declaration" from an earlier try does not
    // stay beside a jump that worked.
    case ID_VEDRA_GO_TO_DEFINITION: {
        bool seqBlock = false;
        SECEditViewport* viewport = ActiveViewport(seqBlock);
        if (viewport == nullptr || !GoToDefinition(*viewport, seqBlock))
            ShowStatusMessage("No declaration of a name at the caret");
        else
            statusBar()->clearMessage();
        m_session->Idle();
        return true;
    }
    case ID_VEDRA_FIND_REFERENCES: FindReferences(); return true;
    case ID_VEDRA_RENAME_SYMBOL: RenameSymbol(); return true;
    case ID_VEDRA_WINDOW_CASCADE: m_mdi->cascadeSubWindows(); return true;
    case ID_VEDRA_WINDOW_TILE: m_mdi->tileSubWindows(); return true;
    case ID_VEDRA_TOOLS_SIMULATE: OpenSimulation(); return true;
    case ID_APP_ABOUT: ShowAbout(); return true;
    case ID_VEDRA_FIND_IN_CONFIGURATION: FindInConfiguration(); return true;
    case ID_VEDRA_REPLACE_IN_CONFIGURATION: ReplaceInConfigurationDialog(); return true;
    case ID_VEDRA_NAVIGATE_BACK:
        if (!NavigateBack())
            ShowStatusMessage("There is no place to go back to");
        return true;
    default: return false;
    }
}

void MainWindow::OpenSimulation()
{
    static const std::string kSimulationTab = "Simulation";
    CMDIChildWnd* frame = m_session->MainFrame().MDIGetActive();
    CWnd* view = frame != nullptr ? frame->GetActiveView() : nullptr;
    // Turned down before any output tab is touched, so a refused start leaves the last trace in
    // place.
    if (view == nullptr || SeqBlockViewport(*view, m_store.get()) == nullptr) {
        Refuse("Simulate runs a SEQ block: make the window of one the active window first.");
        return;
    }
    // The view is looked up anew each time: its window may close meanwhile.
    auto viewport = [this, view]() -> SECEditViewport* {
        return IsShown(*view) ? SeqBlockViewport(*view, m_store.get()) : nullptr;
    };
    SimulationWindow::Source source;
    // The simulation pulls the text through these functions when it wants it. Once the editor
    // window has closed, the text is nullopt and the revision 0.
    source.text = [viewport]() -> std::optional<std::string> {
        SECEditViewport* shown = viewport();
        if (shown == nullptr)
            return std::nullopt;
        std::string text;
        shown->GetModel()->GetEditText(text);
        return text;
    };
    source.revision = [viewport]() -> std::uint64_t {
        SECEditViewport* shown = viewport();
        return shown != nullptr ? shown->GetModel()->GetTextRevision() : 0;
    };
    // Trace lines have no target and a tab other than the compile's, so AddOutputLine shows them
    // without marking any block.
    source.traceLine = [this](const std::string& line) {
        afx::OutputLine out;
        out.tab = kSimulationTab;
        out.text = line;
        AddOutputLine(out);
    };
    // Added, cleared and selected in this order, so that the tab starts empty with this run.
    // Selecting it also brings the output dock up.
    AddOutputTab(kSimulationTab);
    ClearOutputTab(kSimulationTab);
    SelectOutputTab(kSimulationTab);
    auto* window = new SimulationWindow(FromBytes(frame->GetWindowText()), std::move(source), this);
    // With this window as parent it would otherwise be embedded as a child widget; the flag makes
    // it a window of its own that still goes with its parent.
    window->setWindowFlag(Qt::Window);
    QString error;
    // Loaded before it is shown, so a block that does not load gives a message and no empty
    // window.
    if (!window->Load(error)) {
        window->close();
        QMessageBox::warning(this, "Simulate", error);
        return;
    }
    window->show();
}

void MainWindow::ShowAbout()
{
    std::vector<AboutDialog::Editor> editors;
    for (const auto& [name, editor] : m_session->Editors())
        editors.push_back({name, corvo::EditorVersion(*editor)});
    AboutDialog about(VEDRA_VERSION, editors, this);
    about.exec();
}

// The first editor that offers a search is used. `editorName` is set only then; it travels with
// the found lines so that picking one can name the editor to open it.
std::unique_ptr<corvo::ConfigurationSearch> MainWindow::MakeSearch(std::string& editorName) const
{
    for (const auto& [name, editor] : m_session->Editors()) {
        if (std::unique_ptr<corvo::ConfigurationSearch> search = editor->MakeConfigurationSearch()) {
            editorName = name;
            return search;
        }
    }
    return nullptr;
}

void MainWindow::FindInConfiguration()
{
    // With nothing selected the area is empty, and the dialog then greys the area scope.
    const auto [area, areaName] = m_navigator->SelectedObject();
    FindInConfigurationDialog dialog(area, areaName, false, this);
    if (dialog.exec() == QDialog::Accepted)
        StartFind(dialog.Request());
}

// Returns true once the finder has started. The missing database is reported ahead of the missing
// search when both apply.
bool MainWindow::StartFind(const corvo::FindRequest& request)
{
    std::string editorName;
    std::unique_ptr<corvo::ConfigurationSearch> search = MakeSearch(editorName);
    if (m_store == nullptr || search == nullptr) {
        ShowStatusMessage(m_store == nullptr ? "No configuration database is open" : "No editor can search the configuration");
        return false;
    }
    m_outputDock->show();
    std::string error;
    if (!m_finder->Start(std::move(search), request, editorName, error)) {
        ShowStatusMessage("Find in Configuration: " + error);
        return false;
    }
    return true;
}

void MainWindow::WhereUsed(const std::string& oid)
{
    std::string editorName;
    std::unique_ptr<corvo::ConfigurationSearch> search = MakeSearch(editorName);
    std::vector<corvo::FoundLine> lines;
    std::string error;
    // The tests run left to right: without a search there is nothing to call, and the same null
    // test then picks the message.
    if (search == nullptr || !search->WhereUsed(oid, lines, error)) {
        ShowStatusMessage(search == nullptr ? "No editor can search the configuration" : "Where Used: " + error);
        return;
    }
    m_outputDock->show();
    // The tab is cleared before it is filled, so the result of an earlier question does not stay
    // above the new one.
    m_output->AddTab(corvo::kWhereUsedTab);
    m_output->ClearTab(corvo::kWhereUsedTab);
    m_output->SelectTab(corvo::kWhereUsedTab);
    // The navigator may have no item for the object; the heading then shows the identifier itself.
    QTreeWidgetItem* item = m_navigator->FindObject(oid);
    const std::string name = item != nullptr ? ToBytes(item->text(0)) : oid;
    // The heading has line -1 and no path, while the lines below carry the path, line and editor
    // needed to open them.
    m_output->AddLine({corvo::kWhereUsedTab, corvo::WhereUsedHeading(name, lines.size()), -1, {}, {}, {}});
    for (const corvo::FoundLine& found : lines)
        m_output->AddLine({corvo::kWhereUsedTab, corvo::FoundLineText(found), found.line, found.path, editorName, {}});
}

void MainWindow::AddRecentDatabases(QMenu& file)
{
    const QList<QAction*> items = file.actions();
    // The popup can be handed in again with its items still there; the "recent" property on the
    // entries shows the list has been made. With no entries to mark, a second pass adds nothing
    // either, as Open Database is then found by its command.
    if (std::any_of(items.begin(), items.end(), [](QAction* a) { return a->property("recent").toBool(); }))
        return;
    // The framework's "Recent File" item is the place of the list; the
    // host's own File menu has none, and the list goes above Exit.
    QAction* place = nullptr;
    for (QAction* a : items) {
        if (CommandOf(a) == ID_FILE_MRU_FILE1)
            place = a;
    }
    // An editor's File menu gets the host's Open Database too.
    if (std::none_of(items.begin(), items.end(), [](QAction* a) { return CommandOf(a) == ID_VEDRA_OPEN_DATABASE; })) {
        auto* open = new QAction(QString("&Open Database...\t") +
                                     QString::fromLatin1(afx::ShortcutKeys(ID_VEDRA_OPEN_DATABASE).data()), &file);
        open->setData(ID_VEDRA_OPEN_DATABASE);
        // Both go before what was the first item, so the menu reads Open Database, separator, then
        // the old items. `items` is the list from before the insertions, so value(0) still means
        // the old first item.
        file.insertAction(items.value(0), open);
        file.insertSeparator(items.value(0));
    }
    // Every entry is inserted before this same action, which keeps the remembered order: the first
    // path ends up on top as "&1".
    QAction* before = place != nullptr ? place : (items.isEmpty() ? nullptr : items.back());
    const QStringList recent = m_remembers ? RememberedState::RecentDatabases() : QStringList();
    for (int i = 0; i < recent.size(); ++i) {
        const QString path = recent[i];
        auto* item = new QAction(QString("&%1 %2").arg(i + 1).arg(path), &file);
        item->setProperty("recent", true);
        file.insertAction(before, item);
        connect(item, &QAction::triggered, this, [this, path] { OpenDatabase(ToBytes(path)); });
    }
    // The framework's placeholder is hidden while real entries stand in its place, and shown when
    // there are none. A menu without it gets a separator between the list and the last item.
    if (place != nullptr)
        place->setVisible(recent.isEmpty());
    else if (!recent.isEmpty())
        file.insertSeparator(before);
}

void MainWindow::RememberAcrossRuns()
{
    // Set first: from here on changes are stored, and the setters below write back the values they
    // were just given. Until this method is called nothing is remembered, and the recent list
    // stays empty.
    m_remembers = true;
    restoreGeometry(RememberedState::WindowGeometry());
    restoreState(RememberedState::WindowState());
    SetLiveCheck(RememberedState::LiveCheck());
    SetTabbedWindows(RememberedState::TabbedWindows());
    SECEditController::SetAutoClose(RememberedState::AutoClose());
    // The bar was built before the settings were read, so it is built again with the recent
    // databases and the right check marks.
    if (m_menuShown != nullptr)
        ShowMenu(*m_menuShown);
}

// Must run while the editors are still open, since it reads paths, carets and zoom from their
// views.
void MainWindow::RememberForNextRun()
{
    RememberedState::SetWindow(saveGeometry(), saveState());
    RememberedState::SetAutoClose(SECEditController::GetAutoClose() != FALSE);
    std::vector<RememberedWindow> windows;
    // Creation order, so that the next run opens the windows in the same sequence.
    for (QMdiSubWindow* child : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        for (auto& [frame, shown] : m_children) {
            // Only the frame that belongs to this child gives a view; the others leave it null and
            // are skipped below.
            CView* view = shown == child ? frame->GetActiveView() : nullptr;
            CDocument* doc = view != nullptr ? view->GetDocument() : nullptr;
            auto* viewport = dynamic_cast<SECEditViewport*>(view);
            if (doc == nullptr || viewport == nullptr || viewport->GetController() == nullptr)
                continue;
            SECEditController& controller = *viewport->GetController();
            // For a maximized window the normal geometry is stored, so that it has a sensible size
            // to go back to after it is restored.
            windows.push_back({doc->GetPathName(), controller.GetCaretLine(), controller.GetCaretCol(),
                               child->isMaximized() ? child->normalGeometry() : child->geometry(),
                               child->isMaximized(), controller.GetZoom(), ViewModeOf(*frame)});
        }
    }
    // The list is stored under the database's path; without an open database there is nothing to
    // file it under.
    if (!m_databasePath.empty())
        RememberedState::SetOpenWindows(FromBytes(m_databasePath), windows);
}

void MainWindow::RestoreWindows()
{
    if (m_databasePath.empty())
        return;
    for (const RememberedWindow& remembered : RememberedState::OpenWindows(FromBytes(m_databasePath))) {
        // An object that no longer opens is skipped, and the remaining windows are still restored.
        if (!OpenObject(remembered.path))
            continue;
        // OpenObject leaves the window it opened active, so the view and frame are taken from the
        // session.
        auto* viewport = dynamic_cast<SECEditViewport*>(m_session->ActiveView());
        CMDIChildWnd* frame = m_session->MainFrame().MDIGetActive();
        QMdiSubWindow* child = frame != nullptr ? ChildWindow(*frame) : nullptr;
        // The geometry is set before maximizing, which gives the window its normal size to return
        // to.
        if (child != nullptr && remembered.geometry.isValid())
            child->setGeometry(remembered.geometry);
        if (child != nullptr && remembered.maximized)
            child->showMaximized();
        // The caret was taken in the mode's text: the mode first.
        if (remembered.viewMode != 0 && frame != nullptr && ViewModeOf(*frame) != remembered.viewMode &&
            CommandState(*frame, remembered.viewMode).first) {
            // Reached only when the window is not already in that mode and the command is enabled.
            // The view is fetched again afterwards, because the mode change may have replaced it.
            m_session->RunCommand(remembered.viewMode);
            SyncChildWindows();
            viewport = dynamic_cast<SECEditViewport*>(m_session->ActiveView());
        }
        if (viewport != nullptr && viewport->GetController() != nullptr) {
            viewport->GetController()->SetZoom(remembered.zoom);
            viewport->GetController()->MoveCaret(remembered.line, remembered.column, FALSE);
            // Once the window is laid out (its scroll bars shown), as after a pick.
            CView* view = m_session->ActiveView();
            // Fifty milliseconds are enough for the window to close, so the captured view is
            // checked with IsShown before it is used.
            QTimer::singleShot(50, this, [this, view] {
                auto* shown = IsShown(*view) ? dynamic_cast<SECEditViewport*>(view) : nullptr;
                if (shown != nullptr && shown->GetController() != nullptr)
                    shown->GetController()->MakeCaretVisible();
            });
        }
    }
    m_session->Idle();
}

// Puts the caret's place on a history that NavigateBack pops from the end; call it before moving
// the caret. At 50 places the oldest is dropped, so the 51st pushes out the first. Without an
// active text view nothing is added.
void MainWindow::RememberPlace()
{
    constexpr std::size_t kHistoryLength = 50;
    CDocument* doc = m_session->ActiveDocument();
    auto* viewport = dynamic_cast<SECEditViewport*>(m_session->ActiveView());
    if (doc == nullptr || viewport == nullptr || viewport->GetController() == nullptr)
        return;
    if (m_history.size() == kHistoryLength)
        m_history.erase(m_history.begin());
    m_history.push_back({doc->GetPathName(), viewport->GetController()->GetCaretLine()});
}

// Each place is taken off before it is tried, so one whose object no longer opens is dropped and
// the next older one follows. Returns false once the history is used up.
bool MainWindow::NavigateBack()
{
    while (!m_history.empty()) {
        // A copy, because pop_back destroys the element.
        const Place place = m_history.back();
        m_history.pop_back();
        auto* doc = dynamic_cast<CCorvoDoc*>(m_session->OpenObject(place.path));
        if (doc == nullptr)
            continue;
        doc->GoToShownLine(place.line);
        SyncChildWindows();
        m_session->Idle();
        return true;
    }
    return false;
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

// Makes the Qt child windows match the framework's frames: children whose frame has gone are
// closed, frames without a child get one, and the framework's active frame is made active in Qt.
// Safe to repeat, it changes nothing when both sides agree, so callers run it after anything that
// may open or close a frame.
void MainWindow::SyncChildWindows()
{
    const std::vector<CMDIChildWnd*>& frames = m_session->MainFrame().GetMDIChildren();
    for (auto it = m_children.begin(); it != m_children.end();) {
        // The frame may already be destroyed, so its address is only compared here.
        if (std::find(frames.begin(), frames.end(), it->first) != frames.end()) {
            ++it;
            continue;
        }
        QMdiSubWindow* child = it->second;
        // The filter goes first, or eventFilter would catch this close and ask the frame to close
        // again. The entry is erased before close(), because closing activates another child, and
        // that signal's handler walks m_children.
        child->removeEventFilter(this);
        it = m_children.erase(it);
        child->close();
    }
    for (CMDIChildWnd* frame : frames) {
        if (m_children.count(frame) == 0)
            ShowChild(*frame);
    }
    ShowModifiedMarks();
    // The activation signal this causes finds the frame already active and leaves the framework
    // alone.
    if (CMDIChildWnd* active = m_session->MainFrame().MDIGetActive(); active != nullptr && m_children.count(active))
        m_mdi->setActiveSubWindow(m_children[active]);
    if (m_outlineDock != nullptr)
        m_outlineDock->MayHaveChanged();
}

// The frame's title stays the document's; the child window's adds " *".
void MainWindow::ShowModifiedMarks()
{
    // A key may just have closed a frame whose child window has not gone yet.
    const std::vector<CMDIChildWnd*>& frames = m_session->MainFrame().GetMDIChildren();
    for (auto& [frame, child] : m_children) {
        if (std::find(frames.begin(), frames.end(), frame) == frames.end())
            continue;
        CView* view = frame->GetActiveView();
        CDocument* doc = view != nullptr ? view->GetDocument() : nullptr;
        const bool modified = doc != nullptr && doc->IsModified();
        const QString title = FromBytes(frame->GetWindowText()) + (modified ? " *" : "");
        // This runs after every key and click, so the title is set only when it differs.
        if (child->windowTitle() != title)
            child->setWindowTitle(title);
    }
}

// Wires one view to its edit surface: completion, tooltips, shortcuts, and what follows each
// input. The surface has no parent yet; ShowChild hands it to the MDI area. The lambdas hold the
// view by reference, so those that can run after it closed ask IsShown.
EditSurface* MainWindow::MakeSurface(CWnd& view)
{
    auto* surface = new EditSurface(view);
    auto* completion = new CompletionPopup(*surface);
    // Posted, so the mouse event is finished before another window opens or takes the focus.
    surface->SetCtrlClick([this, &view] { QTimer::singleShot(0, this, [this, &view] { CtrlClicked(view); }); });
    surface->SetDescriber([this, &view](int line, int column) {
        auto* viewport = IsShown(view) ? dynamic_cast<SECEditViewport*>(&view) : nullptr;
        return viewport != nullptr ? DescribeAt(*viewport, SeqBlockViewport(view, m_store.get()) != nullptr, line, column)
                                   : QString();
    });
    // Returning true uses the key up; false lets it go on to the window as typing. The editor's
    // own chords are tested first, then the host's commands, then the session's shortcuts.
    surface->SetAccelerators([this, surface, completion, &view](const std::string& shortcut) {
        bool seqBlock = false;
        if (shortcut == "Ctrl+Space") {
            if (auto* viewport = dynamic_cast<SECEditViewport*>(&view); viewport != nullptr) {
                seqBlock = SeqBlockViewport(view, m_store.get()) != nullptr;
                if (!completion->ShowAt(*viewport, seqBlock))
                    ShowStatusMessage("Nothing to complete here");
            }
            // The chord is used up even when there is nothing to complete, so it is not typed into
            // the text.
            return true;
        }
        if (shortcut == "Ctrl+R") {
            // Ctrl+R, Ctrl+R: the second within a short while renames.
            if (m_renameChord.isValid() && m_renameChord.elapsed() < kChordMs) {
                // Invalidated, so that a third press starts a new chord. A second press that comes
                // too late takes the other branch and counts as a first one.
                m_renameChord.invalidate();
                QTimer::singleShot(0, this, [this] { RunCommand(ID_VEDRA_RENAME_SYMBOL); });
            } else {
                m_renameChord.start();
                ShowStatusMessage("Ctrl+R was pressed: press Ctrl+R again to rename the symbol at the caret");
            }
            return true;
        }
        if (shortcut == ".") {
            // The '.' is typed first; the members of what stands before it follow.
            QTimer::singleShot(0, this, [this, completion, surface, &view] {
                auto* viewport = IsShown(view) ? dynamic_cast<SECEditViewport*>(&view) : nullptr;
                if (viewport != nullptr && surface->isVisible())
                    completion->ShowAt(*viewport, SeqBlockViewport(view, m_store.get()) != nullptr);
            });
            return false;
        }
        // Exit goes through RunCommand as well, because that is where the open windows are
        // remembered before they close.
        if (const UINT command = afx::ShortcutCommand(shortcut); IsHostCommand(command) || command == ID_APP_EXIT) {
            QTimer::singleShot(0, this, [this, command] { RunCommand(command); });
            return true;
        }
        if (!m_session->PressShortcut(shortcut))
            return false;
        // Posted, because closing the frame's child window would take away this surface while it
        // is still handling the key.
        QTimer::singleShot(0, this, [this] { SyncChildWindows(); });  // the command may have closed a frame
        return true;
    });
    // The status panes (the caret's line and column) and the outline follow every key and click.
    surface->SetAfterInput([this, surface, &view] {
        m_session->Idle();
        m_outlineDock->MayHaveChanged();
        ShowModifiedMarks();
        ShowCallTip(*surface, view);
    });
    // The live check runs only for a SEQ block; other views keep the handler set above.
    if (SeqBlockViewport(view, m_store.get()) == nullptr)
        return surface;
    // The surface is the parent, so the check goes with it. Its viewport function gives null once
    // the view has closed, which the check takes as nothing to do.
    auto* check = new LiveCheck([this, &view]() -> SECEditViewport* {
        return IsShown(view) ? dynamic_cast<SECEditViewport*>(&view) : nullptr;
    }, surface);
    check->SetEnabled(m_liveCheckEnabled);
    // This replaces the handler set above instead of adding to it, so the steps are repeated; a
    // step added to one belongs in the other too.
    surface->SetAfterInput([this, check, surface, &view] {
        m_session->Idle();
        m_outlineDock->MayHaveChanged();
        ShowModifiedMarks();
        ShowCallTip(*surface, view);
        check->TextMayHaveChanged();
    });
    return surface;
}

// A frame without a view gets an empty widget, so that it still has a child window. The count of
// m_children is read before this child is added, so the first window gets place 0 in the cascade.
void MainWindow::ShowChild(CMDIChildWnd& frame)
{
    CWnd* view = frame.GetActiveView();
    QWidget* content = view != nullptr ? static_cast<QWidget*>(MakeSurface(*view)) : new QWidget;
    QMdiSubWindow* child = m_mdi->addSubWindow(content);
    child->setAttribute(Qt::WA_DeleteOnClose);
    // Lets eventFilter see the close box before the child window acts on it.
    child->installEventFilter(this);
    child->setGeometry(CascadedPlace(m_mdi->viewport()->size(), static_cast<int>(m_children.size())));
    child->show();
    // Entered after show(), so an activation signalled by show() finds no frame yet;
    // SyncChildWindows sets the active child when all are in place.
    m_children[&frame] = child;
    m_session->Idle();
}

QMdiSubWindow* MainWindow::ChildWindow(const CMDIChildWnd& frame) const
{
    // The cast only satisfies the map's key type; the frame is not changed.
    auto found = m_children.find(const_cast<CMDIChildWnd*>(&frame));
    return found != m_children.end() ? found->second : nullptr;
}

// The close box of a child window closes its frame as the framework does
// (asking to save); the child window goes when the frame has gone.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Close)
        return QMainWindow::eventFilter(watched, event);
    for (auto& [frame, child] : m_children) {
        if (child == watched) {
            CMDIChildWnd* closing = frame;
            // Refusing the close keeps the child open while the frame asks about saving. If the
            // user cancels there, the frame stays and so does the child; otherwise
            // SyncChildWindows removes it.
            event->ignore();
            QTimer::singleShot(0, this, [this, closing] {
                // The frame may have gone between the click and this call, so it is looked up
                // before it is used.
                if (m_children.count(closing))
                    closing->OnClose();
                SyncChildWindows();
            });
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Closing the main window closes every editor first; one the user keeps open keeps the window open.
void MainWindow::closeEvent(QCloseEvent* event)
{
    // Has to come before CloseAllFrames, after which there are no windows left to record. An exit
    // command has already stored them, and the flag keeps that list.
    if (m_remembers && !m_rememberedForExit)
        RememberForNextRun();
    bool closed = m_session->MainFrame().CloseAllFrames() != FALSE;
    // Runs in either case: some editors may have closed before the user kept one open.
    SyncChildWindows();
    if (closed)
        event->accept();
    else
        event->ignore();
}

StatusPaneLabel* MainWindow::StatusPane(UINT paneId) const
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
    // A reference into the map: the first mention of a pane creates a null entry, and the label
    // made below is stored through it.
    StatusPaneLabel*& pane = m_panes[paneId];
    if (pane == nullptr) {
        pane = new StatusPaneLabel(this);
        statusBar()->addPermanentWidget(pane, (style & SBPS_STRETCH) ? 1 : 0);
    }
    // A disabled pane goes blank but keeps its place, so its neighbours do not move.
    pane->SetText((style & SBPS_DISABLED) ? QString() : FromBytes(text));
    if (width > 0)
        pane->SetWidth(width);
}

void MainWindow::AddOutputTab(const std::string& tab) { m_output->AddTab(tab); }
void MainWindow::ClearOutputTab(const std::string& tab) { m_output->ClearTab(tab); }

void MainWindow::SelectOutputTab(const std::string& tab)
{
    // Selecting a tab also brings up a dock the user had hidden; adding lines does not.
    m_outputDock->show();
    m_output->SelectTab(tab);
}

void MainWindow::AddOutputLine(const afx::OutputLine& line)
{
    m_output->AddLine(line);
    if (line.tab != kCompileTab || line.target.empty())
        return;
    // Marked once the compile has written all its lines.
    if (m_compiledTargets.empty())
        QTimer::singleShot(0, this, [this] { MarkCompiledBlocks(); });
    // Added after the test above, so only the first line of a batch posts the call. Lines for A, A
    // and B give one call with the targets {A, B}.
    m_compiledTargets.insert(line.target);
}

void MainWindow::CompileDiagnostics(const std::string& target, const std::vector<afx::CompileDiagnostic>& diagnostics)
{
    // The latest compile of a target replaces the earlier one. MarkCompiledBlocks reads the entry
    // by the identifier of the object a view shows.
    m_compileDiagnostics[target] = diagnostics;
}

void MainWindow::MarkCompiledBlocks()
{
    // Emptied before the work starts, so a compile line that arrives meanwhile finds the set empty
    // and posts a call of its own.
    const std::set<std::string> targets = std::move(m_compiledTargets);
    m_compiledTargets.clear();
    for (CMDIChildWnd* frame : m_session->MainFrame().GetMDIChildren()) {
        CWnd* view = frame->GetActiveView();
        if (view == nullptr || targets.count(OpenedOid(*view)) == 0)
            continue;
        SECEditViewport* viewport = SeqBlockViewport(*view, m_store.get());
        // A target without stored diagnostics gets an empty list from the map, and the viewport is
        // given the marks made from that.
        if (viewport != nullptr)
            viewport->SetDiagnostics(
                OnShownLines(CompileMarks(m_compileDiagnostics[OpenedOid(*view)]), *viewport->GetModel()));
    }
}

// Compares addresses only and reads nothing from the view, so callbacks can ask about one they
// captured earlier. A view counts as shown only while it is its frame's active view.
bool MainWindow::IsShown(const CWnd& view) const
{
    const std::vector<CMDIChildWnd*>& frames = m_session->MainFrame().GetMDIChildren();
    return std::any_of(frames.begin(), frames.end(), [&](CMDIChildWnd* frame) { return frame->GetActiveView() == &view; });
}

// The field serves surfaces made later; the checks that already exist are switched one by one.
void MainWindow::SetLiveCheck(bool enabled)
{
    m_liveCheckEnabled = enabled;
    if (m_remembers)
        RememberedState::SetLiveCheck(enabled);
    for (LiveCheck* check : findChildren<LiveCheck*>())
        check->SetEnabled(enabled);
}

void MainWindow::AddLiveCheckItem(QMenu& view)
{
    const QList<QAction*> items = view.actions();
    // Both items are added together, so finding the first one shows that the second is there too.
    const bool added = std::any_of(items.begin(), items.end(), [](QAction* a) { return a->text() == kLiveCheckItem; });
    if (added)
        return;
    view.addSeparator();
    QAction* item = view.addAction(kLiveCheckItem);
    item->setCheckable(true);
    // Set before toggled is connected, so showing the present state does not count as the user
    // switching it.
    item->setChecked(m_liveCheckEnabled);
    connect(item, &QAction::toggled, this, [this](bool on) { SetLiveCheck(on); });
    QAction* tabs = view.addAction(kTabbedWindowsItem);
    tabs->setCheckable(true);
    tabs->setChecked(TabbedWindows());
    connect(tabs, &QAction::toggled, this, [this](bool on) { SetTabbedWindows(on); });
}

void MainWindow::SetTabbedWindows(bool tabbed)
{
    m_mdi->setViewMode(tabbed ? QMdiArea::TabbedView : QMdiArea::SubWindowView);
    // These two have an effect only in the tabbed view, but can be set in either mode.
    m_mdi->setTabsClosable(true);
    m_mdi->setTabsMovable(true);
    if (m_remembers)
        RememberedState::SetTabbedWindows(tabbed);
}

bool MainWindow::TabbedWindows() const { return m_mdi->viewMode() == QMdiArea::TabbedView; }

// Serves the keys pressed while no edit surface takes them, such as in a dock. The portable text
// spells a chord the same in every interface language, as the shortcut table needs; a chord
// without a command goes on to Qt.
void MainWindow::keyPressEvent(QKeyEvent* event)
{
    const std::string keys =
        QKeySequence(event->keyCombination()).toString(QKeySequence::PortableText).toStdString();
    const UINT command = afx::ShortcutCommand(keys);
    if (command == 0) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    RunCommand(command);
}

// The message goes after ten seconds, unlike the text of the separator pane, which stays until it
// is replaced.
void MainWindow::ShowStatusMessage(const std::string& text) { statusBar()->showMessage(FromBytes(text), 10000); }

}  // namespace vedra
