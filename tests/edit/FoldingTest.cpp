// Folding in one view: which block a fold takes, what the view then shows
// and where the caret, the keys, the mouse and the scroll bar go, how folds
// follow edits, and that the text never changes.
#include "EditFixture.h"

#include "platform/afx/RecordingSurface.h"
#include "platform/edit/SECEditCommands.h"

#include <optional>
#include <vector>

namespace {

using Folding = EditFixture;

// Lines joined with CR LF.
std::string Lines(std::initializer_list<const char*> lines)
{
    std::string text;
    // The line break goes before a line and only once text holds something, so the first line must
    // not be empty, and the result has no break after its last line.
    for (const char* line : lines)
        text.append(text.empty() ? "" : "\r\n").append(line);
    return text;
}

struct FoldCase {
    const char* name;
    std::string text;
    int line;                          // the line the fold is asked at
    std::optional<secedit::Fold> fold;  // what is folded, or nothing
};

// One caret position and one fold command per case, compared with the complete list of folds, so a
// second fold made by mistake fails the case too.
TEST_F(Folding, EachBlockKindFoldsBetweenItsEnds)
{
    const std::string program = Lines({
        "VAR",                        // 0
        "  a : INT;",                 // 1
        "  b : BOOL;",                // 2
        "END_VAR",                    // 3
        "IF a > 1 THEN",              // 4
        "  FOR i := 1 TO 3 DO",       // 5
        "    b := TRUE;",             // 6
        "  END_FOR;",                 // 7
        "ELSE",                       // 8
        "  b := FALSE;",              // 9
        "END_IF;",                    // 10
        "(* a comment",               // 11
        "   over lines",              // 12
        "*)",                         // 13
        "IF b THEN a := 0;",          // 14
        "END_IF;",                    // 15
        "IF b THEN a := 1; END_IF;",  // 16
        "IF a THEN",                  // 17
        "  a := 2;",                  // 18
    });
    const std::string seq = Lines({
        "INITIAL_STEP S1:",                // 0
        "  ACTION A1:",                    // 1
        "    x := 1;",                     // 2
        "  END_ACTION",                    // 3
        "END_STEP",                        // 4
        "TRANSITION FROM S1 TO S2",        // 5
        "  := x > 0",                      // 6
        "END_TRANSITION",                  // 7
        "CASE n OF",                       // 8
        "  1: WHILE c DO c := c - 1;",     // 9
        "     END_WHILE;",                 // 10
        "  2: REPEAT c := c + 1;",         // 11
        "     UNTIL c > 9 END_REPEAT;",    // 12
        "END_CASE;",                       // 13
    });
    const FoldCase cases[] = {
        {"a VAR section", program, 0, secedit::Fold{0, 2}},
        {"IF with its ELSE branch", program, 4, secedit::Fold{4, 9}},
        {"a FOR inside it", program, 5, secedit::Fold{5, 6}},
        {"a line inside FOR folds the FOR", program, 6, secedit::Fold{5, 6}},
        {"ELSE folds the IF around it", program, 8, secedit::Fold{4, 9}},
        {"the closing line folds its block", program, 10, secedit::Fold{4, 9}},
        {"a comment over lines", program, 11, secedit::Fold{11, 12}},
        {"a line inside the comment", program, 12, secedit::Fold{11, 12}},
        {"a block of two lines hides nothing", program, 14, std::nullopt},
        {"a block closed on its line", program, 16, std::nullopt},
        {"an IF never closed", program, 17, std::nullopt},
        {"the closing line of a block of two lines", program, 15, std::nullopt},
        {"INITIAL_STEP", seq, 0, secedit::Fold{0, 3}},
        {"ACTION inside the step", seq, 1, secedit::Fold{1, 2}},
        {"TRANSITION", seq, 5, secedit::Fold{5, 6}},
        {"CASE", seq, 8, secedit::Fold{8, 12}},
        {"a WHILE closed a line below hides nothing: CASE folds", seq, 9, secedit::Fold{8, 12}},
    };
    for (const FoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting the whole text drops the folds of the case before, so each case starts with
        // none.
        model.SetEditText(c.text);
        ctl->MoveCaret(c.line, 0);
        Command(ID_VIEW_FOLD);
        const std::vector<secedit::Fold> expected = c.fold ? std::vector{*c.fold} : std::vector<secedit::Fold>{};
        EXPECT_EQ(ctl->GetFolds().All(), expected);
        EXPECT_EQ(Text(), c.text) << "folding never changes the text";
    }
}

// The 12-line text the view tests fold: an IF on lines 2 to 9.
std::string TwelveLines()
{
    return Lines({"x := 0;", "y := 1;", "IF x THEN", "  a := 1;", "  b := 2;", "  c := 3;", "  d := 4;", "  e := 5;",
                  "  f := 6;", "END_IF;", "z := 2;", "w := 3;"});
}

// Picks the line numbers out of the recorded drawing: text that starts left of the gutter's edge
// and begins with a digit. Code text starts further right, and other marks in the gutter fail the
// digit test, which also keeps std::stoi from throwing on them.
std::vector<int> NumbersDrawn(afx::RecordingSurface& surface, int gutter)
{
    std::vector<int> numbers;
    for (const afx::DrawCall& call : surface.Calls())
        if (call.kind == afx::DrawCall::Kind::Text && call.rect.left < gutter && !call.text.empty() &&
            call.text[0] >= '0' && call.text[0] <= '9')
            numbers.push_back(std::stoi(call.text));
    return numbers;
}

TEST_F(Folding, TheViewShowsTheRowsLeftAndTheCaretSkipsTheHiddenLines)
{
    model.SetEditText(TwelveLines());
    ctl->MoveCaret(5, 3);
    Command(ID_VIEW_FOLD);
    EXPECT_EQ(ctl->GetCaret(), SECEditLineCol(2, 3)) << "a hidden caret goes to the block's first line";
    afx::RecordingSurface surface;
    view.Draw(&surface);
    // The view is 10 rows high: lines 1-3, then 10 and on (numbered from 1).
    EXPECT_EQ(NumbersDrawn(surface, ctl->GetGutterWidth()), (std::vector<int>{1, 2, 3, 10, 11, 12}));
    bool marked = false;
    for (const afx::DrawCall& call : surface.Calls())
        marked = marked || call.text == " ... ";
    EXPECT_TRUE(marked) << "the folded line shows that lines are hidden";
    // Twelve lines less the six hidden ones, 3 to 8.
    EXPECT_EQ(ctl->GetRowCount(), 6);
    EXPECT_EQ(ctl->PointToLineCol(CPoint(ctl->GetGutterWidth(), 3 * 16 + 1), nullptr).nLine, 9);
    EXPECT_EQ(ctl->LineColToPoint({10, 0}, nullptr).y, 4 * 16);
    Key(VK_DOWN);
    EXPECT_EQ(ctl->GetCaretLine(), 9);
    Key(VK_UP);
    EXPECT_EQ(ctl->GetCaretLine(), 2);
    ctl->MoveCaret(9, 0);
    Key(VK_LEFT);
    EXPECT_EQ(ctl->GetCaret(), SECEditLineCol(2, 9)) << "left from a line start goes to the end of the shown line";
    Key(VK_RIGHT);
    EXPECT_EQ(ctl->GetCaret(), SECEditLineCol(9, 0));
    // A caret put on a hidden line opens the fold.
    ctl->MoveCaret(6, 0);
    EXPECT_TRUE(ctl->GetFolds().Empty());
    EXPECT_EQ(Text(), TwelveLines());
}

TEST_F(Folding, KeysTheGutterAndTheMenuFoldAndUnfold)
{
    model.SetEditText(TwelveLines());
    // The modifiers go down before the key and up after it, so none stays held for the key or
    // click that follows.
    const auto chord = [this](UINT key) {
        Key(VK_CONTROL);
        Key(VK_SHIFT);
        Key(key);
        KeyUp(VK_SHIFT);
        KeyUp(VK_CONTROL);
    };
    ctl->MoveCaret(2, 0);
    chord(VK_OEM_4);
    EXPECT_EQ(ctl->GetFolds().All(), (std::vector<secedit::Fold>{{2, 8}}));
    chord(VK_OEM_6);
    EXPECT_TRUE(ctl->GetFolds().Empty());
    // A click on the gutter's first cell of line 2 folds, a second unfolds;
    // the same click on a line that opens nothing moves the caret there.
    const auto click = [this](int row) {
        // The point lies 2 units from the left edge and 4 below the top of the row. The argument
        // is a row, which equals the line number only while nothing above it is folded. That holds
        // for both clicks on row 2, since a folded block keeps its first line in place.
        for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP}) {
            MSG msg = afx::MakeMouseMessage(&view, message, CPoint(2, row * 16 + 4),
                                            message == WM_LBUTTONDOWN ? MK_LBUTTON : 0);
            AfxDeliverMessage(msg);
        }
    };
    ctl->MoveCaret(0, 0);
    click(2);
    EXPECT_EQ(ctl->GetFolds().All(), (std::vector<secedit::Fold>{{2, 8}}));
    click(2);
    EXPECT_TRUE(ctl->GetFolds().Empty());
    click(4);
    EXPECT_TRUE(ctl->GetFolds().Empty());
    EXPECT_EQ(ctl->GetCaretLine(), 4);
    // Fold twice from inside: the inner block, then the one around it.
    model.SetEditText(Lines({"IF a THEN", "  IF b THEN", "    x := 1;", "  END_IF;", "  y := 2;", "END_IF;"}));
    ctl->MoveCaret(2, 0);
    Command(ID_VIEW_FOLD);
    Command(ID_VIEW_FOLD);
    EXPECT_EQ(ctl->GetFolds().All(), (std::vector<secedit::Fold>{{0, 4}, {1, 2}}));
    EXPECT_EQ(ctl->GetCaretLine(), 0);
    Command(ID_VIEW_UNFOLD);
    EXPECT_EQ(ctl->GetFolds().All(), (std::vector<secedit::Fold>{{1, 2}})) << "the inner fold stays folded";
    Command(ID_VIEW_UNFOLD_ALL);
    EXPECT_TRUE(ctl->GetFolds().Empty());
}

