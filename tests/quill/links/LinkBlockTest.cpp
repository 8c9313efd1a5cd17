// The link block layout, checked against literal blocks.
#include "quill/links/LinkBlock.h"

#include "quill/links/LinkText.h"

#include <gtest/gtest.h>

#include <string>

namespace quill::links {
namespace {

// Joins lines with CR LF; the last line gets none (the closing line's CR LF
// belongs to the surrounding code).
template <std::size_t N>
std::string Block(const char* const (&lines)[N])
{
    std::string text;
    for (std::size_t i = 0; i < N; ++i) {
        text += lines[i];
        if (i + 1 < N)
            text += "\r\n";
    }
    return text;
}

// The marker byte \xF0 opens the block and \xBA stands in the place of the last bar. The first
// line has one dash fewer than the last, so that it is still 74 bytes wide with its marker. Each
// section ends in an empty frame line.
const char* const kShortBlockLines[] = {
    "\xF0-> ---------------------------------------------------------------------|",
    "-> TEMPLATE REFERENCE LINK - DO NOT MODIFY CODE BLOCK BELOW THIS LINE    |",
    "->                                                                       |",
    "-> Reference Link Name: LINK1                                            |",
    "-> Template Name:       PID_TMPL                                         |",
    "-> Template Status:     Valid                                            |",
    "->                                                                       |",
    "-> Control Question Answers:                                             |",
    "->      MODE-> AUTO                                                      |",
    "->                                                                       |",
    "-> Substitution Question Answers:                                        |",
    "->      TAG-> FIC101                                                     |",
    "->      RAMP_TMPL\\RATE-> 5.0                                             |",
    "->                                                                       |",
    "-> Raised Questions:                                                     |",
    "->      OUTER->INNER\\GAIN                                                |",
    "->                                                                       |",
    "-> END TEMPLATE REFERENCE LINK - DO NOT MODIFY CODE BLOCK ABOVE THIS LINE|",
    "-> ----------------------------------------------------------------------\xBA",
};
// An empty section keeps its heading and the frame line after it. The code lines are neither
// filled nor closed with a bar, so they are as long as the code makes them.
const char* const kLongBlockLines[] = {
    "\xF0-> ---------------------------------------------------------------------|",
    "-> TEMPLATE REFERENCE LINK - DO NOT MODIFY CODE BLOCK BELOW THIS LINE    |",
    "->                                                                       |",
    "-> Reference Link Name: L2                                               |",
    "-> Template Name:       T2                                               |",
    "-> Template Status:     Template version number is different!            |",
    "->                                                                       |",
    "-> Control Question Answers:                                             |",
    "->                                                                       |",
    "-> Substitution Question Answers:                                        |",
    "->                                                                       |",
    "-> Raised Questions:                                                     |",
    "->                                                                       |",
    "-> ----------------------------------------------------------------------|",
    "-> TEMPLATE REFERENCE LINK - ASSOCIATED CODE SNIPPETS \t    \t \t\t |",
    "-> ----------------------------------------------------------------------|",
    "->                                                                       |",
    "-> A := 1;",
    "-> B := 2;",
    "-> ----------------------------------------------------------------------|",
    "-> END TEMPLATE REFERENCE LINK - DO NOT MODIFY CODE BLOCK ABOVE THIS LINE|",
    "-> ----------------------------------------------------------------------\xBA",
};

TEST(LinkBlock, ShortFormWithAllSectionsAndNestedPaths)
{
    // The three lists are the control answers, the substitution answers and the raised questions,
    // in the order the block prints them. A path and a question are joined by one backslash, as in
    // RAMP_TMPL\RATE; the arrow inside OUTER->INNER is part of the path.
    LinkHeader header{"LINK1", "PID_TMPL", TemplateStatus::Valid,
                      {{"MODE-> AUTO"}, {"TAG-> FIC101", AnsweredEntryText("RAMP_TMPL", "RATE", "5.0")},
                       {EntryText("OUTER->INNER", "GAIN")}}};
    EXPECT_EQ(BuildShortLink(header), Block(kShortBlockLines));
}

TEST(LinkBlock, LongFormWithEmptySectionsAndRemainderLine)
{
    LinkHeader header{"L2", "T2", TemplateStatus::VersionDiffers, {}};
    // The code ends without a CR LF, and B := 2; must still get a line of its own before the dash
    // line.
    EXPECT_EQ(BuildLongLink(header, "A := 1;\r\nB := 2;"), Block(kLongBlockLines));
}

TEST(LinkBlock, GeneratedCodeLines)
{
    struct Case {
        const char* code;
        const char* lines;
    };
    // Code is split at CR LF, and what remains after the last one is a line too, even when empty:
    // two CR LFs give three lines, and X; with its CR LF gives two. A lone LF does not split.
    const Case cases[] = {
        {"", "-> \r\n"},
        {"X;\r\n", "-> X;\r\n-> \r\n"},
        {"X;\r\nY;", "-> X;\r\n-> Y;\r\n"},
        {"\r\n\r\n", "-> \r\n-> \r\n-> \r\n"},
        {"lone\nfeed", "-> lone\nfeed\r\n"},
    };
    for (const Case& c : cases) {
        std::string out;
        AppendCodeLines(out, c.code);
        EXPECT_EQ(out, c.lines) << "code: " << c.code;
    }
}

TEST(LinkBlock, EmptyGeneratedCodeGivesOneBareCodeLine)
{
    std::string block = BuildLongLink(LinkHeader{"L", "T", TemplateStatus::Valid, {}}, "");
    // The search string includes both neighbours, so a missing or a second bare line would fail
    // the test.
    std::string around = std::string(FrameLine()) + "\r\n-> \r\n" + std::string(DashLine()) + "\r\n";
    EXPECT_NE(block.find(around), std::string::npos);
}

TEST(LinkBlock, NameLineFillsToColumn73)
{
    // The label takes 24 bytes, so a name of 49 puts the bar at column 73, counted from 0, with no
    // fill between them.
    std::string name49(49, 'N');
    std::string out;
    AppendHeaderStart(out, name49, "T");
    std::string line49 = "-> Reference Link Name: " + name49 + "|\r\n";
    EXPECT_NE(out.find(line49), std::string::npos);

    // With 50 the bar moves to column 74 and the line grows to 75 bytes, 77 with its CR LF: a long
    // name pushes the bar out and is not cut.
    std::string name50(50, 'M');
    // AppendHeaderStart appends, so the first header has to go or GetLinkName could read its name.
    out.clear();
    AppendHeaderStart(out, name50, "T");
    std::string line50 = "-> Reference Link Name: " + name50 + "|\r\n";
    EXPECT_NE(out.find(line50), std::string::npos);
    EXPECT_EQ(line50.size(), 77u);
    EXPECT_EQ(GetLinkName(out), name50);
}

TEST(LinkBlock, StatusWords)
{
    // The first argument decides alone when it is false; the second counts only when the first is
    // true.
    EXPECT_EQ(StatusWord(StatusOf(false, true)), "Not Valid!");
    EXPECT_EQ(StatusWord(StatusOf(false, false)), "Not Valid!");
    EXPECT_EQ(StatusWord(StatusOf(true, false)), "Template version number is different!");
    EXPECT_EQ(StatusWord(StatusOf(true, true)), "Valid");
}

TEST(LinkBlock, FixedLineWidths)
{
    for (std::string_view line : {OpeningLine(), BeginBanner(), FrameLine(), DashLine(), EndBanner(),
                                  ClosingLine()})
        EXPECT_EQ(line.size(), 74u) << line;
    // This banner holds four tabs in its fill, so it has fewer bytes than the 74 of the other
    // fixed lines.
    EXPECT_EQ(SnippetBanner().size(), 65u);
}

TEST(LinkBlock, RemovedLinkText)
{
    // The notice stands between the same two marker bytes as a link block, but on a single line.
    EXPECT_EQ(RemovedLinkText(), "\xF0(*     REMOVED INVALID OBJECT     *)\xBA");
}

} // namespace
} // namespace quill::links
