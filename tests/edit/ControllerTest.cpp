/*
 * Drives an edit controller with key, character, mouse and command messages and checks the text,
 * caret, selection, scrolling, clipboard and undo steps that result. Input goes in through the
 * fixture's helpers or through mouse messages built from pixel positions, and the outcome is read
 * back from the model and the controller. Lines and columns count from 0, and the pixel and scroll
 * numbers rest on the fixture's cells of 8 x 16 pixels and its ten visible lines. A modifier key
 * stays down from Key until KeyUp, so a test has to release it before it sends plain keys.
 */
#include "EditFixture.h"

#include "platform/afx/AfxRes.h"

#include "platform/afx/Clipboard.h"
#include "platform/edit/SECEditStrings.h"

#include <functional>
#include <random>

namespace {

using Controller = EditFixture;

TEST_F(Controller, TypingBackspaceReturnAndUndo)
{
    Type("IF x");
    Key(VK_BACK);
    Type("\b");  // the character of the key does nothing more
    Type("y AND\r  z");
    EXPECT_EQ(Text(), "IF y AND\r\n  z");
    EXPECT_EQ(ctl->GetCaret(), SECEditLineCol(1, 3));
    // Undo goes back in runs, not characters: the first takes the "z", the second the Return
    // together with the two blanks typed after it.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Text(), "IF y AND\r\n  ");
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Text(), "IF y AND");
    Command(ID_EDIT_REDO);
    EXPECT_EQ(Text(), "IF y AND\r\n  ");
    // A read-only model ignores typed characters, so the text stays as Redo left it.
    model.SetReadOnly(TRUE);
    Type("q");
    EXPECT_EQ(Text(), "IF y AND\r\n  ");
}

TEST_F(Controller, OverstrikeReplacesCharacters)
{
    model.SetEditText("abcd");
    ctl->MoveCaret(0, 1);
    Key(VK_INSERT);
    EXPECT_TRUE(model.GetOverStrike());
    // X, Y and Z overwrite "bcd"; W finds no character left on the line and is appended.
    Type("XYZW");
    EXPECT_EQ(Text(), "aXYZW");
    Command(ID_EDIT_UNDO);  // the overwriting word is one step
    EXPECT_EQ(Text(), "abcd");
}

TEST_F(Controller, ShiftArrowsSelectAndTypingReplaces)
{
    model.SetEditText("alpha beta\r\ngamma");
    ctl->MoveCaret(0, 6);
    // Shift stays down over both moves, so the anchor remains at (0, 6). End goes to column 10,
    // and Down stops at column 5, where "gamma" ends.
    Key(VK_SHIFT);
    Key(VK_END);
    Key(VK_DOWN);
    KeyUp(VK_SHIFT);
    SECEditLineColPair pair;
    ASSERT_TRUE(ctl->GetSelection(pair));
    EXPECT_EQ(pair.start, SECEditLineCol(0, 6));
    EXPECT_EQ(pair.end, SECEditLineCol(1, 5));
    EXPECT_EQ(ctl->GetSelText(), "beta\r\ngamma");
    Type("B");
    EXPECT_EQ(Text(), "alpha B");
    EXPECT_FALSE(ctl->GetSelection(pair));
}

TEST_F(Controller, SelectionEndsInTextOrderOrAnchorFirst)
{
    model.SetEditText("one\r\ntwo\r\nthree");
    // The first position is the anchor and the second the caret, so this selection runs backwards.
    // GetSelection with FALSE puts the pair in text order; with TRUE it keeps the anchor first.
    ctl->SetSelection({{2, 3}, {0, 1}});
    SECEditLineColPair pair;
    ASSERT_TRUE(ctl->GetSelection(pair, FALSE));
    EXPECT_EQ(pair.start, SECEditLineCol(0, 1));
    ctl->GetSelection(pair, TRUE);
    EXPECT_EQ(pair.start, SECEditLineCol(2, 3));
    EXPECT_EQ(ctl->GetCaret(), SECEditLineCol(0, 1));
    // Both line numbers are included, and the selection ends with the text of the last one.
    ctl->SelectLineRange(1, 2);
    EXPECT_EQ(ctl->GetSelText(), "two\r\nthree");
    // (9, 9) becomes the end of the text and (-4, 0) its start, so everything is selected.
    ctl->SetSelection({{9, 9}, {-4, 0}});  // clamped
    EXPECT_EQ(ctl->GetSelText(), Text());
    ctl->ClearSelection();
    EXPECT_FALSE(ctl->GetSelection(pair));
}

