// Recognising link lines, reading link names and the whole-block test.
#include "quill/links/LinkText.h"

#include "quill/links/LinkBlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quill::links {
namespace {

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (true) {
        std::size_t end = text.find('\n', pos);
        lines.push_back(text.substr(pos, end == std::string::npos ? end : end - pos));
        if (end == std::string::npos)
            return lines;
        pos = end + 1;
    }
}

std::string SampleBlock(const std::string& name)
{
    return BuildShortLink(LinkHeader{name, "TMPL", TemplateStatus::Valid, {{}, {"TAG-> X"}, {}}});
}

TEST(LinkText, LinkLinesAroundBlocks)
{
    // Lines: a "-> " line at the top, code, a block (16 lines, 2 to 17), a
    // "-> " line just below the closing line, code, a "-> " line below code.
    std::string text = "-> top\r\nA := 1;\r\n" + SampleBlock("L1") + "\r\n-> below\r\nB := 2;\r\n-> typed\r\n";
    std::vector<std::string> lines = SplitLines(text);
    std::vector<bool> expected(lines.size(), false);
    for (std::size_t i = 2; i <= 17; ++i)
        expected[i] = true; // the block; the "-> below" line after its closing line is code
    ASSERT_EQ(lines[17], std::string(ClosingLine()) + "\r");

    std::vector<bool> marks = MarkLinkLines(text);
    EXPECT_EQ(marks, expected);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bool isLink = IsLinkLine(static_cast<long>(i), [&](long n) -> const std::string& { return lines[n]; });
        EXPECT_EQ(isLink, expected[i]) << "line " << i << ": " << lines[i];
    }
}

TEST(LinkText, LoneLineFeedsStayInTheirLine)
{
    // A lone LF is a character of its line: it neither splits the code line
    // above the block nor shifts the marks of the block's lines.
    std::string text = "A\n:= 1;\r\n" + SampleBlock("L1") + "\r\nB\n;\r\n";
    std::vector<bool> marks = MarkLinkLines(text);
    ASSERT_EQ(marks.size(), 19u);
    EXPECT_FALSE(marks[0]);
    for (std::size_t i = 1; i <= 16; ++i)
        EXPECT_TRUE(marks[i]) << i;
    EXPECT_FALSE(marks[17]);
    EXPECT_FALSE(marks[18]);
}

TEST(LinkText, RunOfLinkLinesAroundALine)
{
    std::string text = "A;\r\n" + SampleBlock("L1") + "\r\n-> below\r\nB;\r\n" + SampleBlock("L2");
    std::vector<std::string> lines = SplitLines(text);
    auto lineAt = [&](long n) -> const std::string& { return lines[n]; };
    const long count = static_cast<long>(lines.size());
    // First block: lines 1 to 16; the "-> below" line 17 after it is code.
    for (long i : {1L, 8L, 16L}) {
        auto range = LinkLinesAround(i, count, lineAt);
        ASSERT_TRUE(range.has_value()) << i;
        EXPECT_EQ(range->first, 1);
        EXPECT_EQ(range->last, 16);
    }
    EXPECT_FALSE(LinkLinesAround(0, count, lineAt).has_value());
    EXPECT_FALSE(LinkLinesAround(17, count, lineAt).has_value());
    EXPECT_FALSE(LinkLinesAround(18, count, lineAt).has_value());
    // The second block ends the text.
    auto last = LinkLinesAround(count - 1, count, lineAt);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->first, 19);
    EXPECT_EQ(last->last, count - 1);
    // A "-> " line at the top of a text is not a link line.
    std::vector<std::string> top = {"-> x", "-> y"};
    EXPECT_FALSE(LinkLinesAround(1, 2, [&](long n) -> const std::string& { return top[n]; }).has_value());
}

TEST(LinkText, OpeningAndClosingLines)
{
    EXPECT_TRUE(IsOpeningLine("\xF0->"));
    EXPECT_FALSE(IsOpeningLine("\xF0-"));
    EXPECT_FALSE(IsOpeningLine(" \xF0->"));
    EXPECT_TRUE(IsClosingLine("-> ---\xBA \t\r\n"));
    EXPECT_TRUE(IsClosingLine("\xBA"));
    EXPECT_FALSE(IsClosingLine("\xBA x"));
    EXPECT_FALSE(IsClosingLine(""));
}

TEST(LinkText, GetLinkName)
{
    struct Case {
        std::string text;
        std::string name;
    };
    const Case cases[] = {
        {SampleBlock("PUMP_1"), "PUMP_1"},
        {SampleBlock(std::string(60, 'Q')), std::string(60, 'Q')},
        {"-> Reference Link Name: A|B   \t|\r\nrest", "A|B"},
        {"-> Reference Link Name: NOBAR\r\n", ""},
        {"-> Reference Link Name: BAR|\n", ""},
        {"no name line at all", ""},
        {"\xF0(*     REMOVED INVALID OBJECT     *)\xBA", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetLinkName(c.text), c.name) << c.text;
}

TEST(LinkText, WholeLinkBlock)
{
    std::string block = SampleBlock("L1");
    std::string longBlock = BuildLongLink(LinkHeader{"L2", "T", TemplateStatus::Valid, {}}, "X;\r\n");
    EXPECT_TRUE(IsWholeLinkBlock(block + "\r\n", true));
    EXPECT_TRUE(IsWholeLinkBlock(longBlock + "\r\n", true));
    // Ending exactly at the end marker is not a whole block, whatever the caret.
    EXPECT_FALSE(IsWholeLinkBlock(block, false));
    EXPECT_FALSE(IsWholeLinkBlock(block, true));
    EXPECT_FALSE(IsWholeLinkBlock(block + "\r\n", false));
    // Two blocks, a block with text before it, a truncated start.
    EXPECT_FALSE(IsWholeLinkBlock(block + "\r\n" + block + "\r\n", true));
    EXPECT_FALSE(IsWholeLinkBlock("x" + block + "\r\n", true));
    EXPECT_FALSE(IsWholeLinkBlock(block.substr(1) + "\r\n", true));
    EXPECT_FALSE(IsWholeLinkBlock("", true));
}

TEST(LinkText, SpanningTwoBlocksIsNotWhole)
{
    // Starts like one block and ends like another: the second pair of markers refuses it.
    std::string text = SampleBlock("A") + "\r\nB := 1;\r\n" + SampleBlock("B") + "\r\n";
    EXPECT_FALSE(IsWholeLinkBlock(text, true));
}

} // namespace
} // namespace quill::links
