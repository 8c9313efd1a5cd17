// The main window around the host session: the menu bar is the session's
// frame menu with the host's own commands, status panes and output lines
// arrive through the host UI, and the docks follow their commands.
#include "host/qt/DisplayCheck.h"
#include "host/qt/HostResources.h"
#include "host/qt/MainWindow.h"
#include "host/qt/OutputWindow.h"
#include "host/qt/QtHostUi.h"
#include "host/qt/StatusPaneLabel.h"
#include "platform/afx/Shortcuts.h"
#include "platform/hostsvc/EditorRegistry.h"
#include "tests/objsvc/TestDb.h"
#include "tests/qt/ModalDriver.h"
#include "tests/qt/QStringPrinter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDockWidget>
#include <QMessageBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>

namespace {

// Separators are left out, so an expected list names the commands alone. The ampersand and the tab
// before a shortcut stay in, so "E&xit\tAlt+F4" has to match as a whole.
QStringList Texts(const QList<QAction*>& actions)
{
    QStringList texts;
    for (const QAction* a : actions) {
        if (!a->isSeparator())
            texts << a->text();
    }
    return texts;
}

// The text is compared whole, ampersand included. The answer is null when no entry matches, so
// callers assert on it before they emit aboutToShow.
QMenu* TopMenu(QMainWindow& window, const QString& text)
{
    for (QAction* a : window.menuBar()->actions()) {
        if (a->text() == text)
            return a->menu();
    }
    return nullptr;
}

// The window is built on a reference to the host, so the host is declared first: members are
// destroyed in reverse order and the window goes before it. Several tests call afx::AfxGetHostUi()
// instead of naming the host, and rely on those calls reaching this window.
struct MainWindowTest : ::testing::Test {
    vedra::QtHostUi host;
    vedra::MainWindow window{host};
};

TEST_F(MainWindowTest, MenuBarIsTheFrameMenuWithTheHostsCommands)
{
    EXPECT_EQ(Texts(window.menuBar()->actions()), (QStringList{"&File", "&Edit", "&View", "&Window", "&Help"}));
    QMenu* file = TopMenu(window, "&File");
    ASSERT_NE(file, nullptr);
    emit file->aboutToShow();  // the update rules run as the popup opens
    EXPECT_EQ(Texts(file->actions()), (QStringList{"&Open Database...\tCtrl+O", "E&xit\tAlt+F4"}));
    EXPECT_TRUE(file->actions()[0]->isEnabled()) << "the host answers it although the frame has no handler";
    // The entry carries its command id as data, which ties it to the command and not just to a
    // matching text.
    EXPECT_EQ(file->actions()[0]->data().toUInt(), vedra::ID_VEDRA_OPEN_DATABASE);
}

TEST_F(MainWindowTest, DockCommandsShowAndHideTheDocks)
{
    // Qt calls a widget visible only while its ancestors are shown too, so without this the first
    // check on the dock would fail.
    window.show();
    auto* navigator = window.findChild<QDockWidget*>("ProjectNavigator");
    ASSERT_NE(navigator, nullptr);
    EXPECT_TRUE(navigator->isVisible());
    // One command works both ways: the dock starts visible, the first run hides it and the second
    // brings it back.
    window.RunCommand(vedra::ID_VEDRA_VIEW_PROJECT_NAVIGATOR);
    EXPECT_FALSE(navigator->isVisible());
    window.RunCommand(vedra::ID_VEDRA_VIEW_PROJECT_NAVIGATOR);
    EXPECT_TRUE(navigator->isVisible());
}

TEST_F(MainWindowTest, StatusPanesShowTheirTexts)
{
    EXPECT_NE(window.StatusPane(hostui::ID_INDICATOR_LINECOL), nullptr) << "the session's line-and-column pane";
    // The last argument returns below as the least minimum width of the pane, so the text "Ln 3,
    // Col 7" gets 90 pixels or more.
    afx::AfxGetHostUi().StatusPaneChanged(hostui::ID_INDICATOR_LINECOL, "Ln 3, Col 7", 0, 90);
    vedra::StatusPaneLabel* pane = window.StatusPane(hostui::ID_INDICATOR_LINECOL);
    EXPECT_EQ(pane->text(), "Ln 3, Col 7");
    EXPECT_GE(pane->minimumWidth(), 90);
}

// Where the paint events of the program land, by widget.
struct PaintLog : QObject {
    std::map<QObject*, int> paints;
    // Installed on the application object, the filter sees the events of all widgets, so a repaint
    // outside the pane is counted as well.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The comparison adds 1 for a paint event and 0 for another one. A widget that got other
        // events therefore has an entry of 0, which leaves Total unchanged.
        paints[watched] += event->type() == QEvent::Paint;
        // Answering false passes the event on, so counting does not keep a widget from painting.
        return false;
    }
    int Total() const
    {
        int total = 0;
        for (const auto& [widget, count] : paints)
            total += count;
        return total;
    }
};

