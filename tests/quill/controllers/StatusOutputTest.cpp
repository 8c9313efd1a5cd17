// The compile status text as output-window lines: their framing and joining,
// the message targets, the identifiers taken out, and the byte that ends them.
#include "quill/controllers/StatusOutput.h"

#include <gtest/gtest.h>

namespace quill::controllers {
namespace {

const std::string kBlock = "1-000-0000-00000040";
const std::string kOther = "1-000-0000-00000099";

std::vector<StatusLine> Split(const std::string& text)
{
    return SplitStatusText(text, kBlock, [](const std::string& name) {
        return name == "NOTES" ? std::string("1-000-0000-00000050") : std::string("0-000-0000-00000000");
    });
}

TEST(StatusOutput, LinesKeepTheirTargetsUntilAReferenceChangesIt)
{
    const std::string text = "Start\r\n"
                             "(12:5:" + kOther + ") error S1: bad\r\n"
                             "    detail\r\n"
                             "(7) back to the block\r\n"
                             "see <3:NOTES> for more\r\n"
                             "(12:5) no identifier\r\n"
                             "<> the block again\r\n"
                             "() empty brackets\r\n";
    const std::vector<StatusLine> lines = Split(text);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Start\r\n", kBlock},
        {"(12:5) error S1: bad\r\n", kOther},
        {"    detail\r\n", kOther},
        {"(7) back to the block\r\n", kBlock},
        {"see <3:NOTES> for more\r\n", "1-000-0000-00000050"},
        {"(12:5) no identifier\r\n", "1-000-0000-00000050"},
        {"<> the block again\r\n", kBlock},
        {"() empty brackets\r\n", kBlock},
    };
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].text, expected[i].first) << i;
        EXPECT_EQ(lines[i].target, expected[i].second) << i;
    }
}

// A last line without its own CR LF joins the end text that follows it.
TEST(StatusOutput, ALineWithoutItsLineEndJoinsTheNext)
{
    const std::vector<StatusLine> lines = Split("first\r\nsecond...done!\r\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].text, "second...done!\r\n");
    EXPECT_EQ(Split("").size(), 0u);
    EXPECT_EQ(Split("tail").front().text, "tail");
}

// A line that begins with a byte a status text may not hold ends the output
// there; marker bytes and printable bytes may begin a line.
TEST(StatusOutput, ARefusedFirstByteEndsTheOutput)
{
    EXPECT_EQ(Split("one\r\n\x01two\r\nthree\r\n").size(), 1u);
    EXPECT_EQ(Split("one\r\n\x80two\r\n").size(), 1u);
    EXPECT_EQ(Split("\xA4q\xA4\r\n\xF0link\r\n\tx\r\n").size(), 3u);
    for (int c = 0; c < 256; ++c) {
        const bool allowed = c == 9 || c == 10 || c == 13 || (c >= 32 && c <= 126) || c == 0xA4 || c == 0xF0;
        EXPECT_EQ(IsStatusTextChar(static_cast<char>(c)), allowed) << c;
    }
}

}  // namespace
}  // namespace quill::controllers
