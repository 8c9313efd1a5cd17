// The real editor component in the desktop host's child windows: each kind
// of demo object opens, takes typing and saves into the database; the
// read-only grey, the context menu and the Go To Line dialog show through Qt.
#include "tests/qt/component/ComponentHost.h"

#include "host/qt/CodeIntel.h"
#include "host/qt/LiveCheck.h"
#include "host/qt/OutputWindow.h"
#include "host/qt/StatusPaneLabel.h"
#include "host/qt/TemplateDialog.h"
#include "host/ui/HostSession.h"
#include "platform/edit/SECEdit.h"
#include "platform/edit/SECEditController.h"
#include "platform/edit/SECEditViewport.h"
#include "tests/qt/ModalDriver.h"
#include "tests/qt/QStringPrinter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace vedratest {
namespace {

constexpr UINT kGoToLineField = 420;

struct DemoKind {
    std::string path;     // what the user opens
    std::string codeOid;  // the object that holds its code
    bool header = false;  // its first line is a SEQ block's header, typed below
};

struct ComponentWindows : ComponentHost {};

TEST_F(ComponentWindows, EachKindOfDemoObjectOpensInAChildWindowTakesTypingAndSaves)
{
    const DemoKind kinds[] = {{kFicCode, "1-000-0000-00000031"},
                              {kSeqS1, "1-000-0000-00000041", true},
                              {kRampCode, "1-000-0000-00000011"},
                              {kNotes, "1-000-0000-00000050"}};
    int opened = 0;
    for (const DemoKind& kind : kinds) {
        SCOPED_TRACE(kind.path);
        std::string before = StoredCode(kind.codeOid);
        vedra::EditSurface* surface = Open(kind.path);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(window->MdiArea().subWindowList().size(), ++opened) << "the other windows stay open";
        const std::size_t at = kind.header ? before.find('\n') + 1 : 0;
        if (kind.header) {
            QTest::keyClicks(surface, "XYZ");
            EXPECT_EQ(StoredCode(kind.codeOid), before) << "the header line takes no typing";
            QTest::keyClick(surface, Qt::Key_Down);
        }
        QMdiSubWindow* child = window->MdiArea().activeSubWindow();
        ASSERT_NE(child, nullptr);
        const QString title = child->windowTitle();
        EXPECT_FALSE(title.endsWith(" *")) << title.toStdString();
        QTest::keyClicks(surface, "XYZ");
        EXPECT_EQ(StoredCode(kind.codeOid), before) << "nothing is stored before the save";
        EXPECT_EQ(child->windowTitle(), title + " *") << "the frame marks the unsaved changes";
        QTest::keyClick(surface, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(StoredCode(kind.codeOid), before.substr(0, at) + "XYZ" + before.substr(at));
        QTRY_COMPARE_WITH_TIMEOUT(child->windowTitle(), title, 2000);
        EXPECT_EQ(window->StatusPane(hostui::ID_INDICATOR_LINECOL)->text(),
                  kind.header ? "Ln 2, Col 4" : "Ln 1, Col 4");
    }
}

TEST_F(ComponentWindows, ReadOnlyCodeIsPaintedGreyAndKeepsItsText)
{
    std::string before = StoredCode("1-000-0000-00000061");
    vedra::EditSurface* surface = Open(kLockedCode);
    ASSERT_NE(surface, nullptr);
    QImage image = surface->Render();
    ASSERT_FALSE(image.isNull());
    const QColor grey(0xD2, 0xD2, 0xD2);
    EXPECT_EQ(image.pixelColor(image.width() - 3, image.height() - 3), grey) << "below and right of the text";
    EXPECT_EQ(image.pixelColor(image.width() - 3, 3), grey) << "right of the first line";
    int greyRows = 0;
    for (int y = 0; y < image.height(); ++y)
        greyRows += image.pixelColor(image.width() / 2, y) == grey ? 1 : 0;
    EXPECT_GT(greyRows, image.height() / 2);

    QTest::keyClicks(surface, "XYZ");
    QTest::keyClick(surface, Qt::Key_S, Qt::ControlModifier);
    CloseModalWindows();
    EXPECT_EQ(StoredCode("1-000-0000-00000061"), before);
}

TEST_F(ComponentWindows, GoToLineOnALinkLineSaysWhyAndMovesBelowTheLinks)
{
    vedra::EditSurface* surface = Open(kSeqS1);
    ASSERT_NE(surface, nullptr);
    std::string message;
    WhenModal<vedra::TemplateDialog>([&](vedra::TemplateDialog* dialog) {
        auto* field = qobject_cast<QLineEdit*>(dialog->Control(kGoToLineField));
        auto* ok = qobject_cast<QAbstractButton*>(dialog->Control(IDOK));
        ASSERT_NE(field, nullptr);
        ASSERT_NE(ok, nullptr);
        field->selectAll();
        QTest::keyClicks(field, "4");
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            message = box->text().toStdString();
            box->button(QMessageBox::Ok)->click();
        });
        ok->click();
    });
    QTest::keyClick(surface, Qt::Key_G, Qt::ControlModifier);
    EXPECT_NE(message.find("line containing a Reference Link"), std::string::npos) << message;
    EXPECT_EQ(window->StatusPane(hostui::ID_INDICATOR_LINECOL)->text(), "Ln 53, Col 1");
}

