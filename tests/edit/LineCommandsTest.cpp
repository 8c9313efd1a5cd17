// The line commands of the edit controller on plain text: each does its work
// on the selected lines (or the caret's line), through its keys, and one Undo
// takes it back.
#include "EditFixture.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/Clipboard.h"
#include "platform/afx/CmdUI.h"
#include "platform/edit/SECEditCommands.h"

#include <functional>
#include <optional>

namespace {

using LineCommands = EditFixture;

TEST_F(LineCommands, EachCommandChangesItsLinesAndOneUndoTakesItBack)
{
    // Whole lines get "//", put at the smallest indent of the selected lines: for indents 2 and 4
    // both marks go to column 2, and the blank line between them gets none. The marks come off
    // only if every selected line has one, with the blank behind them if there is one; in a mixed
    // block a marked line gets a second mark. A selection of part of a line is wrapped in (* and
    // *) instead.
    const struct {
        const char* name;
        const char* text;
        SECEditLineColPair selection;  // caret alone when both ends are equal
        UINT command;
        // Equal to text where the command has nothing to do, such as moving the top line up,
        // joining on the last line or changing case without a selection. Deleting the last line
        // also takes the line break before it, so "a\r\nb" becomes "a" with no empty line left
        // over.
        const char* after;
    } cases[] = {
        {"comment lines", "a\r\n  b\r\nc", {{0, 0}, {2, 0}}, ID_EDIT_TOGGLE_COMMENT, "// a\r\n//   b\r\nc"},
        {"comment at the common indent", "  a\r\n\r\n    b", {{0, 0}, {2, 5}}, ID_EDIT_TOGGLE_COMMENT,
         "  // a\r\n\r\n  //   b"},
        {"uncomment", "// a\r\n  //b\r\nc", {{0, 0}, {1, 1}}, ID_EDIT_TOGGLE_COMMENT, "a\r\n  b\r\nc"},
        {"comment a mixed block", "// a\r\nb", {{0, 0}, {1, 1}}, ID_EDIT_TOGGLE_COMMENT, "// // a\r\n// b"},
        {"comment in a line", "x := 1; y := 2;", {{0, 8}, {0, 15}}, ID_EDIT_TOGGLE_COMMENT, "x := 1; (*y := 2;*)"},
        {"uncomment in a line", "x := 1; (*y*)", {{0, 8}, {0, 13}}, ID_EDIT_TOGGLE_COMMENT, "x := 1; y"},
        {"delete a line", "a\r\nb\r\nc", {{1, 1}, {1, 1}}, ID_EDIT_DELETE_LINE, "a\r\nc"},
        {"delete the last line", "a\r\nb", {{1, 0}, {1, 0}}, ID_EDIT_DELETE_LINE, "a"},
        {"delete selected lines", "a\r\nb\r\nc\r\nd", {{1, 0}, {3, 0}}, ID_EDIT_DELETE_LINE, "a\r\nd"},
        {"move down", "a\r\nb\r\nc", {{0, 0}, {0, 0}}, ID_EDIT_MOVE_LINES_DOWN, "b\r\na\r\nc"},
        {"move two up", "a\r\nb\r\nc", {{1, 0}, {2, 1}}, ID_EDIT_MOVE_LINES_UP, "b\r\nc\r\na"},
        {"move up at the top", "a\r\nb", {{0, 0}, {0, 0}}, ID_EDIT_MOVE_LINES_UP, "a\r\nb"},
        {"move down at the bottom", "a\r\nb", {{1, 0}, {1, 0}}, ID_EDIT_MOVE_LINES_DOWN, "a\r\nb"},
        {"duplicate", "a\r\nb\r\nc", {{1, 0}, {1, 0}}, ID_EDIT_DUPLICATE_LINES, "a\r\nb\r\nb\r\nc"},
        {"duplicate two", "a\r\nb", {{0, 0}, {1, 1}}, ID_EDIT_DUPLICATE_LINES, "a\r\nb\r\na\r\nb"},
        {"join with the next", "IF a  \r\n    THEN\r\nc", {{0, 0}, {0, 0}}, ID_EDIT_JOIN_LINES, "IF a THEN\r\nc"},
        {"join selected lines", "a\r\n b\r\n c\r\nd", {{0, 0}, {2, 1}}, ID_EDIT_JOIN_LINES, "a b c\r\nd"},
        {"join at the last line", "a\r\nb", {{1, 0}, {1, 0}}, ID_EDIT_JOIN_LINES, "a\r\nb"},
        {"upper case", "x := abc;", {{0, 5}, {0, 8}}, ID_EDIT_UPPER_CASE, "x := ABC;"},
        {"lower case", "IF X THEN", {{0, 0}, {0, 9}}, ID_EDIT_LOWER_CASE, "if x then"},
        {"case without a selection", "abc", {{0, 1}, {0, 1}}, ID_EDIT_UPPER_CASE, "abc"},
        {"delete the word before", "alpha beta", {{0, 10}, {0, 10}}, ID_EDIT_DELETE_WORD_LEFT, "alpha "},
        {"delete the word after", "alpha beta", {{0, 0}, {0, 0}}, ID_EDIT_DELETE_WORD_RIGHT, "beta"},
        {"delete word at a line start", "a\r\nb", {{1, 0}, {1, 0}}, ID_EDIT_DELETE_WORD_LEFT, "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model.SetEditText(c.text);
        // The table gives a bare caret as a selection with equal ends; it is set as a caret, so
        // the command has to fall back on the caret's line or word.
        if (c.selection.start == c.selection.end)
            ctl->MoveCaret(c.selection.start.nLine, c.selection.start.nCol);
        else
            ctl->SetSelection(c.selection);
        Command(c.command);
        EXPECT_EQ(Text(), c.after);
        // Undo is sent only where there is a change to take back. One side is made a std::string
        // so that the characters are compared and not the two pointers.
        if (std::string(c.after) != c.text) {
            Command(ID_EDIT_UNDO);
            EXPECT_EQ(Text(), c.text);
        }
    }
}

// The keys of the commands run them; Alt comes with the key as a system key.
TEST_F(LineCommands, KeysRunTheCommands)
{
    // Sends the key as the given message while the held keys are down. Alt is not among the held
    // keys: passing WM_SYSKEYDOWN is what makes a key an Alt chord.
    const auto chord = [this](std::initializer_list<UINT> held, UINT key, UINT message = WM_KEYDOWN) {
        for (UINT k : held)
            Key(k);
        MSG msg = afx::MakeKeyMessage(&view, message, key);
        AfxDeliverMessage(msg);
        for (UINT k : held)
            KeyUp(k);
    };
    model.SetEditText("a\r\nb");
    chord({VK_CONTROL}, VK_OEM_2);
    EXPECT_EQ(Text(), "// a\r\nb");
    chord({VK_CONTROL}, VK_DIVIDE);
    EXPECT_EQ(Text(), "a\r\nb");
    chord({}, VK_DOWN, WM_SYSKEYDOWN);
    EXPECT_EQ(Text(), "b\r\na");
    chord({VK_CONTROL, VK_SHIFT}, 'D');
    EXPECT_EQ(Text(), "b\r\na\r\na");
    chord({VK_CONTROL, VK_SHIFT}, 'K');
    EXPECT_EQ(Text(), "b\r\na");
    ctl->MoveCaret(0, 0);
    chord({VK_CONTROL}, 'J');
    EXPECT_EQ(Text(), "b a");
    // Only "a" goes, which needs the caret behind it: the join leaves it at the end of the text it
    // pulled up.
    chord({VK_CONTROL}, VK_BACK);
    EXPECT_EQ(Text(), "b ");
    const int size = ctl->GetShownPointSize();
    // The plus key of the main block and the one of the number pad each add one point, minus takes
    // one off, and 0 returns to the size at the start.
    chord({VK_CONTROL}, VK_OEM_PLUS);
    chord({VK_CONTROL}, VK_ADD);
    EXPECT_EQ(ctl->GetShownPointSize(), size + 2);
    chord({VK_CONTROL}, VK_OEM_MINUS);
    EXPECT_EQ(ctl->GetShownPointSize(), size + 1);
    chord({VK_CONTROL}, '0');
    EXPECT_EQ(ctl->GetShownPointSize(), size);
    EXPECT_EQ(Text(), "b ") << "the zoom keys type nothing";
}

// Shift+Tab outdents the caret's line without a selection too.
TEST_F(LineCommands, ShiftTabOutdentsTheCaretsLine)
{
    // Only the caret's line may change, so the first line has an indent of its own that must stay.
    // Shift has to be held while the tab character arrives, or the tab would be typed as text.
    model.SetEditText("\tIF a THEN\r\n    b");
    ctl->MoveCaret(1, 4);
    Key(VK_SHIFT);
    Type("\t");
    KeyUp(VK_SHIFT);
    EXPECT_EQ(Text(), "\tIF a THEN\r\nb");
}

} // namespace

namespace {

using Finding = EditFixture;

// The ends are taken as given, with no sorting, so the earlier position must come first.
SECEditLineColPair Pair(int l1, int c1, int l2, int c2) { return {{l1, c1}, {l2, c2}}; }

// Turns a selection into text such as "1,9 1,13", so that a failed comparison prints both
// positions in readable form.
std::string Show(const SECEditLineColPair& p)
{
    return std::to_string(p.start.nLine) + "," + std::to_string(p.start.nCol) + " " + std::to_string(p.end.nLine) +
           "," + std::to_string(p.end.nCol);
}

// F3 and Shift+F3 repeat the last search either way, Ctrl+F3 searches the
// word at the caret, Ctrl+Shift+\ goes to the partner of a bracket or keyword.
TEST_F(Finding, TheCommandsFindWithoutTheDialog)
{
    model.SetLanguage("ST");
    model.SetEditText("Tank := 1;\r\nValve := Tank;\r\nTank := (a + (b));\r\nIF a THEN\r\n  b;\r\nEND_IF;");
    SECEditLineColPair selection;
    // Reads the selection afresh on each call, so it must be called after the command it checks.
    const auto selected = [&] {
        ctl->GetSelection(selection);
        return Show(selection);
    };
    ctl->MoveCaret(0, 2);
    Command(ID_EDIT_FIND_WORD);
    EXPECT_EQ(selected(), Show(Pair(1, 9, 1, 13)));
    Command(ID_EDIT_FIND_NEXT);
    EXPECT_EQ(selected(), Show(Pair(2, 0, 2, 4)));
    Command(ID_EDIT_FIND_PREVIOUS);
    EXPECT_EQ(selected(), Show(Pair(1, 9, 1, 13)));
    Key(VK_F3);
    EXPECT_EQ(selected(), Show(Pair(2, 0, 2, 4))) << "F3 is Find Next";

    // In "Tank := (a + (b));" the outer brackets are at columns 8 and 16 and the inner ones at 13
    // and 15, so a search that ignored nesting would go from 8 to 15. From {3, 1} the caret is
    // inside the word IF, which counts as being on it, and the jump goes to the first letter of
    // the partner.
    const struct {
        SECEditLineCol from;
        SECEditLineCol to;
    } pairs[] = {{{2, 8}, {2, 16}}, {{2, 16}, {2, 8}}, {{2, 13}, {2, 15}}, {{3, 1}, {5, 0}}, {{5, 0}, {3, 0}}};
    for (const auto& p : pairs) {
        ctl->MoveCaret(p.from.nLine, p.from.nCol);
        Key(VK_CONTROL);
        Key(VK_SHIFT);
        Key(VK_OEM_5);
        KeyUp(VK_SHIFT);
        KeyUp(VK_CONTROL);
        EXPECT_EQ(ctl->GetCaret(), p.to) << p.from.nLine << "," << p.from.nCol;
    }
}

// Find starts with the selection within a line, else the word at the caret.
TEST_F(Finding, FindStartsWithTheWordAtTheCaret)
{
    model.SetEditText("alpha beta\r\ngamma");
    // Column 7 is inside "beta", which starts at column 6; the whole word is returned, not just
    // the part behind the caret.
    ctl->MoveCaret(0, 7);
    EXPECT_EQ(ctl->FindTextAtCaret(), "beta");
    ctl->SetSelection(Pair(0, 1, 0, 4));
    EXPECT_EQ(ctl->FindTextAtCaret(), "lph");
    ctl->SetSelection(Pair(0, 1, 1, 2));
    EXPECT_EQ(ctl->FindTextAtCaret(), "") << "a selection of lines is no search text";
}

} // namespace

namespace {

using Selecting = EditFixture;

// Alt+Shift+arrows make a column selection; typing, Delete and Backspace act
// on every line of it as one undo step; a line too short is padded for
// typing and left alone for deleting.
TEST_F(Selecting, ColumnSelectionEditsEveryLine)
{
    // Shift is really held, while Alt is present only in the message being a system key. Shift is
    // released between two calls, and the second call must go on extending the same rectangle.
    const auto altShift = [this](UINT key, int times) {
        Key(VK_SHIFT);
        for (int i = 0; i < times; ++i) {
            MSG msg = afx::MakeKeyMessage(&view, WM_SYSKEYDOWN, key);
            AfxDeliverMessage(msg);
        }
        KeyUp(VK_SHIFT);
    };
    const char* text = "VAR\r\n  a : INT;\r\n  bb : INT;\r\n  c\r\nEND_VAR";
    model.SetEditText(text);
    ctl->MoveCaret(1, 2);
    altShift(VK_DOWN, 2);
    altShift(VK_RIGHT, 1);
    ASSERT_TRUE(ctl->IsColumnSelecting());
    EXPECT_EQ(ctl->GetSelText(), "a\r\nb\r\nc");
    // The "x" replaces the selected character on each line. What remains is a column without width
    // behind it, where "_" is inserted on all three lines and where Backspace and Delete then
    // work.
    Type("x_");
    EXPECT_EQ(Text(), "VAR\r\n  x_ : INT;\r\n  x_b : INT;\r\n  x_\r\nEND_VAR");
    Key(VK_BACK);
    EXPECT_EQ(Text(), "VAR\r\n  x : INT;\r\n  xb : INT;\r\n  x\r\nEND_VAR");
    Key(VK_DELETE);
    EXPECT_EQ(Text(), "VAR\r\n  x: INT;\r\n  x : INT;\r\n  x\r\nEND_VAR") << "the short line keeps its end";
    for (int step = 0; step < 4; ++step)  // two typed characters, Backspace, Delete
        Command(ID_EDIT_UNDO);
    EXPECT_EQ(Text(), text) << "each column edit is one undo step";

    ctl->MoveCaret(1, 6);
    altShift(VK_DOWN, 2);
    Type("#");
    EXPECT_EQ(Text(), "VAR\r\n  a : #INT;\r\n  bb :# INT;\r\n  c   #\r\nEND_VAR");
    Key(VK_LEFT);
    EXPECT_FALSE(ctl->IsColumnSelecting()) << "moving the caret ends it";
}

// A triple click selects the line; Alt+drag makes a column selection.
TEST_F(Selecting, TripleClickSelectsTheLineAndAltDragAColumn)
{
    model.SetEditText("alpha beta\r\ngamma delta\r\nx");
    // All clicks of the first part use this one point, in the middle of "beta". A press there
    // right after the double click counts as the third click and widens the selection from the
    // word to the line, with its line end.
    const CPoint word = ctl->LineColToPoint({0, 7}, nullptr);
    MSG dbl = afx::MakeMouseMessage(&view, WM_LBUTTONDBLCLK, word, MK_LBUTTON);
    AfxDeliverMessage(dbl);
    EXPECT_EQ(ctl->GetSelText(), "beta");
    MSG third = afx::MakeMouseMessage(&view, WM_LBUTTONDOWN, word, MK_LBUTTON);
    AfxDeliverMessage(third);
    MSG up = afx::MakeMouseMessage(&view, WM_LBUTTONUP, word);
    AfxDeliverMessage(up);
    EXPECT_EQ(ctl->GetSelText(), "alpha beta\r\n");

    MSG down = afx::MakeMouseMessage(&view, WM_LBUTTONDOWN, ctl->LineColToPoint({0, 1}, nullptr), MK_LBUTTON | MK_ALT);
    AfxDeliverMessage(down);
    MSG move = afx::MakeMouseMessage(&view, WM_MOUSEMOVE, ctl->LineColToPoint({1, 4}, nullptr), MK_LBUTTON | MK_ALT);
    AfxDeliverMessage(move);
    MSG release = afx::MakeMouseMessage(&view, WM_LBUTTONUP, ctl->LineColToPoint({1, 4}, nullptr), MK_ALT);
    AfxDeliverMessage(release);
    EXPECT_TRUE(ctl->IsColumnSelecting());
    EXPECT_EQ(ctl->GetSelText(), "lph\r\namm");
}

} // namespace

namespace {

using Indenting = EditFixture;

// Return after a line that opens a block indents one step deeper; a word that
// closes the block steps back out as it is typed; text objects keep neither.
TEST_F(Indenting, BlocksIndentAsTheyAreTyped)
{
    // In the typed text "\r" stands for the Return key, while the model stores CR LF. The deeper
    // step follows the indent in use: four blanks from column 0, but a second tab under a line
    // that starts with one. ELSE steps out and lets the next line step in again. END_IF without an
    // open block stays where it is.
    const struct {
        const char* typed;
        const char* text;
    } cases[] = {
        {"IF a THEN\rb := 1;\rEND_IF;", "IF a THEN\r\n    b := 1;\r\nEND_IF;"},
        {"\tFOR i := 1 TO 3 DO\rx();\rEND_FOR", "\tFOR i := 1 TO 3 DO\r\n\t\tx();\r\n\tEND_FOR"},
        {"VAR\ra : INT;\rEND_VAR", "VAR\r\n    a : INT;\r\nEND_VAR"},
        {"IF a THEN\rb;\rELSE\rc;\rEND_IF", "IF a THEN\r\n    b;\r\nELSE\r\n    c;\r\nEND_IF"},
        {"CASE m OF\r1: x();\rEND_CASE", "CASE m OF\r\n    1: x();\r\nEND_CASE"},
        {"x := 1;\rEND_IF", "x := 1;\r\nEND_IF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Starting from an empty text means that no indent or open block of the case before can
        // affect this one.
        model.SetEditText("");
        Type(c.typed);
        EXPECT_EQ(Text(), c.text);
    }
}

} // namespace

namespace {

// Insert switches overwriting on and off; the status pane says OVR meanwhile.
TEST_F(EditFixture, TheOverwritePaneFollowsInsert)
{
    // Asks the controller as the frame does for its status panes: a fresh CCmdUI goes in with the
    // update code, and the text the handler left in it is the pane's text.
    const auto pane = [this] {
        CCmdUI state(ID_INDICATOR_OVR);
        ctl->OnCmdMsg(ID_INDICATOR_OVR, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state.m_strText;
    };
    model.SetEditText("abc");
    EXPECT_EQ(pane(), "");
    Key(VK_INSERT);
    EXPECT_EQ(pane(), "OVR");
    // With overwriting on, "X" takes the place of "a"; inserting would have given "Xabc".
    Type("X");
    EXPECT_EQ(Text(), "Xbc");
    Key(VK_INSERT);
    EXPECT_EQ(pane(), "");
}

} // namespace

namespace {

using ColumnClipboard = EditFixture;

// A column selection from (line, column) to (line, column), screen columns.
struct Rect {
    int line1, col1, line2, col2;
};

// The caret position counts only when pastedOver is empty; the cases with a column to paste over
// give {0, 0} as a filler.
struct ColumnPasteCase {
    const char* name;
    Rect copied;                      // copied as a rectangle
    std::optional<Rect> pastedOver;   // a column selection to paste over, else the caret
    SECEditLineCol caret;
    const char* after;
};

TEST_F(ColumnClipboard, CutAndPasteOfARectangleActOnEveryLineOfIt)
{
    const std::string text = "a1 x\r\nb2 y\r\nc3 z";
    // Moving the caret first ends an earlier column selection and sets the fixed corner; the
    // extension then stretches the rectangle to the other corner.
    const auto selectColumn = [this](const Rect& r) {
        ctl->MoveCaret(r.line1, r.col1);
        ctl->ExtendColumnSelection({r.line2, r.col2});
    };
    // Cut takes the rectangle; one Undo brings it back.
    model.SetEditText(text);
    selectColumn({0, 0, 2, 2});
    Command(ID_EDIT_CUT);
    EXPECT_EQ(Text(), " x\r\n y\r\n z");
    // The three lines and two line breaks make 10 characters. The length of 11 includes the
    // closing zero, which is part of the clipboard's CF_TEXT data. Without any content value_or
    // gives an empty string, so the check fails instead of throwing.
    EXPECT_EQ(host.ClipboardContent(CF_TEXT).value_or(""), std::string("a1\r\nb2\r\nc3", 11));
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Text(), text);

