// The protected-text services on link blocks and question markers: the
// tests, the arrow keys, moving the caret off, and the selection services.
#include "quill/links/ProtectedText.h"

#include "platform/afx/Messages.h"
#include "platform/edit/SECEdit.h"
#include "platform/edit/SECEditController.h"
#include "quill/links/LinkBlock.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace {

using quill::IsInsideQuestionMarker;
using quill::ProtectedText;

// A short link block (15 lines, no line end after its last line).
std::string Block(const char* name = "LINK1")
{
    // Answers stay at their defaults. Each test that counts lines relies on this, since the
    // block's length depends on what the header holds.
    quill::links::LinkHeader header;
    header.linkName = name;
    header.templateName = "TMPL";
    return quill::links::BuildShortLink(header);
}

// Must match what Block() builds. The block with one answer in LinkTextTest.cpp has 16 lines, so
// giving the header above an answer would shift the line numbers computed from this constant.
constexpr int kBlockLines = 15;

// Joins pieces with CR LF and puts none after the last. A piece may hold line breaks of its own,
// so one Block() fills 15 lines.
std::string Lines(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines) {
        // The test looks at the text so far, not at the position in the list, so the first piece
        // must not be empty: {"", "a"} gives "a", a single line.
        if (!text.empty())
            text += "\r\n";
        text += line;
    }
    return text;
}

class ProtectedTextTest : public ::testing::Test {
protected:
    void Load(const std::string& text)
    {
        model.SetEditText(text);
        ctl.SetModel(&model);
    }
    void Caret(int line, int col) { ctl.MoveCaret(line, col, FALSE); }
    SECEditLineCol CaretPos() const { return ctl.GetCaret(); }
    // Sends the controller a made-up Shift message, so a test can hold the key without a keyboard.
    // Each press needs its release, or later caret moves in the test would run with Shift still
    // down.
    void Shift(bool down)
    {
        MSG msg = afx::MakeKeyMessage(nullptr, down ? WM_KEYDOWN : WM_KEYUP, VK_SHIFT);
        ctl.PreTranslateMessage(&msg);
    }
    using Ends = std::pair<SECEditLineCol, SECEditLineCol>;
    static Ends Range(SECEditLineCol start, SECEditLineCol end) { return {start, end}; }
    Ends Selection() const
    {
        SECEditLineColPair pair;
        ctl.GetSelection(pair, FALSE);
        return {pair.start, pair.end};
    }

    SECEdit model;
    SECEditController ctl;
    // Holds on to ctl, so it has to be declared after it: members are constructed in declaration
    // order.
    ProtectedText prot{ctl};
};

// A column is inside a marker from just after its opening 0xA4 up to its
// closing 0xA4; an opening 0xA4 with no closing one on the line, or before a
// link marker byte, protects nothing.
TEST(QuestionMarkerColumn, InsideCompleteMarkersOnly)
{
    struct Case {
        std::string line;
        const char* inside; // one mark a column, '+' inside, the line's length included
    };
    // In the first line the markers stand at 1 and 3, so columns 2 and 3 are inside. In the
    // fourth, bytes 0 and 2 pair up, which leaves the last 0xA4 unclosed and the "b" before it
    // outside.
    const Case cases[] = {
        {"a\xA4" "b\xA4" "c", "--++--"},
        {"a\xA4" "b", "----"},
        {"\xA4" "A\xA4 \xA4" "b", "-++----"},
        {"\xA4" "a\xA4" "b\xA4", "-++---"},
        {"\xA4" "a\rb\xA4", "-++++-"},
        {"\xA4" "a\xBA" "b\xA4", "------"},
    };
    for (const Case& c : cases) {
        // The bound includes the line's length because a caret can stand after the last byte; that
        // is why inside has one mark more than the line has bytes.
        for (int col = 0; col <= static_cast<int>(c.line.size()); ++col)
            EXPECT_EQ(IsInsideQuestionMarker(c.line, col), c.inside[col] == '+')
                << ::testing::PrintToString(c.line) << " column " << col;
        EXPECT_FALSE(IsInsideQuestionMarker(c.line, -1));
        EXPECT_FALSE(IsInsideQuestionMarker(c.line, 40));
    }
}