// A right click on plain code opens the context menu as a Qt popup, its
// link item grayed in read-only code; on a SEQ block's header line it opens
// none.
TEST_F(ComponentWindows, RightClickOnCodeOpensTheContextMenuPopup)
{
    const struct {
        std::string path;
        int y;  // line 0 of the locked code, line 1 of S1 (below its header)
        bool enabled;
    } cases[] = {{kSeqS1, 20, true}, {kLockedCode, 5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        vedra::EditSurface* surface = Open(c.path);
        ASSERT_NE(surface, nullptr);
        QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, QPoint(30, c.y));
        QStringList items;
        std::vector<bool> enabled;
        // The popup opens on the release; it is read before it closes again.
        QTest::mousePress(surface, Qt::RightButton, Qt::NoModifier, QPoint(30, c.y));
        WhenPopup<QMenu>([&](QMenu* popup) {
            for (QAction* action : popup->actions()) {
                items << action->text();
                enabled.push_back(action->isEnabled());
            }
            popup->close();
        });
        QTest::mouseRelease(surface, Qt::RightButton, Qt::NoModifier, QPoint(30, c.y));
        EXPECT_EQ(items, (QStringList{"Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V", "Select &All\tCtrl+A", "",
                                      "Instance Wizard..."}));
        ASSERT_EQ(enabled.size(), 6u);
        EXPECT_EQ(enabled.back(), c.enabled);
        EXPECT_EQ(enabled[2], c.enabled) << "Paste follows the code's read-only state";
    }
}

// Syntax Check and Compile of S3 shows its status on the Compile tab; a
// double click on the error line goes to that line of the block; the View
// menu of a SEQ block offers Expanded and Last Clean Compile.
TEST_F(ComponentWindows, CompileShowsTheOutputAndADoubleClickGoesToTheLine)
{
    vedra::EditSurface* surface = Open("Plant\\Area\\1-000-0000-00000080");
    ASSERT_NE(surface, nullptr);
    window->Session().RunCommand(1015);
    QListWidget* list = window->Output().TabList("Compile");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(window->Output().currentWidget(), list);
    ASSERT_EQ(list->count(), 6);
    EXPECT_EQ(list->item(1)->text().toStdString().rfind("(9:48) error S1010:", 0), 0u);
    emit list->itemActivated(list->item(1));  // what a double click on the line does
    EXPECT_EQ(window->StatusPane(hostui::ID_INDICATOR_LINECOL)->text(), "Ln 9, Col 1");

    QStringList view;
    for (QAction* menu : window->menuBar()->actions()) {
        if (menu->text().remove('&') != "View" || menu->menu() == nullptr)
            continue;
        emit menu->menu()->aboutToShow();
        for (QAction* item : menu->menu()->actions())
            view << item->text().remove('&');
    }
    EXPECT_TRUE(view.contains("Expanded")) << view.join(", ").toStdString();
    EXPECT_TRUE(view.contains("Last Clean Compile")) << view.join(", ").toStdString();
}

// After the compile of S3 its view marks the faulty line, and hovering the
// line shows the message.
TEST_F(ComponentWindows, CompileMarksTheFaultyLineOfTheBlockWithItsMessageAsTip)
{
    vedra::EditSurface* surface = Open("Plant\\Area\\1-000-0000-00000080");
    ASSERT_NE(surface, nullptr);
    auto* viewport = dynamic_cast<SECEditViewport*>(&surface->Window());
    ASSERT_NE(viewport, nullptr);
    window->Session().RunCommand(1015);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewport->DiagnosticAt(8) != nullptr; }, 5000));
    EXPECT_EQ(viewport->DiagnosticAt(8)->column, 47) << "the end of the line that misses its ';'";
    EXPECT_EQ(viewport->DiagnosticAt(8)->message.rfind("error S1010:", 0), 0u) << viewport->DiagnosticAt(8)->message;
    EXPECT_EQ(viewport->DiagnosticAt(9), nullptr);
    const int lineHeight = viewport->GetController()->CellSize().cy;
    EXPECT_EQ(surface->DiagnosticTip(QPoint(40, 8 * lineHeight + 2)).toStdString(), viewport->DiagnosticAt(8)->message);
    EXPECT_TRUE(surface->DiagnosticTip(QPoint(40, 9 * lineHeight + 2)).isEmpty());
}