// Ctrl+F2 toggles a bookmark on the caret's line; F2 and Shift+F2 go to the
// next and previous one, wrapping, and select nothing.
TEST_F(Controller, BookmarksToggleAndLeadTheCaret)
{
    model.SetEditText("a\r\nb\r\nc\r\nd\r\ne");
    // Control is released after each toggle, because the F2 presses further down must arrive
    // without it.
    auto toggleAt = [&](int line) {
        ctl->MoveCaret(line, 1);
        Key(VK_CONTROL);
        Key(VK_F2);
        KeyUp(VK_CONTROL);
    };
    toggleAt(1);
    toggleAt(3);
    toggleAt(4);
    toggleAt(4);
    EXPECT_EQ(model.GetItemData(1), SECEDIT_BOOKMARK);
    EXPECT_EQ(model.GetItemData(4), 0u) << "the second toggle cleared it";

    ctl->MoveCaret(0, 0);
    const struct {
        bool shift;
        int line;
    } steps[] = {{false, 1}, {false, 3}, {false, 1}, {true, 3}, {true, 1}};
    for (const auto& step : steps) {
        if (step.shift)
            Key(VK_SHIFT);
        Key(VK_F2);
        if (step.shift)
            KeyUp(VK_SHIFT);
        EXPECT_EQ(ctl->GetCaret(), SECEditLineCol(step.line, 0));
        SECEditLineColPair pair;
        EXPECT_FALSE(ctl->GetSelection(pair));
    }
}

TEST_F(Controller, KeysMoveTheCaret)
{
    model.SetEditText("  ab\r\nc\r\nlonger line");
    struct Step { UINT key; SECEditLineCol caret; } steps[] = {
        {VK_END, {0, 4}}, {VK_DOWN, {1, 1}}, {VK_DOWN, {2, 4}},   // the goal column survives a short line
        {VK_HOME, {2, 0}}, {VK_UP, {1, 0}}, {VK_UP, {0, 0}},
        {VK_HOME, {0, 2}}, {VK_LEFT, {0, 1}}, {VK_RIGHT, {0, 2}}, {VK_NEXT, {2, 2}},
        {VK_PRIOR, {0, 2}}, {VK_UP, {0, 2}},
    };
    for (const Step& step : steps) {
        Key(step.key);
        EXPECT_EQ(ctl->GetCaret(), step.caret) << "key " << step.key;
    }
}

TEST_F(Controller, DeleteJoinsLinesAndInsertIsOneStep)
{
    model.SetEditText("ab\r\ncd");
    ctl->MoveCaret(0, 2);
    // At the end of a line Delete removes the CR LF as a unit and joins the lines. Backspace at
    // the start of the text, below, has nothing to remove.
    Key(VK_DELETE);
    EXPECT_EQ(Text(), "abcd");
    ctl->MoveCaret(0, 0);
    Key(VK_BACK);
    EXPECT_EQ(Text(), "abcd");
    // The text becomes "abX", then "Ycd", with the caret behind the inserted Y at (1, 1). One Undo
    // removes both parts and the line break.
    ASSERT_TRUE(ctl->Insert(0, 2, "X\r\nY", -1, TRUE));
    EXPECT_EQ(ctl->GetCaret(), SECEditLineCol(1, 1));
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Text(), "abcd");
    EXPECT_TRUE(ctl->Insert(40, 99, "!"));  // clamped to the end
    EXPECT_EQ(Text(), "abcd!");
}

// Text from the user or another program gets CR LF line ends; the lone CRs
// and LFs the text holds already stay.
TEST_F(Controller, InsertedAndPastedLoneLineEndsBecomeCrLf)
{
    model.SetEditText("a\rb\nc");
    ASSERT_TRUE(ctl->Insert(0, 1, "\nX\r", -1, TRUE));
    EXPECT_EQ(Text(), "a\r\nX\r\n\rb\nc");
    EXPECT_EQ(ctl->GetCaret(), SECEditLineCol(2, 0));
    host.PutClipboard(CF_TEXT, "1\r2\n");
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(Text(), "a\r\nX\r\n1\r\n2\r\n\rb\nc");
}

