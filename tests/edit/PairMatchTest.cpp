/*
 * Checks secedit::FindPair, which looks from a caret for the bracket or keyword that pairs with
 * the one there. The table cases write caret and expected partner into the text itself; Parse
 * takes the marks out and turns them into positions, and the parameterised test loads the clean
 * text into a model and compares. Two further tests cover what the table does not: the position
 * reported for the caret's own token, and the limit on how far the search goes.
 */
#include "platform/edit/PairMatch.h"
#include "platform/edit/SECEdit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// A text with the caret written as '|' and the partner's first character
// marked by '@' (both taken out of the text).
struct Marked {
    std::string text;
    SECEditLineCol caret;
    std::optional<SECEditLineCol> partner;
};

// Positions are counted over the text without its marks, and the CR added before each LF takes no
// column. "a|[1,\n 2@]" gives the text "a[1,\r\n 2]", the caret at (0, 1) and the partner at (1,
// 2).
Marked Parse(const std::string& marked)
{
    Marked out;
    SECEditLineCol at;
    for (std::size_t i = 0; i < marked.size(); ++i) {
        const char c = marked[i];
        if (c == '|') {
            out.caret = at;
            continue;
        }
        if (c == '@') {
            out.partner = at;
            continue;
        }
        // Appended, not inserted: GCC 12 warns falsely (-Wrestrict) on the insert.
        if (c == '\n')
            out.text += '\r';
        out.text += c;
        if (c == '\n') {
            at = {at.nLine + 1, 0};
        } else {
            ++at.nCol;
        }
    }
    return out;
}

struct PairCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    const char* text;
    // Compared only when a partner is found, so the 0 of the cases without '@' is never checked.
    int partnerLength = 0;
};

class PairMatchTable : public ::testing::TestWithParam<PairCase> {};

TEST_P(PairMatchTable, FindsThePartnerOrNone)
{
    const Marked marked = Parse(GetParam().text);
    SECEdit model;
    model.SetEditText(marked.text);
    const std::optional<secedit::PairMatch> match = secedit::FindPair(model, marked.caret);
    // An ASSERT, because the code below dereferences both optionals.
    ASSERT_EQ(match.has_value(), marked.partner.has_value());
    if (!match)
        return;
    EXPECT_EQ(match->partner.start, *marked.partner);
    EXPECT_EQ(match->partner.length, GetParam().partnerLength);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, PairMatchTable,
    ::testing::Values(
        PairCase{"BracketAfterCaret", "x := |(a + @)", 1},
        PairCase{"BracketBeforeCaret", "x := @(a + b)|;", 1},
        PairCase{"NestedBrackets", "|(a + (b * c) + @)", 1},
        PairCase{"SquareAcrossLines", "a|[1,\n 2@]", 1},
        PairCase{"BracketKindsApart", "|( [ @) ]", 1},
        PairCase{"KeywordInside", "I|F a THEN\n  b := 1;\n@END_IF;", 6},
        PairCase{"KeywordAtEdge", "@if a then\nend_if|;", 2},
        PairCase{"NestedKeywords", "|IF a THEN\n IF b THEN c(); END_IF;\n@END_IF", 6},
        PairCase{"ElsifIsNotIf", "IF a THEN x; ELS|IF b THEN y; END_IF", 0},
        PairCase{"ElsifSkipped", "|IF a THEN x; ELSIF b THEN y; @END_IF", 6},
        PairCase{"InitialStep", "@INITIAL_STEP S1:\nEND_STE|P", 12},
        PairCase{"Transition", "|TRANSITION FROM S1 TO S2 := x; @END_TRANSITION", 14},
        PairCase{"CaseForWhileRepeat",
                 "|CASE x OF 1: FOR i := 1 TO 2 DO WHILE a DO REPEAT UNTIL b END_REPEAT; END_WHILE; END_FOR; @END_CASE",
                 8},
        PairCase{"Unmatched", "|IF a THEN\n x := 1;", 0},
        PairCase{"NoPairAtCaret", "x := a| + b", 0},
        PairCase{"LineCommentSkipped", "|IF a THEN // END_IF\n@END_IF", 6},
        PairCase{"BlockCommentSkipped", "|( (* ) *) @)", 1},
        PairCase{"CommentOverLinesForward", "|IF a THEN (* END_IF\n END_IF *)\n@END_IF", 6},
        PairCase{"CommentOverLinesBackward", "@IF a THEN (* IF\n IF *)\nEND_IF|", 2},
        PairCase{"StringsSkipped", "|( ')' \"$\")\" @)", 1},
        PairCase{"EndWordIsNotKeyword", "|IF END_IFX @END_IF", 6}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

TEST(PairMatch, TheCaretsOwnTokenIsReported)
{
    SECEdit model;
    model.SetEditText("a := (b);");
    // The caret stands at column 8, just behind the ')' at column 7, so the token before the caret
    // is the one reported as its own.
    const auto match = secedit::FindPair(model, {0, 8});
    ASSERT_TRUE(match);
    EXPECT_EQ(match->at.start, SECEditLineCol(0, 7));
    EXPECT_EQ(match->partner.start, SECEditLineCol(0, 5));
}

TEST(PairMatch, TheSearchStopsAtItsBound)
{
    std::string text = "IF a THEN\r\n";
    // The END_IF ends up kMaxPairLines + 11 lines below the IF, so it would be a valid partner if
    // the search had no limit.
    for (int i = 0; i < secedit::kMaxPairLines + 10; ++i)
        text += "x := 1;\r\n";
    text += "END_IF";
    SECEdit model;
    model.SetEditText(text);
    EXPECT_FALSE(secedit::FindPair(model, {0, 0}));
}

} // namespace