// On S1, whose links stand for more lines of code than they show, the
// compile's mark lands on the shown line that holds the fault.
TEST_F(ComponentWindows, CompileMarksTheShownLineOfABlockWithLinks)
{
    vedra::EditSurface* surface = Open(kSeqS1);
    ASSERT_NE(surface, nullptr);
    auto* viewport = dynamic_cast<SECEditViewport*>(&surface->Window());
    ASSERT_NE(viewport, nullptr);
    SECEdit& model = *viewport->GetModel();
    int line = 0;
    std::string text;
    while (line < model.GetLineCount() && (model.GetTextBlock(text, line, 0, -1, -1), text != "    CONTROL(N);"))
        ++line;
    ASSERT_LT(line, model.GetLineCount());
    viewport->GetController()->MoveCaret(line, static_cast<int>(text.size()));
    QTest::keyClicks(surface, " x := ;");
    window->Session().RunCommand(1015);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewport->DiagnosticAt(line) != nullptr; }, 5000));
    EXPECT_NE(viewport->DiagnosticAt(line)->message.find("error"), std::string::npos)
        << viewport->DiagnosticAt(line)->message;
    for (int other = 0; other < model.GetLineCount(); ++other)
        EXPECT_TRUE(other == line || viewport->DiagnosticAt(other) == nullptr) << "a mark on line " << other;
}

// The live check reads S1 as the compile does, its links expanded: the
// block as it stands gets no mark, and a fault typed after its links is
// marked on the shown line that holds it.
TEST_F(ComponentWindows, LiveCheckMarksTheShownLineOfABlockWithLinks)
{
    vedra::EditSurface* surface = Open(kSeqS1);
    ASSERT_NE(surface, nullptr);
    auto* viewport = dynamic_cast<SECEditViewport*>(&surface->Window());
    ASSERT_NE(viewport, nullptr);
    SECEdit& model = *viewport->GetModel();
    const auto marked = [&] {
        std::vector<int> lines;
        for (int line = 0; line < model.GetLineCount(); ++line)
            if (viewport->DiagnosticAt(line) != nullptr)
                lines.push_back(line);
        return lines;
    };
    window->SetLiveCheck(true);
    QTest::qWait(3 * vedra::LiveCheck::kPauseMs);
    EXPECT_EQ(marked(), std::vector<int>{}) << "S1 as it stands checks clean";
    int line = 0;
    std::string text;
    while (line < model.GetLineCount() && (model.GetTextBlock(text, line, 0, -1, -1), text != "    CONTROL(N);"))
        ++line;
    ASSERT_LT(line, model.GetLineCount());
    viewport->GetController()->MoveCaret(line, static_cast<int>(text.size()));
    QTest::keyClicks(surface, " x := ;");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !marked().empty(); }, 5000));
    EXPECT_EQ(marked(), std::vector<int>{line});
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(surface, Qt::Key_Backspace);
    EXPECT_TRUE(QTest::qWaitFor([&] { return marked().empty(); }, 5000));
    QTest::keyClick(surface, Qt::Key_S, Qt::ControlModifier);
}

