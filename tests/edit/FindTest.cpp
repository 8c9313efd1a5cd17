/*
 * Exercises text search in SECEdit: a table of cases runs against one fixed text, and separate
 * tests cover the error text, the wrap flag, an overriding model and raw bytes. The options object
 * carries data both ways: the caller sets the switches, and the search writes the match length,
 * error and wrap flag back into it. Lines and columns count from zero.
 */
#include "platform/edit/SECEdit.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct Case {
    const char* what;
    const char* pattern;
    BOOL matchCase, wholeWord, regex, forward;
    int startLine, startCol;
    BOOL found;
    int line, col, length;
};

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the struct's
// raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class FindCases : public ::testing::TestWithParam<Case> {};

TEST_P(FindCases, FindsTheExpectedMatch)
{
    SECEdit model;
    model.SetEditText("IF Level > 5 THEN\r\n  Levelx := level;\r\nEND_IF;\r\n");
    const Case& c = GetParam();
    SECEditFindOptions options;
    options.bMatchCase = c.matchCase;
    options.bWholeWord = c.wholeWord;
    options.bRegex = c.regex;
    options.bForward = c.forward;
    int line = -1, col = -1;
    ASSERT_EQ(model.FindText(c.startLine, c.startCol, line, col, c.pattern, options), c.found) << c.what;
    // Rows that expect no match hold zeros for line, col and length, which are not compared.
    if (!c.found)
        return;
    EXPECT_EQ(line, c.line) << c.what;
    EXPECT_EQ(col, c.col) << c.what;
    EXPECT_EQ(options.nMatchLength, c.length) << c.what;
}

// A forward search accepts a match right at its start (Level from column 3), while the backward
// one from (1, 12) passes over the level starting there and returns column 2. Whole-word IF is not
// taken from END_IF, since the underscore belongs to the word, so that search wraps to (0, 0).
INSTANTIATE_TEST_SUITE_P(Options, FindCases, ::testing::Values(
    Case{"plain, no case", "level", FALSE, FALSE, FALSE, TRUE, 0, 0, TRUE, 0, 3, 5},
    Case{"match case", "level", TRUE, FALSE, FALSE, TRUE, 0, 0, TRUE, 1, 12, 5},
    Case{"whole word skips Levelx", "level", FALSE, TRUE, FALSE, TRUE, 0, 4, TRUE, 1, 12, 5},
    Case{"from the start position", "Level", TRUE, FALSE, FALSE, TRUE, 0, 3, TRUE, 0, 3, 5},
    Case{"wraps to the start", "IF", TRUE, TRUE, FALSE, TRUE, 1, 0, TRUE, 0, 0, 2},
    Case{"backward", "level", FALSE, FALSE, FALSE, FALSE, 1, 12, TRUE, 1, 2, 5},
    Case{"backward wraps to the end", "END_IF", FALSE, FALSE, FALSE, FALSE, 0, 0, TRUE, 2, 0, 6},
    Case{"absent", "Pressure", FALSE, FALSE, FALSE, TRUE, 0, 0, FALSE, 0, 0, 0},
    Case{"regex", "[0-9]+ THEN", FALSE, FALSE, TRUE, TRUE, 0, 0, TRUE, 0, 11, 6},
    Case{"regex anchors on lines", "^END", TRUE, FALSE, TRUE, TRUE, 0, 5, TRUE, 2, 0, 3},
    Case{"regex end of line", ";$", TRUE, FALSE, TRUE, TRUE, 0, 0, TRUE, 1, 17, 1},
    Case{"regex whole word", "Level\\w*", TRUE, TRUE, TRUE, TRUE, 1, 0, TRUE, 1, 2, 6},
    Case{"regex backward", "l[a-z]+l", TRUE, FALSE, TRUE, FALSE, 2, 0, TRUE, 1, 12, 5},
    Case{"bad regex", "(", FALSE, FALSE, TRUE, TRUE, 0, 0, FALSE, 0, 0, 0}));

TEST(Find, BadRegexSaysWhy)
{
    SECEdit model;
    model.SetEditText("abc");
    SECEditFindOptions options;
    options.bRegex = TRUE;
    int line, col;
    EXPECT_FALSE(model.FindText(0, 0, line, col, "a(", options));
    EXPECT_FALSE(options.strError.empty());
}

TEST(Find, ReportsWrapping)
{
    SECEdit model;
    model.SetEditText("x\r\ny\r\nx");
    SECEditFindOptions options;
    int line, col;
    ASSERT_TRUE(model.FindText(1, 0, line, col, "x", options));
    EXPECT_EQ(line, 2);
    EXPECT_FALSE(options.bWrapped);
    ASSERT_TRUE(model.FindText(2, 1, line, col, "x", options));
    EXPECT_EQ(line, 0);
    EXPECT_TRUE(options.bWrapped);
}

// A model that refuses matches on lines starting with '#' and searches on,
// the way a derived model protects text from search.
struct SkippingModel : SECEdit {
    BOOL FindText(int startLine, int startCol, int& foundLine, int& foundCol, const char* text,
                  SECEditFindOptions& options) override
    {
        std::set<std::pair<int, int>> skipped;
        int line = startLine, col = startCol;
        // The qualified call reaches the base search; an unqualified one would recurse into this
        // override.
        while (SECEdit::FindText(line, col, foundLine, foundCol, text, options)) {
            std::string lineText;
            GetTextBlock(lineText, foundLine, 0, -1, -1);
            if (lineText.empty() || lineText[0] != '#')
                return TRUE;
            // The base search wraps, so a refused match can come round again, which means nothing
            // acceptable is left. With two lines of #tag the hits are (0, 1), (1, 1) and (0, 1)
            // again, giving FALSE.
            if (!skipped.insert({foundLine, foundCol}).second)
                return FALSE;
            line = foundLine;
            col = foundCol + 1;
        }
        return FALSE;
    }
};

TEST(Find, DerivedModelRejectsMatchesAndContinues)
{
    SkippingModel model;
    model.SetEditText("#tag\r\nfree tag\r\n#tag");
    SECEditFindOptions options;
    int line, col;
    ASSERT_TRUE(model.FindText(0, 0, line, col, "tag", options));
    EXPECT_EQ(line, 1);
    EXPECT_EQ(col, 5);
    model.SetEditText("#tag\r\n#tag");
    EXPECT_FALSE(model.FindText(0, 0, line, col, "tag", options));
}

TEST(Find, BytesAboveAsciiAndNulAreSearchable)
{
    SECEdit model;
    const std::string text("a\0\xa4Q\xa4", 5);
    // The explicit length carries the text past its NUL; a length of -1 would stop there.
    model.SetEditText(text.data(), 5);
    SECEditFindOptions options;
    int line, col;
    ASSERT_TRUE(model.FindText(0, 0, line, col, "\xa4Q", options));
    EXPECT_EQ(col, 2);
}

} // namespace