TEST_F(ProtectedTextTest, RecognisesTheLinesOfABlockOnly)
{
    Load(Lines({"x := 1;", Block(), "-> typed by hand", "y := 2;", "-> also typed"}));
    for (int line = 0; line < model.GetLineCount(); ++line) {
        const bool inBlock = line >= 1 && line <= kBlockLines;  // a "-> " line under a block is code
        EXPECT_EQ(prot.IsLinkLine(line), inBlock) << "line " << line;
    }
    EXPECT_TRUE(prot.IsOpeningLine(1));
    EXPECT_TRUE(prot.IsClosingLine(kBlockLines));
    EXPECT_FALSE(prot.IsLinkLine(-1));
    EXPECT_FALSE(prot.IsLinkLine(99));
}

TEST_F(ProtectedTextTest, LeftAndRightOnLinesAndMarkers)
{
    Load(Lines({"plain", Block(), "a\xA4TAG\xA4" "b"}));
    Caret(0, 0);
    EXPECT_FALSE(prot.HandleArrowKey(VK_LEFT));  // left to the component
    Caret(3, 0);
    // Inside a block the key is consumed but the caret stays put: true means "handled", not
    // "moved".
    EXPECT_TRUE(prot.HandleArrowKey(VK_LEFT));
    EXPECT_TRUE(prot.HandleArrowKey(VK_RIGHT));
    EXPECT_EQ(CaretPos(), SECEditLineCol(3, 0));

    const int q = kBlockLines + 1;
    Caret(q, 3);  // between T and A
    EXPECT_TRUE(prot.HandleArrowKey(VK_LEFT));
    EXPECT_EQ(CaretPos(), SECEditLineCol(q, 1));  // on the opening marker
    Caret(q, 3);
    EXPECT_TRUE(prot.HandleArrowKey(VK_RIGHT));
    EXPECT_EQ(CaretPos(), SECEditLineCol(q, 6));  // just after the closing marker
    Caret(q, 6);
    EXPECT_TRUE(prot.HandleArrowKey(VK_LEFT));  // jumps over the whole marker
    EXPECT_EQ(CaretPos(), SECEditLineCol(q, 1));
    // One step left from 7 lands on 6, which is outside the marker, so the component can do the
    // move itself.
    Caret(q, 7);
    EXPECT_FALSE(prot.HandleArrowKey(VK_LEFT));
    EXPECT_EQ(prot.HandleArrowKey(VK_HOME), false);
}

TEST_F(ProtectedTextTest, UpAndDownJumpOverBlocksKeepingTheColumn)
{
    Load(Lines({"first line", Block("A"), Block("B"), "after both", "last"}));
    const int below = 1 + 2 * kBlockLines;
    Caret(below, 4);
    EXPECT_TRUE(prot.HandleArrowKey(VK_UP));
    EXPECT_EQ(CaretPos(), SECEditLineCol(0, 4));
    EXPECT_TRUE(prot.HandleArrowKey(VK_DOWN));
    EXPECT_EQ(CaretPos(), SECEditLineCol(below, 4));
    EXPECT_FALSE(prot.HandleArrowKey(VK_DOWN));  // an ordinary line: the component moves
    EXPECT_EQ(CaretPos(), SECEditLineCol(below, 4));
}

TEST_F(ProtectedTextTest, BlocksAtTheStartAndTheEndOfTheText)
{
    Load(Lines({Block(), "middle line", Block()}));
    Caret(kBlockLines, 3);
    // No ordinary line lies above the first block, so Up is consumed without a move. Down has the
    // end of the text to go to, and the caret stops after the last block's final byte.
    EXPECT_TRUE(prot.HandleArrowKey(VK_UP));
    EXPECT_EQ(CaretPos(), SECEditLineCol(kBlockLines, 3));
    EXPECT_TRUE(prot.HandleArrowKey(VK_DOWN));
    const int last = model.GetLineCount() - 1;
    EXPECT_EQ(CaretPos(), SECEditLineCol(last, model.GetLineLength(last)));
    EXPECT_FALSE(prot.HandleArrowKey(VK_DOWN));
}