TEST_F(Controller, ClipboardCopyCutAndPaste)
{
    model.SetEditText("copy me");
    ctl->SetSelection({{0, 0}, {0, 4}});
    Command(ID_EDIT_COPY);
    // The length of 5 takes in the terminating NUL, which has to be on the clipboard with the four
    // letters.
    EXPECT_EQ(host.ClipboardContent(CF_TEXT).value_or(""), std::string("copy", 5));
    // Copy leaves the selection in place, so Cut removes the same four letters.
    Command(ID_EDIT_CUT);
    EXPECT_EQ(Text(), " me");
    ctl->MoveCaret(0, 3);
    // The length of 10 carries the embedded NUL and the "junk" behind it. Paste must stop at the
    // NUL and insert just the line break and "new".
    host.PutClipboard(CF_TEXT, std::string("\r\nnew\0junk", 10));
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(Text(), " me\r\nnew");
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Text(), " me");
}

TEST_F(Controller, ReplacementBeyondTheLineLimitIsRefused)
{
    // The line is one character short of the limit. With nothing selected, "xy" would make it one
    // too long, so the replacement is refused with a message and the text is left alone.
    model.SetEditText(std::string(SECEDIT_MAX_LINE_LENGTH - 1, 'a'));
    ctl->MoveCaret(0, 5);
    EXPECT_FALSE(ctl->ReplaceSel("xy"));
    ASSERT_EQ(host.MessageBoxes().size(), 1u);
    EXPECT_EQ(host.MessageBoxes()[0].text,
              "Cannot replace text. Line would exceed " + std::to_string(SECEDIT_MAX_LINE_LENGTH) + " characters.");
    EXPECT_EQ(model.GetLineLength(0), SECEDIT_MAX_LINE_LENGTH - 1);
    // The line break leaves 6 characters on the first line and SECEDIT_MAX_LINE_LENGTH - 5 on the
    // second. The limit holds for each resulting line, not for the sum.
    EXPECT_TRUE(ctl->ReplaceSel("x\r\ny"));  // the line is split: both parts fit
    model.SetReadOnly(TRUE);
    EXPECT_FALSE(ctl->ReplaceSelection("z"));
    EXPECT_EQ(host.MessageBoxes().back().text, "Text is read-only. Cannot perform replace.");
}

TEST_F(Controller, MouseClickAndDragSelect)
{
    model.SetEditText("0123456789\r\nabcdefghij");
    const int gutter = ctl->GetGutterWidth();
    // The text has just two lines, so the gutter keeps room for two digits even when one would do.
    EXPECT_EQ(gutter, 4 * 8) << "two digits and a blank either side";
    MSG down = afx::MakeMouseMessage(&view, WM_LBUTTONDOWN, CPoint(gutter + 2 * 8 + 1, 1), MK_LBUTTON);
    AfxDeliverMessage(down);
    EXPECT_TRUE(ctl->IsSelecting());
    MSG move = afx::MakeMouseMessage(&view, WM_MOUSEMOVE, CPoint(gutter + 4 * 8 + 1, 17), MK_LBUTTON);
    AfxDeliverMessage(move);
    MSG up = afx::MakeMouseMessage(&view, WM_LBUTTONUP, CPoint(gutter + 4 * 8 + 1, 17));
    AfxDeliverMessage(up);
    EXPECT_FALSE(ctl->IsSelecting());
    EXPECT_EQ(ctl->GetSelText(), "23456789\r\nabcd");
}

// A click in the line-number gutter stands for the start of its line, so a
// drag from the gutter selects whole lines.
TEST_F(Controller, DragFromTheGutterSelectsFromTheLineStart)
{
    model.SetEditText("0123456789\r\nabcdefghij\r\nxyz");
    MSG down = afx::MakeMouseMessage(&view, WM_LBUTTONDOWN, CPoint(3, 17), MK_LBUTTON);
    AfxDeliverMessage(down);
    EXPECT_EQ(ctl->GetCaret(), SECEditLineCol(1, 0));
    MSG up = afx::MakeMouseMessage(&view, WM_LBUTTONUP, CPoint(3, 33));
    AfxDeliverMessage(up);
    EXPECT_EQ(ctl->GetSelText(), "abcdefghij\r\n");
    std::string hundred;
    // 99 line ends make 100 lines, the first count that needs a third digit: three digits and two
    // blanks are 5 cells.
    for (int i = 0; i < 99; ++i)
        hundred += "\r\n";
    model.SetEditText(hundred);
    EXPECT_EQ(ctl->GetGutterWidth(), 5 * 8) << "line 100 needs three digits";
}

