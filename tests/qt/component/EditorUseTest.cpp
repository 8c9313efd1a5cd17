// The desktop host as it is used for editing: the modeless find dialog, the
// line-and-column pane, the placement of child windows and their Window menu,
// the scroll bars, the repaint a keystroke asks for, and the line-number gutter.
#include "tests/qt/component/ComponentHost.h"

#include "host/qt/QtSurface.h"
#include "host/qt/StatusPaneLabel.h"
#include "host/qt/TemplateDialog.h"
#include "host/ui/HostSession.h"
#include "platform/afx/AfxRes.h"
#include "tests/qt/QStringPrinter.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>

namespace vedratest {
namespace {

// Both numbers go to RunCommand, and the dialog each one brings up is then looked for among the
// application's top-level windows.
constexpr UINT kFindCommand = 57636;
constexpr UINT kReplaceCommand = 33010;

struct EditorUse : ComponentHost {
    // The label is read afresh at each call, so a test can compare the text before and after a
    // step. It is empty while no view is open.
    QString Pane() const { return window->StatusPane(hostui::ID_INDICATOR_LINECOL)->text(); }
    // What was typed is thrown away: closing asks nothing.
    void TearDown() override
    {
        // The flags are cleared through the documents, not by undoing the typing, so a test may
        // leave its text in whatever state it likes. A frame without a document is passed over.
        for (CMDIChildWnd* frame : window->Session().MainFrame().GetMDIChildren()) {
            if (CDocument* document = frame->GetActiveDocument())
                document->SetModifiedFlag(FALSE);
        }
        // The base comes last because the loop above still needs the window and its session.
        ComponentHost::TearDown();
    }
};

// The modeless dialog shown, or null.
vedra::TemplateDialog* ShownDialog()
{
    // The list also holds top-level widgets that are hidden, so a dialog that merely hid itself
    // must be told apart by isVisible. That lets a null result mean "hidden" as well as "never
    // opened".
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<vedra::TemplateDialog*>(top);
        if (dialog != nullptr && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Controls overlap when they share pixels; a group box may only hold controls whole.
std::string Overlaps(const QWidget& dialog)
{
    // Only direct children are compared: their geometry shares the dialog's coordinates, and the
    // inner parts of a control, such as a combo box's edit field, would otherwise count as
    // overlapping their parent.
    const QList<QWidget*> controls = dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* a : controls) {
        for (QWidget* b : controls) {
            // Controls that merely touch pass: one covering x 0 to 9 and its neighbour covering 10
            // to 19 share no pixel.
            if (a == b || !a->isVisible() || !b->isVisible() || !a->geometry().intersects(b->geometry()))
                continue;
            const bool aGroup = qobject_cast<QGroupBox*>(a) != nullptr;
            const bool bGroup = qobject_cast<QGroupBox*>(b) != nullptr;
            // The exemption needs exactly one group box in the pair and the other control wholly
            // inside it. A control that sticks out over the frame is reported, and so are two
            // group boxes that intersect.
            if (aGroup && !bGroup && a->geometry().contains(b->geometry()))
                continue;
            if (bGroup && !aGroup && b->geometry().contains(a->geometry()))
                continue;
            // The first offending pair ends the search, and its class names become the text a
            // failed comparison prints. An empty string means no overlap.
            return (a->metaObject()->className() + std::string(" ") + b->metaObject()->className());
        }
    }
    return {};
}

TEST_F(EditorUse, FindDialogsHaveNoOverlappingControls)
{
    vedra::EditSurface* surface = Open(kFicCode);
    ASSERT_NE(surface, nullptr);
    for (UINT command : {kFindCommand, kReplaceCommand}) {
        SCOPED_TRACE(command);
        window->RunCommand(command);
        vedra::TemplateDialog* dialog = ShownDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Overlaps(*dialog), "");
        auto* combo = qobject_cast<QComboBox*>(dialog->Control(1152));
        ASSERT_NE(combo, nullptr);
        // A dialog template gives a combo box the height of its opened list, so a host that used
        // that height as it stands would stretch the closed box over the controls below.
        EXPECT_LE(combo->height(), combo->sizeHint().height()) << "the box is one line, not its drop-down list";
    }
}

TEST_F(EditorUse, FindDialogIsModelessAndHidesWhenAnotherViewTakesTheFocus)
{
    vedra::EditSurface* other = Open(kRampCode);
    // Opened second, this view is the active one when the find command runs, so the dialog works
    // for it and not for the other.
    vedra::EditSurface* surface = Open(kFicCode);
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(other, nullptr);
    window->RunCommand(kFindCommand);
    vedra::TemplateDialog* dialog = ShownDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Typing goes on in the view while the dialog is open, and the dialog searches it.
    surface->setFocus();
    QTest::keyClicks(surface, "pump ");
    // The search starts from the caret, so it goes back before the typed word. The match covers
    // columns 1 to 4 and leaves the caret behind it, at column 5.
    QTest::keyClick(surface, Qt::Key_Home);
    EXPECT_EQ(ShownDialog(), dialog) << "the focus went to the view the dialog works for";
    QTest::keyClicks(dialog->Control(1152), "pump");
    QTest::mouseClick(dialog->Control(IDOK), Qt::LeftButton);
    EXPECT_EQ(Pane(), "Ln 1, Col 5") << "the found text is selected and the pane follows";

    // Without a window manager (a virtual display) nobody hands the activation back to the main window.
    QApplication::setActiveWindow(window.get());
    // Qt delivers a focus change only within the active window. Without this check the next step
    // could fail for lack of activation and look like a fault of the dialog.
    ASSERT_EQ(QApplication::activeWindow(), window.get());
    other->setFocus();
    EXPECT_EQ(ShownDialog(), nullptr) << "another view took the focus";
    // The dialog is hidden but still exists, so its button can be pressed to end it before the
    // teardown.
    QTest::mouseClick(dialog->Control(IDCANCEL), Qt::LeftButton);
    QApplication::processEvents();
}

TEST_F(EditorUse, TheLineAndColumnPaneFollowsTheActiveViewsCaret)
{
    EXPECT_EQ(Pane(), "") << "no view, no position";
    vedra::EditSurface* notes = Open(kNotes);
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(Pane(), "Ln 1, Col 1");
    QTest::keyClicks(notes, "ab");
    EXPECT_EQ(Pane(), "Ln 1, Col 3");
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClick(notes, Qt::Key_Right);
    EXPECT_EQ(Pane(), "Ln 2, Col 2");
    notes->Render();  // the view learns its cells as it paints
    QTest::mouseClick(notes, Qt::LeftButton, Qt::NoModifier, QPoint(1, 3));
    EXPECT_EQ(Pane(), "Ln 1, Col 1");

    vedra::EditSurface* ramp = Open(kRampCode);
    ASSERT_NE(ramp, nullptr);
    QTest::keyClick(ramp, Qt::Key_Down);
    QTest::keyClick(ramp, Qt::Key_Right);
    EXPECT_EQ(Pane(), "Ln 2, Col 2") << "the new window's caret";
    window->MdiArea().setActiveSubWindow(window->MdiArea().subWindowList().front());
    EXPECT_EQ(Pane(), "Ln 1, Col 1") << "back to the first window's caret";
}

TEST_F(EditorUse, ChildWindowsOpenCascadedInsideTheAreaAndTheWindowMenuListsThem)
{
    ASSERT_NE(Open(kFicCode), nullptr);
    ASSERT_NE(Open(kRampCode), nullptr);
    const QList<QMdiSubWindow*> children = window->MdiArea().subWindowList();
    ASSERT_EQ(children.size(), 2);
    // Child windows are placed in the viewport's coordinates, so its rectangle is the one to
    // compare with.
    const QRect area = window->MdiArea().viewport()->rect();
    for (QMdiSubWindow* child : children)
        EXPECT_TRUE(area.contains(child->geometry())) << child->geometry().x() << "," << child->geometry().y();
    EXPECT_GT(children[1]->x(), children[0]->x());
    EXPECT_GT(children[1]->y(), children[0]->y());

    QMenu* menu = nullptr;
    for (QAction* top : window->menuBar()->actions()) {
        if (top->menu() != nullptr && top->text().remove('&') == "Window")
            menu = top->menu();
    }
    ASSERT_NE(menu, nullptr);
    // The menu is never really opened, so the signal Qt sends before showing it is emitted by
    // hand, for entries that are filled in at that moment.
    emit menu->aboutToShow();
    QStringList texts;
    // Every action adds one text, separators included, so an index into the texts is also the
    // index of the action triggered below.
    for (QAction* action : menu->actions())
        texts << action->text().remove('&');
    EXPECT_TRUE(texts.contains("Cascade")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("Tile"));
    EXPECT_TRUE(texts.contains("1 " + children[0]->windowTitle())) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("2 " + children[1]->windowTitle()));
    // The second window is active at this point, so picking the first one has a visible effect.
    menu->actions()[texts.indexOf("1 " + children[0]->windowTitle())]->trigger();
    EXPECT_EQ(window->MdiArea().activeSubWindow(), children[0]);
}

TEST_F(EditorUse, ScrollBarsFollowTheViewAndScrollIt)
{
    vedra::EditSurface* notes = Open(kNotes);
    ASSERT_NE(notes, nullptr);
    // Eighty new lines and a line of 300 letters outgrow the view both ways, which gives both bars
    // a range to move in.
    for (int i = 0; i < 80; ++i)
        QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, std::string(300, 'w').c_str());
    notes->Render();
    QScrollBar& vertical = notes->VerticalBar();
    EXPECT_GT(vertical.maximum(), 40);
    EXPECT_EQ(vertical.value(), notes->Window().GetScrollInfo(SB_VERT).nPos);
    EXPECT_GT(vertical.value(), 0) << "the caret's line was scrolled into view";
    EXPECT_GT(notes->HorizontalBar().value(), 0);