// The pane is first brought to a known text, then the filter is installed and the log is read
// after each further change. Every change is followed by processEvents, because Qt delivers update
// requests from the event loop and a count taken earlier would miss them.
TEST_F(MainWindowTest, ANewPaneTextRepaintsThatPaneAloneAndTheSameTextNothing)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    afx::HostUi& ui = afx::AfxGetHostUi();
    for (const char* text : {"Ln 3, Col 6", "Ln 3, Col 7"}) {  // the window settles after its first change
        ui.StatusPaneChanged(hostui::ID_INDICATOR_LINECOL, text, 0, 90);
        QApplication::processEvents();
    }
    vedra::StatusPaneLabel* pane = window.StatusPane(hostui::ID_INDICATOR_LINECOL);
    PaintLog log;
    // Installed only after the loop above, so the paints of showing and settling the window are
    // not in the log.
    qApp->installEventFilter(&log);
    // This is the text the loop ended on, so nothing differs and the total has to stay 0.
    ui.StatusPaneChanged(hostui::ID_INDICATOR_LINECOL, "Ln 3, Col 7", 0, 90);
    QApplication::processEvents();
    EXPECT_EQ(log.Total(), 0) << "the same text paints nothing";
    ui.StatusPaneChanged(hostui::ID_INDICATOR_LINECOL, "Ln 3, Col 8", 0, 90);
    QApplication::processEvents();
    EXPECT_EQ(log.paints[pane], 1);
    // The log was still at 0 before "Col 8", so a total of 1 together with a pane count of 1
    // leaves no paint for another widget.
    EXPECT_EQ(log.Total(), 1) << "neither the status bar nor the window repaints";
    // For this text the width is checked and not the paints, since a pane that grows can make its
    // surroundings repaint too.
    ui.StatusPaneChanged(hostui::ID_INDICATOR_LINECOL, "Ln 3, Col 8 and a text far wider than the pane", 0, 90);
    QApplication::processEvents();
    qApp->removeEventFilter(&log);
    EXPECT_GT(pane->width(), 90) << "a longer text widens the pane";
}

TEST_F(MainWindowTest, OutputLinesKeepTheirTargetAndActivationHandsThemOn)
{
    afx::HostUi& ui = afx::AfxGetHostUi();
    ui.AddOutputTab("Compile");
    ui.AddOutputLine({"Compile", "Line 12: syntax error", 12, "1-000-0000-00000042", "Quill Editor", ""});
    // A line without a place to go to: its number is -1, and its target and editor name are empty.
    ui.AddOutputLine({"Compile", "0 errors", -1, "", "", ""});
    ui.SelectOutputTab("Compile");
    const auto& lines = window.Output().Lines("Compile");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].target, "1-000-0000-00000042");
    EXPECT_EQ(lines[0].editorName, "Quill Editor");

    std::vector<afx::OutputLine> picked;
    // The callback receives the whole line, and the copy pushed here outlives the clearing of the
    // tab further down.
    window.Output().SetLineActivated([&](const afx::OutputLine& line) { picked.push_back(line); });
    QListWidget* list = window.Output().TabList("Compile");
    ASSERT_NE(list, nullptr);
    // The signal is emitted by hand in place of a double click or Return. Row 0 has to lead back
    // to the first line added, with its number 12.
    emit list->itemActivated(list->item(0));
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].text, "Line 12: syntax error");
    EXPECT_EQ(picked[0].number, 12);

    ui.ClearOutputTab("Compile");
    // The same list pointer is read after the clearing, so ClearOutputTab has to empty the list
    // widget and not delete it.
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(window.Output().Lines("Compile").empty());
}