TEST_F(Controller, LineColToPointExpandsTabsAndFollowsScrolling)
{
    model.SetEditText("\tx\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11");
    const int gutter = ctl->GetGutterWidth();
    // Column 1 is the position behind the tab, which is four cells wide here.
    EXPECT_EQ(ctl->LineColToPoint({0, 1}, nullptr), CPoint(gutter + 4 * 8, 0));
    ctl->MoveCaret(11, 0);
    EXPECT_EQ(ctl->GetTopLine(), 2);  // ten lines fit
    EXPECT_EQ(ctl->LineColToPoint({11, 0}, nullptr), CPoint(gutter, 9 * 16));
}

// A text that gets shorter under a view scrolled far down: bringing the
// caret back into view fills the window from the end of the text.
TEST_F(Controller, ScrollingUpToTheCaretFillsTheWindow)
{
    std::string lines;
    for (int i = 0; i < 40; ++i)
        lines += "line\r\n";
    model.SetEditText(lines);
    ctl->MoveCaret(39, 0);
    ASSERT_EQ(ctl->GetTopLine(), 30);  // ten lines fit
    model.SetEditText("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14");
    ctl->MoveCaret(13, 0);
    EXPECT_EQ(ctl->GetTopLine(), 4) << "lines 4 to 13 shown, not the last line alone";
    ctl->MoveCaret(0, 0);
    EXPECT_EQ(ctl->GetTopLine(), 0);
}

TEST_F(Controller, SetWindowTextKeepsTheModifiedState)
{
    model.SetEditText("saved");
    Type("!");
    ASSERT_TRUE(model.IsModified());
    std::string before;
    ctl->GetWindowText(before);
    // Swapping another text in and the old one back must not touch the modified flag, which the
    // typed "!" has set. The text is fetched first because the swap replaces it.
    ctl->SetWindowText("printing copy");
    EXPECT_TRUE(model.IsModified());
    ctl->SetWindowText(before.c_str());
    EXPECT_EQ(Text(), "!saved");
    EXPECT_TRUE(model.IsModified());
}

} // namespace