    // A Qt bar signals only a real change and clamps to its range. The checks above make sure that
    // 3 is in range here and that 0 is a change for the horizontal bar.
    vertical.setValue(3);
    EXPECT_EQ(notes->Window().GetScrollInfo(SB_VERT).nPos, 3) << "the bar scrolled the view";
    notes->HorizontalBar().setValue(0);
    EXPECT_EQ(notes->Window().GetScrollInfo(SB_HORZ).nPos, 0);
}

TEST_F(EditorUse, AKeystrokeRepaintsItsLineOnly)
{
    vedra::EditSurface* surface = Open(kRampCode);
    ASSERT_NE(surface, nullptr);
    surface->Render();
    // On the second line the expected rectangle starts one line height down, so a repaint of the
    // whole view, starting at 0, cannot pass for it.
    QTest::keyClick(surface, Qt::Key_Down);
    QTest::keyClick(surface, Qt::Key_X);
    const CRect repainted = surface->Window().GetLastInvalidRect();
    // Nothing is drawn on this surface. It only supplies the cell size, so the expected values
    // hold for whatever font is in use.
    const vedra::QtSurface cell(nullptr);
    EXPECT_EQ(repainted.top, cell.GetLineHeight()) << "the second line";
    EXPECT_EQ(repainted.Height(), cell.GetLineHeight());
}

