// Word wrap: where a line's rows start, and a wrapped view's drawing, caret,
// points and scrolling, with the text and its line numbers untouched.
#include "EditFixture.h"

#include "platform/afx/RecordingSurface.h"
#include "platform/edit/SECEditCommands.h"
#include "platform/edit/WrapLayout.h"

#include <vector>

namespace {

struct WrapCase {
    const char* name;
    const char* text;
    int width;
    std::vector<secedit::RowStart> rows;
};

TEST(WrapRows, BreakAfterTheLastBlankThatFitsOrInsideALongWord)
{
    const WrapCase cases[] = {
        {"a short line", "abc", 10, {{0, 0}}},
        {"after blanks", "abc def ghi", 5, {{0, 0}, {4, 4}, {8, 8}}},
        {"a word longer than the width", "abcdefghij", 4, {{0, 0}, {4, 4}, {8, 8}}},
        {"blanks hang over the row's end", "abcd    efgh", 4, {{0, 0}, {8, 8}}},
        {"a tab counts its screen columns", "\tab", 4, {{0, 0}, {1, 4}}},
        {"an empty line", "", 4, {{0, 0}}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(secedit::WrapRows(c.text, 4, c.width), c.rows);
    }
    const std::vector<secedit::RowStart> rows{{0, 0}, {4, 4}, {8, 8}};
    EXPECT_EQ(secedit::RowOfColumn(rows, 3), 0);
    EXPECT_EQ(secedit::RowOfColumn(rows, 4), 1);
    EXPECT_EQ(secedit::RowOfColumn(rows, 11), 2);
}

using WordWrap = EditFixture;

// Line 1 is 120 characters of words: at 76 columns (the view's 80 less the
// gutter) it takes two rows.
std::string ThreeLines()
{
    std::string longLine;
    while (longLine.size() < 120)
        longLine += "Valve_1 := ";
    longLine.resize(120);
    return "x := 1;\r\n" + longLine + "\r\ny := 2;";
}

std::vector<std::pair<int, int>> NumbersAndRows(afx::RecordingSurface& surface, int gutter)
{
    std::vector<std::pair<int, int>> found;
    for (const afx::DrawCall& call : surface.Calls())
        if (call.kind == afx::DrawCall::Kind::Text && call.rect.left < gutter && !call.text.empty() &&
            call.text[0] >= '0' && call.text[0] <= '9')
            found.emplace_back(std::stoi(call.text), call.rect.top / 16);
    return found;
}

TEST_F(WordWrap, ALongLineGoesOnInRowsBelowKeepingItsNumberAndPositions)
{
    model.SetEditText(ThreeLines());
    Command(ID_VIEW_WORD_WRAP);
    ASSERT_TRUE(ctl->GetWordWrap());
    const std::vector<secedit::RowStart> rows = ctl->RowsOfLine(1);
    ASSERT_EQ(rows.size(), 2u);
    const int second = rows[1].col;
    EXPECT_EQ(second % 11, 0) << "the row starts with a word";
    afx::RecordingSurface surface;
    view.Draw(&surface);
    EXPECT_EQ(NumbersAndRows(surface, ctl->GetGutterWidth()),
              (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {3, 3}}))
        << "a number on each line's first row";
    // Positions and points agree across the rows.
    EXPECT_EQ(ctl->LineColToPoint({1, second + 2}, nullptr), CPoint(ctl->GetGutterWidth() + 2 * 8, 2 * 16));
    EXPECT_EQ(ctl->PointToLineCol(CPoint(ctl->GetGutterWidth() + 2 * 8, 2 * 16 + 3), nullptr), SECEditLineCol(1, second + 2));
    EXPECT_EQ(ctl->PointToLineCol(CPoint(ctl->GetGutterWidth() + 5 * 8, 3 * 16 + 3), nullptr), SECEditLineCol(2, 5));
    // Up and Down go a row, keeping the column within the row.
    ctl->MoveCaret(1, 3);
    Key(VK_DOWN);
    EXPECT_EQ(ctl->GetCaret(), SECEditLineCol(1, second + 3));
    Key(VK_DOWN);
    EXPECT_EQ(ctl->GetCaret(), SECEditLineCol(2, 3));
    Key(VK_UP);
    Key(VK_UP);
    Key(VK_UP);
    EXPECT_EQ(ctl->GetCaret(), SECEditLineCol(0, 3));
    // Typing in the second row is typing in line 1.
    ctl->MoveCaret(1, second);
    Type("#");
    EXPECT_EQ(model.GetLineLength(1), 121);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Text(), ThreeLines());
    Command(ID_VIEW_WORD_WRAP);
    EXPECT_EQ(ctl->RowsOfLine(1).size(), 1u);
}

TEST_F(WordWrap, TheWheelAndTheCaretScrollRowByRow)
{
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += ThreeLines() + "\r\n";
    model.SetEditText(text);
    Command(ID_VIEW_WORD_WRAP);
    MSG wheel{&view, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0, 0, CPoint()};
    AfxDeliverMessage(wheel);
    // Three rows down: line 0, and both rows of line 1.
    EXPECT_EQ(ctl->GetTopLine(), 2);
    EXPECT_EQ(ctl->GetTopSubRow(), 0);
    AfxDeliverMessage(wheel);
    // Line 2, line 3 and line 4's first row: the window starts in line 4's second row.
    EXPECT_EQ(ctl->GetTopLine(), 4);
    EXPECT_EQ(ctl->GetTopSubRow(), 1);
    // A page is nine rows, for the window and the caret: from line 0, past
    // two groups of three lines (four rows each) to line 7.
    ctl->MoveCaret(0, 2);
    Key(VK_NEXT);
    EXPECT_EQ(ctl->GetCaretLine(), 7);
    EXPECT_EQ(ctl->GetTopLine(), 7);
    EXPECT_EQ(ctl->GetTopSubRow(), 0);
    Key(VK_PRIOR);
    EXPECT_EQ(ctl->GetCaret(), SECEditLineCol(0, 2));
    // A caret sent far down is brought into the window's last row.
    ctl->MoveCaret(40, 0);
    EXPECT_EQ(ctl->LineColToPoint({40, 0}, nullptr).y, 9 * 16);
    EXPECT_EQ(ctl->GetLeftCol(), 0);
}

}  // namespace