namespace {

// Whatever replaced or removed a selection, one Undo brings it back selected;
// Ctrl+Shift+Z redoes as Ctrl+Y does.
TEST_F(Controller, OneUndoRestoresAReplacedSelection)
{
    // Each entry replaces the selected "two" by another route and names the text that must result.
    // Removing the selection and inserting the new text have to count as one undo step.
    const struct {
        const char* name;
        std::function<void()> replace;
        const char* after;
    } cases[] = {
        {"typing a word", [this] { Type("new"); }, "one new three"},
        {"Return", [this] { Type("\r"); }, "one \r\n three"},
        {"Delete", [this] { Key(VK_DELETE); }, "one  three"},
        {"Paste",
         [this] {
             host.PutClipboard(CF_TEXT, "2");
             Command(ID_EDIT_PASTE);
         },
         "one 2 three"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading the text again gives each case the same start, whatever the one before left
        // behind.
        model.SetEditText("one two three");
        ctl->SetSelection({{0, 4}, {0, 7}});
        c.replace();
        EXPECT_EQ(Text(), c.after);
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(Text(), "one two three");
        // Undo has to restore the selection as well as the text.
        EXPECT_EQ(ctl->GetSelText(), "two");
        Key(VK_CONTROL);
        Key(VK_SHIFT);
        Key('Z');
        KeyUp(VK_SHIFT);
        KeyUp(VK_CONTROL);
        EXPECT_EQ(Text(), c.after);
    }
}

TEST_F(Controller, ShortcutsBecomeCommands)
{
    model.SetEditText("one two");
    Key(VK_CONTROL);
    Key('A');
    Key('C');
    KeyUp(VK_CONTROL);
    // The length of 8 is the seven letters of "one two" and the terminating NUL.
    EXPECT_EQ(host.ClipboardContent(CF_TEXT).value_or(""), std::string("one two", 8));
    Key(VK_END);
    // With no lines selected a tab is inserted as a character. Ctrl+V then adds "one two" behind
    // it, Ctrl+Z takes just that away, and Ctrl+Left goes from column 8 to the start of "two" at
    // 4.
    Type("\t");
    Key(VK_CONTROL);
    Key('V');
    Key('Z');
    Key(VK_LEFT);  // a word to the left
    KeyUp(VK_CONTROL);
    EXPECT_EQ(Text(), "one two\t");
    EXPECT_EQ(ctl->GetCaret(), SECEditLineCol(0, 4));
    Key(VK_SHIFT);
    Key(VK_DELETE);  // Shift+Delete cuts: nothing is selected
    KeyUp(VK_SHIFT);
    EXPECT_EQ(Text(), "one two\t");
}

} // namespace

namespace {

// Random keys, characters, clicks and commands: the caret and the selection
// always stay inside the text, the model's invariants hold, and undoing
// everything gives the text back.
TEST_F(Controller, RandomInputKeepsPositionsValidAndUndoesCompletely)
{
    const std::string original = "IF a THEN\r\n\tb := 1;\r\nEND_IF;\r\n\xa4q\xa4";
    model.SetEditText(original);
    // The fixed seed lets a build repeat the same run, so a step number from a failure message can
    // be reached again.
    std::mt19937 random(11);
    const UINT keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT,
                         VK_DELETE, VK_BACK, VK_SHIFT, VK_CONTROL, VK_INSERT};
    for (int step = 0; step < 3000; ++step) {
        // Of ten values, four press a key, one releases a modifier, three send a character, one
        // clicks and one undoes or redoes. Shift and Control can stay down over many steps.
        const int what = static_cast<int>(random() % 10);
        if (what < 4) {
            Key(keys[random() % std::size(keys)]);
        } else if (what < 5) {
            KeyUp(random() % 2 ? VK_SHIFT : VK_CONTROL);
        } else if (what < 8) {
            const unsigned char c = static_cast<unsigned char>(random() % 256);
            MSG msg = afx::MakeCharMessage(&view, c == 0x16 ? 'v' : c);  // no pastes of a random clipboard
            AfxDeliverMessage(msg);
        } else if (what < 9) {
            // x runs from -30 to 669 and y from -20 to 179, so some clicks fall outside the 640 x
            // 160 view. A button may also be released without having been pressed.
            MSG msg = afx::MakeMouseMessage(&view, random() % 2 ? WM_LBUTTONDOWN : WM_LBUTTONUP,
                                            CPoint(static_cast<int>(random() % 700) - 30, static_cast<int>(random() % 200) - 20),
                                            random() % 2 ? MK_LBUTTON : 0);
            AfxDeliverMessage(msg);
        } else {
            Command(random() % 2 ? ID_EDIT_UNDO : ID_EDIT_REDO);
        }
        const SECEditLineCol caret = ctl->GetCaret();
        ASSERT_TRUE(model.IsLineColValid(caret.nLine, caret.nCol)) << "step " << step;
        SECEditLineColPair selection;
        // The result isn't tested, because the pair must end at the caret even when nothing is
        // selected.
        ctl->GetSelection(selection, TRUE);
        ASSERT_TRUE(model.IsLineColValid(selection.start.nLine, selection.start.nCol)) << "step " << step;
        ASSERT_EQ(selection.end, caret) << "step " << step;
        ASSERT_EQ(model.CheckInvariants(), "") << "step " << step;
    }
    // The run may end with a modifier still held, so both are released before the undo loop.
    KeyUp(VK_SHIFT);
    KeyUp(VK_CONTROL);
    while (model.CanUndo())
        Command(ID_EDIT_UNDO);
    EXPECT_EQ(Text(), original);
    // Going back through every step must also bring the model back to its unmodified state.
    EXPECT_FALSE(model.IsModified());
}

} // namespace

namespace {

TEST_F(Controller, ReturnKeepsIndentAndTabIndentsSelectedLines)
{
    model.SetEditText("\tIF a AND");
    // The line has nine characters, so column 10 lies past its end; the Return still breaks after
    // "AND". The new line takes over the tab, and "b" follows it.
    ctl->MoveCaret(0, 10);
    Type("\r");
    Type("b");
    EXPECT_EQ(Text(), "\tIF a AND\r\n\tb");
    // The selection begins and ends inside its lines, but Tab indents both lines whole and does
    // not replace the selected text.
    ctl->SetSelection({{0, 3}, {1, 1}});
    Type("\t");
    EXPECT_EQ(Text(), "\t\tIF a AND\r\n\t\tb");
    Key(VK_SHIFT);
    // Each Shift+Tab takes one tab from each line, so two of them remove the added tab and the
    // original one.
    Type("\t");
    Type("\t");
    KeyUp(VK_SHIFT);
    EXPECT_EQ(Text(), "IF a AND\r\nb");
    EXPECT_EQ(ctl->GetSelText(), "IF a AND\r\nb");
    // Each indent or unindent is one undo step for all its lines. This takes back the second
    // Shift+Tab alone, which leaves one tab on each line.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Text(), "\tIF a AND\r\n\tb");
}

} // namespace