// The gutter holds the line numbers; the caret's line is marked, and the mark
// follows a click on a line number, which puts the caret at its line's start
// (the gutter's first cell holds the fold marks).
TEST_F(EditorUse, TheGutterNumbersTheLinesAndMarksTheCaretsLine)
{
    vedra::EditSurface* surface = Open(kRampCode);
    ASSERT_NE(surface, nullptr);
    const vedra::QtSurface cell(nullptr);
    const int height = cell.GetLineHeight();
    const int digitsRight = 3 * cell.GetCharWidth();
    auto gutterColour = [&](const QImage& image, int line) { return image.pixelColor(1, line * height + 1); };
    // The limit of 160 lies below both gutter greys, 214 and 240, so the background alone never
    // counts as ink.
    auto numberHasInk = [&](const QImage& image, int line) {
        for (int x = 0; x < digitsRight; ++x)
            for (int y = line * height; y < (line + 1) * height; ++y)
                if (image.pixelColor(x, y).lightness() < 160)
                    return true;
        return false;
    };
    QImage image = surface->Render();
    EXPECT_EQ(gutterColour(image, 0), QColor(214, 214, 214)) << "the caret's line";
    EXPECT_EQ(gutterColour(image, 1), QColor(240, 240, 240));
    EXPECT_TRUE(numberHasInk(image, 0));
    EXPECT_TRUE(numberHasInk(image, 1));
    // The click lands past the first cell, where the fold marks are, and inside the second line.
    // With cells of 8 by 16 it is at (10, 18).
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, QPoint(cell.GetCharWidth() + 2, height + 2));
    EXPECT_EQ(Pane(), "Ln 2, Col 1");
    // The earlier image is a snapshot, so the view is rendered again. Both lines are checked,
    // since the old mark must go as the new one appears.
    image = surface->Render();
    EXPECT_EQ(gutterColour(image, 0), QColor(240, 240, 240));
    EXPECT_EQ(gutterColour(image, 1), QColor(214, 214, 214));
}

}  // namespace
}  // namespace vedratest