    // A rectangle goes in line by line at one column. A single copied line is repeated: "b2" lands
    // on all three lines of a column without width. A rectangle of three lines pasted on the last
    // line has only one line to go to, so it goes in as ordinary text, and "c3" ends up in front
    // of "c3 z".
    const ColumnPasteCase cases[] = {
        {"at the caret, down its lines", {0, 0, 2, 2}, std::nullopt, {0, 4}, "a1 xa1\r\nb2 yb2\r\nc3 zc3"},
        {"short lines padded with blanks", {0, 3, 1, 4}, std::nullopt, {2, 4}, "a1 x\r\nb2 y\r\nc3 zx\r\n    y"},
        {"over a column of as many lines", {0, 0, 2, 2}, Rect{0, 3, 2, 4}, {0, 0}, "a1 a1\r\nb2 b2\r\nc3 c3"},
        {"one line on every line of the column", {1, 0, 1, 2}, Rect{0, 0, 2, 0}, {0, 0}, "b2a1 x\r\nb2b2 y\r\nb2c3 z"},
        {"past the text's end: pasted as text", {0, 0, 2, 2}, std::nullopt, {2, 0}, "a1 x\r\nb2 y\r\na1\r\nb2\r\nc3c3 z"},
    };
    for (const ColumnPasteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The added line break gives this case an empty fourth line for the "y", padded with four
        // blanks to reach column 4. Without it the paste would run past the end of the text and
        // turn into the last case.
        model.SetEditText(c.name == std::string("short lines padded with blanks") ? text + "\r\n" : text);
        selectColumn(c.copied);
        Command(ID_EDIT_COPY);
        if (c.pastedOver)
            selectColumn(*c.pastedOver);
        else
            ctl->MoveCaret(c.caret.nLine, c.caret.nCol);
        Command(ID_EDIT_PASTE);
        EXPECT_EQ(Text(), c.after);
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(Text(), c.name == std::string("short lines padded with blanks") ? text + "\r\n" : text);
    }
    // Text copied as usual goes in as usual, and ends the column selection.
    model.SetEditText(text);
    ctl->SetSelection({{0, 0}, {1, 0}});
    Command(ID_EDIT_COPY);
    selectColumn({1, 0, 2, 0});
    Command(ID_EDIT_PASTE);
    EXPECT_FALSE(ctl->IsColumnSelecting());
    EXPECT_EQ(Text(), "a1 x\r\nb2 y\r\na1 x\r\nc3 z");
}

} // namespace