TEST_F(MainWindowTest, OpeningAnObjectWithoutAnEditorSaysSo)
{
    // This fixture loads no editor, so the open is refused, and no empty child window may stay
    // behind.
    EXPECT_FALSE(window.OpenObject("1-000-0000-00000042"));
    EXPECT_TRUE(window.MdiArea().subWindowList().isEmpty());
}

TEST_F(MainWindowTest, AnEditorLibraryThatCannotBeLoadedIsRefusedWithItsReason)
{
    std::vector<std::string> messages;
    // Records the text and presses OK, which ends the box's event loop and lets the load return.
    auto answer = [&](QMessageBox* box) {
        messages.push_back(box->text().toStdString());
        box->button(QMessageBox::Ok)->click();
    };
    // WhenModal acts on one box only, so it is armed anew before each load. It has to come first,
    // because the load returns only after its box is closed.
    vedratest::WhenModal<QMessageBox>(answer);
    EXPECT_FALSE(window.LoadEditorLibrary("/no/such/libquill.so", "Quill Editor"));
#ifdef TEST_COMPONENT_PATH
    vedratest::WhenModal<QMessageBox>(answer);
    EXPECT_FALSE(window.LoadEditorLibrary(TEST_COMPONENT_PATH, "Quill Editor"));
#endif
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages[0].find("cannot load /no/such/libquill.so"), std::string::npos) << messages[0];
    // The second message comes from a library that does load but does not register the wanted
    // editor. It is expected only in builds that define TEST_COMPONENT_PATH.
    if (messages.size() > 1) {
        EXPECT_NE(messages[1].find("does not register the editor \"Quill Editor\""), std::string::npos) << messages[1];
    }
    // A refused library leaves no editor behind in the session.
    EXPECT_EQ(window.Session().FindEditor("Quill Editor"), nullptr);
}

// Three registrations fail at different stages: a well-formed class id whose library is missing,
// the text "5E0C2B71" that is not a class id, and a library that loads but whose class object
// starts no editor. Each message has to name its own reason.
TEST_F(MainWindowTest, ARegisteredEditorThatCannotStartIsRefusedWithItsReason)
{
    std::vector<std::string> messages;
    auto answer = [&](QMessageBox* box) {
        messages.push_back(box->text().toStdString());
        box->button(QMessageBox::Ok)->click();
    };
    vedratest::WhenModal<QMessageBox>(answer);
    EXPECT_FALSE(window.LoadRegisteredEditor({"{5E0C2B71-93A4-4D6E-B1F8-27C4D9A06E35}", "Quill Editor", "/no/such.so"}));
    vedratest::WhenModal<QMessageBox>(answer);
    EXPECT_FALSE(window.LoadRegisteredEditor({"5E0C2B71", "Quill Editor", "/no/such.so"}));
#ifdef TEST_COMPONENT_PATH
    vedratest::WhenModal<QMessageBox>(answer);
    EXPECT_FALSE(window.LoadRegisteredEditor({"{00000042-0000-0000-0000-000000000000}", "Test Editor", TEST_COMPONENT_PATH}))
        << "its class object refuses to start an editor";
#endif
    // The first two loads are made in every build, so both messages must be there before they are
    // indexed.
    ASSERT_GE(messages.size(), 2u);
    EXPECT_NE(messages[0].find("\"Quill Editor\" is registered, but cannot load /no/such.so"), std::string::npos)
        << messages[0];
    EXPECT_NE(messages[1].find("\"5E0C2B71\", which is not one"), std::string::npos) << messages[1];
    if (messages.size() > 2) {
        EXPECT_NE(messages[2].find("\"Test Editor\" could not be started"), std::string::npos) << messages[2];
    }
    EXPECT_EQ(window.Session().FindEditor("Quill Editor"), nullptr);
}