TEST_F(ProtectedTextTest, UpOrDownIntoAMarkerLeavesItToTheLeft)
{
    Load(Lines({"ab\xA4TAG\xA4", "0123456789", "xy\xA4TAG\xA4"}));
    // Column 4 on the line above falls between the markers at 2 and 6, so the caret is put at 2.
    // From column 1 the target is plain text and the key is left to the component.
    Caret(1, 4);
    EXPECT_TRUE(prot.HandleArrowKey(VK_UP));
    EXPECT_EQ(CaretPos(), SECEditLineCol(0, 2));
    Caret(1, 4);
    EXPECT_TRUE(prot.HandleArrowKey(VK_DOWN));
    EXPECT_EQ(CaretPos(), SECEditLineCol(2, 2));
    Caret(1, 1);
    EXPECT_FALSE(prot.HandleArrowKey(VK_DOWN));
    EXPECT_EQ(CaretPos(), SECEditLineCol(1, 1));
}

TEST_F(ProtectedTextTest, ASelectionBeingMadeFollowsTheCaret)
{
    Load(Lines({"first line", Block(), "after"}));
    Caret(kBlockLines + 1, 2);
    Shift(true);
    EXPECT_TRUE(prot.HandleArrowKey(VK_UP));
    // Released before the selection is read, which also shows that the selection outlasts the key.
    Shift(false);
    EXPECT_EQ(Selection(), Range({0, 2}, {kBlockLines + 1, 2}));
}

TEST_F(ProtectedTextTest, ExtendsADragOverTwoBlocks)
{
    Load(Lines({"before", Block("A"), "between", Block("B"), "after"}));
    ctl.SetSelection({{5, 7}, {kBlockLines + 6, 3}}, 1);
    // The flag picks the kind of protected text: true for link blocks, false for question markers.
    EXPECT_TRUE(prot.SelectionTouchesProtected(true));
    prot.ExtendSelectionOverProtected(true);
    EXPECT_EQ(Selection(), Range({1, 0}, {2 * kBlockLines + 2, 0}));

    // A block that ends the text: the selection runs to the end of its last line.
    Load(Lines({"before", Block()}));
    ctl.SetSelection({{0, 2}, {4, 1}}, 1);
    prot.ExtendSelectionOverProtected(true);
    EXPECT_EQ(Selection(), Range({0, 2}, {kBlockLines, model.GetLineLength(kBlockLines)}));
}

TEST_F(ProtectedTextTest, ExtendsASelectionOverQuestionMarkers)
{
    Load("x \xA4" "ONE\xA4 y \xA4TWO\xA4 z");
    // The markers span 2 to 6 and 10 to 14. The start at 4 moves back to 2, and the end at 11
    // moves on to 15, just after the closing byte.
    ctl.SetSelection({{0, 4}, {0, 11}}, 1);
    EXPECT_TRUE(prot.SelectionTouchesProtected(false));
    EXPECT_FALSE(prot.SelectionTouchesProtected(true));
    prot.ExtendSelectionOverProtected(false);
    EXPECT_EQ(Selection(), Range({0, 2}, {0, 15}));

    ctl.SetSelection({{0, 0}, {0, 1}}, 1);
    EXPECT_FALSE(prot.SelectionTouchesProtected(false));
    ctl.ClearSelection();
    EXPECT_FALSE(prot.SelectionTouchesProtected(false));
}

TEST_F(ProtectedTextTest, AnUnclosedMarkerWidensNoSelection)
{
    Load(Lines({"x \xA4" "ONE\xA4 y \xA4open", "z \xA4TWO\xA4"}));
    ctl.SetSelection({{0, 12}, {1, 4}}, 1);
    EXPECT_FALSE(prot.IsProtected(0, 12, false)) << "the start follows an unclosed 0xA4";
    prot.ExtendSelectionOverProtected(false);
    EXPECT_EQ(Selection(), Range({0, 12}, {1, 7})) << "only the end widens, over the marker of its line";
}

TEST_F(ProtectedTextTest, SelectsTheWholePieceAtTheCaret)
{
    Load(Lines({"a \xA4TAG\xA4 b", Block(), "after"}));
    Caret(0, 4);
    EXPECT_TRUE(prot.IsCaretInQuestionMarker());
    prot.SelectProtectedAtCaret(false);
    EXPECT_EQ(ctl.GetSelText(), "\xA4TAG\xA4");

    Caret(7, 5);
    EXPECT_TRUE(prot.IsCaretProtected(true));
    prot.SelectProtectedAtCaret(true);
    // The line end belongs to the selected piece; IsWholeLinkBlock likewise refuses a block that
    // stops at its end marker.
    EXPECT_EQ(ctl.GetSelText(), Block() + "\r\n");
}

} // namespace