// What the window knows of S1's code: after a '.' typed on a TON instance
// the list offers its inputs and outputs and a pick types the rest, F12 on a
// step in a transition goes to the step, and the outline lists the steps.
TEST_F(ComponentWindows, CompletionDefinitionAndOutlineOfASeqBlock)
{
    vedra::EditSurface* surface = Open(kSeqS1);
    ASSERT_NE(surface, nullptr);
    auto* viewport = dynamic_cast<SECEditViewport*>(&surface->Window());
    ASSERT_NE(viewport, nullptr);
    SECEdit& model = *viewport->GetModel();
    EXPECT_TRUE(vedra::DescribeAt(*viewport, true, 5, 3).startsWith("Link S1_RAMP of the template RAMP_TMPL"))
        << "a link line tells of its link";
    // Saved however the test ends, so that closing asks nothing.
    struct Saved {
        vedra::MainWindow& window;
        ~Saved() { window.Session().RunCommand(ID_FILE_SAVE); }
    } saved{*window};
    const int last = model.GetLineCount() - 1;
    viewport->GetController()->MoveCaret(last, model.GetLineLength(last));
    QTest::keyClick(surface, Qt::Key_Return);
    QTest::keyClicks(surface, "VAR tm : TON; END_VAR");
    QTest::keyClick(surface, Qt::Key_Return);
    QTest::keyClicks(surface, "ACTION TIMING: tm.");
    auto* popup = surface->findChild<vedra::CompletionPopup*>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, 2000));
    QStringList labels;
    for (int i = 0; i < popup->count(); ++i)
        labels << popup->item(i)->data(Qt::UserRole).toString();
    EXPECT_EQ(labels, (QStringList{"IN", "PT", "Q", "ET"}));
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    std::string text;
    model.GetTextBlock(text, last + 2, 0, -1, -1);
    EXPECT_TRUE(text.ends_with("ACTION TIMING: tm.PT")) << text;  // after the indentation Return keeps
    EXPECT_EQ(vedra::DescribeAt(*viewport, true, last + 2, static_cast<int>(text.size()) - 4), "VAR tm : TON");

    int transition = 0;
    while (transition < model.GetLineCount() &&
           (model.GetTextBlock(text, transition, 0, -1, -1), text.rfind("TRANSITION FROM START", 0) != 0))
        ++transition;
    ASSERT_LT(transition, model.GetLineCount());
    viewport->GetController()->MoveCaret(transition, 17);
    window->RunCommand(33041);
    EXPECT_EQ(viewport->GetController()->GetCaretLine(), transition - 3) << "INITIAL_STEP START";

    window->RunCommand(33040);
    auto* outline = window->findChild<vedra::OutlineDock*>();
    ASSERT_NE(outline, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return outline->List().count() > 0; }, 3000));
    EXPECT_FALSE(outline->List().findItems("INITIAL_STEP START", Qt::MatchContains).isEmpty());
    EXPECT_FALSE(outline->List().findItems("ACTION TIMING", Qt::MatchContains).isEmpty());
}

// Inside a call's parentheses the calltip shows the parameters with the
// current one in bold; a statement skeleton picked from the completion list
// goes in as one undo step with the caret where the condition goes.
TEST_F(ComponentWindows, CallTipAndStatementSkeleton)
{
    vedra::EditSurface* surface = Open(kSeqS1);
    ASSERT_NE(surface, nullptr);
    auto* viewport = dynamic_cast<SECEditViewport*>(&surface->Window());
    ASSERT_NE(viewport, nullptr);
    SECEdit& model = *viewport->GetModel();
    SECEditController& controller = *viewport->GetController();
    struct Saved {
        vedra::MainWindow& window;
        ~Saved() { window.Session().RunCommand(ID_FILE_SAVE); }
    } saved{*window};
    const int last = model.GetLineCount() - 1;
    controller.MoveCaret(last, model.GetLineLength(last));
    QTest::keyClick(surface, Qt::Key_Return);
    QTest::keyClicks(surface, "VAR tm : TON; END_VAR");
    QTest::keyClick(surface, Qt::Key_Return);
    QTest::keyClicks(surface, "ACTION T2: tm(IN := TRUE, ");
    const QString tip = vedra::CallTipAt(*viewport, true);
    EXPECT_TRUE(tip.contains("<b>PT : TIME</b>")) << tip.toStdString();
    EXPECT_TRUE(tip.startsWith("<nobr>TON(")) << tip.toStdString();

    QTest::keyClicks(surface, "PT := T#1S); ");
    EXPECT_TRUE(vedra::CallTipAt(*viewport, true).isEmpty()) << "outside the call";
    const std::string before = [&] { std::string t; model.GetEditText(t); return t; }();
    QTest::keyClicks(surface, "IF");
    QTest::keyClick(surface, Qt::Key_Space, Qt::ControlModifier);
    auto* popup = surface->findChild<vedra::CompletionPopup*>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, 2000));
    int row = -1;
    for (int i = 0; i < popup->count(); ++i)
        row = popup->item(i)->data(Qt::UserRole).toString() == "IF ... END_IF" ? i : row;
    ASSERT_GE(row, 0);
    popup->setCurrentRow(row);
    QTest::keyClick(popup, Qt::Key_Return);
    std::string line;
    model.GetTextBlock(line, last + 2, 0, last + 2, -1);
    EXPECT_TRUE(line.ends_with("IF  THEN")) << line;
    EXPECT_EQ(controller.GetCaretCol(), static_cast<int>(line.size()) - 5) << "between IF and THEN";
    const std::string indent = line.substr(0, line.find("ACTION"));
    model.GetTextBlock(line, last + 4, 0, last + 4, -1);
    EXPECT_EQ(line, indent + "END_IF;") << "at the indentation of the line it was typed on";
    QTest::keyClick(surface, Qt::Key_Z, Qt::ControlModifier);
    std::string after;
    model.GetEditText(after);
    EXPECT_EQ(after, before + "IF") << "one undo takes the skeleton back to the word typed";
}