TEST_F(MainWindowTest, WithoutRegisteredEditorsTheStatusLineSaysHowToRegisterOne)
{
    testsupport::TempFolder config;
    const char* before = std::getenv("XDG_CONFIG_HOME");
    // The value is copied because setenv may invalidate the pointer from getenv. Afterwards
    // `before` serves only to tell whether the variable was set.
    std::string saved = before != nullptr ? before : "";
    // The path lies in a fresh folder where the test writes no registration, so the user's own
    // editors are not found and the count is 0.
    setenv("XDG_CONFIG_HOME", config.File("empty").c_str(), 1);
    EXPECT_EQ(window.LoadRegisteredEditors(), 0);
    // A variable that was not set before is removed again, since an empty value is not the same as
    // none.
    if (before != nullptr)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    EXPECT_NE(window.statusBar()->currentMessage().indexOf("vedra --register LIBRARY"), -1)
        << window.statusBar()->currentMessage().toStdString();
}

TEST(DisplayCheck, ADisplayOrAChosenPlatformIsNeeded)
{
    // Builds a lookup that knows a single variable, so the real environment plays no part. With
    // only("HOME"), asking for "DISPLAY" gives nullopt and HasDisplay has to answer false.
    auto only = [](const char* set) {
        return [set](const char* name) -> std::optional<std::string> {
            return std::string(name) == set ? std::optional<std::string>(":0") : std::nullopt;
        };
    };
    EXPECT_TRUE(vedra::HasDisplay(only("DISPLAY")));
    EXPECT_TRUE(vedra::HasDisplay(only("WAYLAND_DISPLAY")));
    EXPECT_TRUE(vedra::HasDisplay(only("QT_QPA_PLATFORM")));
    EXPECT_FALSE(vedra::HasDisplay(only("HOME")));
    std::string message = vedra::NoDisplayMessage();
    EXPECT_EQ(message.find('\n'), std::string::npos);
    EXPECT_NE(message.find("quill script"), std::string::npos);
    EXPECT_NE(message.find("QT_QPA_PLATFORM=offscreen"), std::string::npos);
}

}  // namespace

TEST_F(MainWindowTest, HelpListsEveryShortcutOfTheTable)
{
    QMenu* help = TopMenu(window, "&Help");
    ASSERT_NE(help, nullptr);
    emit help->aboutToShow();
    QAction* item = nullptr;
    for (QAction* a : help->actions()) {
        if (a->text() == "&Keyboard Shortcuts")
            item = a;
    }
    ASSERT_NE(item, nullptr);
    // Starts at -1, so a dialog that was never examined cannot pass for one with an empty list.
    int rows = -1;
    QString first;
    // Armed before the trigger, because the dialog runs its own event loop inside trigger(). Once
    // reject() ends that loop, rows and first are filled in for the checks below.
    vedratest::WhenModal<QDialog>([&](QDialog* dialog) {
        auto* list = dialog->findChild<QTreeWidget*>("shortcuts");
        ASSERT_NE(list, nullptr);
        rows = 0;
        // The top level holds group headings and the shortcuts are their children, so the sum over
        // the groups has to equal the size of the table.
        for (int g = 0; g < list->topLevelItemCount(); ++g)
            rows += list->topLevelItem(g)->childCount();
        first = list->topLevelItem(0)->child(0)->text(0) + " " + list->topLevelItem(0)->child(0)->text(1);
        dialog->reject();
    });
    item->trigger();
    EXPECT_EQ(rows, static_cast<int>(afx::ShortcutTable().size()));
    EXPECT_EQ(first, "Ctrl+O Open a configuration database");
}