struct EditCase {
    const char* name;
    SECEditLineCol at;
    const char* typed;  // inserted at `at`; "" erases the line end before `at`
    std::vector<secedit::Fold> after;
};

TEST_F(Folding, FoldsFollowEditsAndOpenWhenAnEditReachesThem)
{
    const EditCase cases[] = {
        {"lines added above move the fold", {0, 0}, "a;\r\nb;\r\n", {{4, 10}}},
        {"a line removed above moves it", {1, 0}, "", {{1, 7}}},
        {"typing on its first line keeps it", {2, 9}, " (* ok *)", {{2, 8}}},
        {"a line break on its first line opens it", {2, 9}, "\r\n", {}},
        {"joining its last shown line to a hidden one opens it", {9, 0}, "", {}},
        {"lines added below leave it", {10, 0}, "q;\r\n", {{2, 8}}},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        model.SetEditText(TwelveLines());
        ctl->MoveCaret(2, 0);
        Command(ID_VIEW_FOLD);
        // Out of the edits' way: the caret stays where it is when the model changes under it.
        ctl->MoveCaret(11, 0);
        if (*c.typed)
            ctl->Insert(c.at.nLine, c.at.nCol, c.typed, -1, FALSE);
        else
            model.DeleteText({c.at.nLine - 1, model.GetLineLength(c.at.nLine - 1)}, c.at);
        EXPECT_EQ(ctl->GetFolds().All(), c.after);
    }
    // Replacing the whole text forgets every fold.
    ASSERT_FALSE(ctl->GetFolds().Empty());
    model.SetEditText("x := 1;");
    EXPECT_TRUE(ctl->GetFolds().Empty());
}

TEST_F(Folding, ScrollingCountsRowsNotLines)
{
    std::string text;
    text = "IF a THEN";
    for (int i = 0; i < 500; ++i)
        text += "\r\n  x := 1;";
    text += "\r\nEND_IF;";
    for (int i = 0; i < 20; ++i)
        text += "\r\ny := 2;";
    model.SetEditText(text);
    ctl->MoveCaret(0, 0);
    Command(ID_VIEW_FOLD);
    EXPECT_EQ(ctl->GetRowCount(), 22);
    Key(VK_NEXT);
    EXPECT_EQ(ctl->GetCaretLine(), 509) << "a page is nine rows";
    EXPECT_EQ(ctl->GetTopLine(), 509);
    ctl->SetTopLine(200);
    EXPECT_EQ(ctl->GetTopLine(), 0) << "a hidden line is never the first shown";
    MSG wheel{&view, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0, 0, CPoint()};
    AfxDeliverMessage(wheel);
    EXPECT_EQ(ctl->GetTopLine(), 503) << "three rows down: past the folded line, END_IF and one more line";
}

} // namespace