// On S1: Shift+F12 on a step lists its three places on the References tab
// and a pick goes to one; Rename Symbol renames them all in one undo step;
// Ctrl+click on a link line opens the link's template.
TEST_F(ComponentWindows, ReferencesRenameAndCtrlClickOnALinkLine)
{
    vedra::EditSurface* surface = Open(kSeqS1);
    ASSERT_NE(surface, nullptr);
    auto* viewport = dynamic_cast<SECEditViewport*>(&surface->Window());
    ASSERT_NE(viewport, nullptr);
    SECEdit& model = *viewport->GetModel();
    SECEditController& controller = *viewport->GetController();
    const auto lineText = [&](int line) {
        std::string text;
        model.GetTextBlock(text, line, 0, line, -1);
        return text;
    };
    ASSERT_EQ(lineText(53), "INITIAL_STEP START:");
    controller.MoveCaret(56, 18);
    window->RunCommand(33051);
    QListWidget* references = window->Output().TabList("References");
    ASSERT_NE(references, nullptr);
    ASSERT_EQ(references->count(), 3);
    EXPECT_EQ(references->item(0)->text(), "START  54:14  INITIAL_STEP START:");
    emit references->itemActivated(references->item(2));
    EXPECT_EQ(controller.GetCaretLine(), 60);

    controller.MoveCaret(53, 15);
    WhenModal<QInputDialog>([](QInputDialog* dialog) {
        dialog->setTextValue("BEGIN");
        dialog->accept();
    });
    window->RunCommand(33052);
    EXPECT_EQ(lineText(53), "INITIAL_STEP BEGIN:");
    EXPECT_EQ(lineText(60).rfind("TRANSITION FROM HOLD TO BEGIN", 0), 0u) << lineText(60);
    QTest::keyClick(surface, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(lineText(53), "INITIAL_STEP START:");
    EXPECT_EQ(lineText(60).rfind("TRANSITION FROM HOLD TO START", 0), 0u) << "one undo takes it all back";

    QTest::keyClick(surface, Qt::Key_S, Qt::ControlModifier);
    QTest::qWait(100);  // the pick's late scroll has run
    const int lineHeight = controller.CellSize().cy;
    controller.MoveCaret(0, 0);
    controller.MakeCaretVisible();
    QTest::mouseClick(surface, Qt::LeftButton, Qt::ControlModifier, QPoint(60, 5 * lineHeight + lineHeight / 2));
    QTRY_COMPARE_WITH_TIMEOUT(window->MdiArea().subWindowList().size(), 2, 3000);
    EXPECT_NE(window->MdiArea().activeSubWindow()->windowTitle().indexOf("RAMP"), -1)
        << window->MdiArea().activeSubWindow()->windowTitle().toStdString();
}

// Switched on, the live check marks a fault typed into S3 (a block without
// links) after a pause and takes the mark away once the fault is typed away.
TEST_F(ComponentWindows, LiveCheckMarksAFaultTypedAndClearsItWhenFixed)
{
    vedra::EditSurface* surface = Open("Plant\\Area\\1-000-0000-00000080");
    ASSERT_NE(surface, nullptr);
    auto* viewport = dynamic_cast<SECEditViewport*>(&surface->Window());
    ASSERT_NE(viewport, nullptr);
    window->SetLiveCheck(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewport->DiagnosticAt(8) != nullptr; }, 5000)) << "the block's own fault";
    QTest::qWait(2 * vedra::LiveCheck::kPauseMs);
    ASSERT_TRUE(viewport->GetModel() != nullptr);
    std::string text;
    viewport->GetModel()->GetEditText(text);
    ASSERT_EQ(viewport->DiagnosticAt(1), nullptr) << text;

    QTest::keyClick(surface, Qt::Key_Down);
    QTest::keyClicks(surface, "IF (");
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewport->DiagnosticAt(1) != nullptr; }, 5000));
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(surface, Qt::Key_Backspace);
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewport->DiagnosticAt(1) == nullptr; }, 5000));
    EXPECT_NE(viewport->DiagnosticAt(8), nullptr);
    QTest::keyClick(surface, Qt::Key_S, Qt::ControlModifier);
}

}  // namespace
}  // namespace vedratest
