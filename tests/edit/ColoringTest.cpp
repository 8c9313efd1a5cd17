/*
 * Checks how the edit model divides a line into coloured runs. The tests set a language and a
 * text, read back the runs of a line as pairs of length and colour, and compare them with the
 * expected list. Later tests replace the keyword hook in a derived model, and use an observer to
 * see how far an edit makes lines change colour.
 */
#include "platform/edit/SECEdit.h"

#include <gtest/gtest.h>

namespace {

using Runs = std::vector<std::pair<int, int>>;  // (length, colour)

// Turns the model's runs into plain pairs, so that a whole line can be compared in one
// expectation.
Runs RunsOf(SECEdit& model, int line)
{
    SECEditColorRuns runs;
    model.GetLineColorRuns(line, runs);
    Runs out;
    for (const SECEditColorRun& run : runs)
        out.emplace_back(run.length, run.color);
    return out;
}

constexpr int T = SECEditLangConfig::colorText;
constexpr int K = SECEditLangConfig::colorKeyword;
constexpr int C = SECEditLangConfig::colorComment;
constexpr int N = SECEditLangConfig::colorNumber;

TEST(Coloring, StKeywordsCommentsAndNumbers)
{
    SECEdit model;
    model.SetLanguage("ST");
    model.SetEditText("if x > 5 then // go");
    // Neighbouring plain characters share a run: " x > " is one run of 5. The lengths add up to
    // the line's 19 characters, which is the single run left once colouring is off.
    EXPECT_EQ(RunsOf(model, 0), (Runs{{2, K}, {5, T}, {1, N}, {1, T}, {4, K}, {1, T}, {5, C}}));
    model.SetSyntaxColoring(FALSE);
    EXPECT_EQ(RunsOf(model, 0), (Runs{{19, T}}));
}

TEST(Coloring, SeqlKnowsSequenceKeywords)
{
    SECEdit model;
    model.SetLanguage("SEQL");
    model.SetEditText("STEP s1 (* start *)");
    EXPECT_EQ(RunsOf(model, 0), (Runs{{4, K}, {4, T}, {11, C}}));
}

// Colours every word between two 0xA4 bytes in one colour, as a derived
// model colours question markers.
struct MarkerModel : SECEdit {
    int ColorKeyword(int line, const char* lineText, const char* token, int tokenLength, int charsLeft,
                     int& colorPos, SECEditColorRuns& runs) override
    {
        // The hook gets the characters left on the line, so the token's column is the line length
        // less that number.
        int column = GetLineLength(line) - charsLeft;
        int markers = 0;
        for (int i = 0; i < column; ++i)
            markers += static_cast<unsigned char>(lineText[i]) == 0xA4;
        // An even number of markers before the token means it stands outside a pair, where the
        // normal colouring applies.
        if (markers % 2 == 0)
            return SECEdit::ColorKeyword(line, lineText, token, tokenLength, charsLeft, colorPos, runs);
        // The plain text before the token has to become a run of its own first, or the token's run
        // would start too early.
        FillWhiteLength(runs, colorPos);
        runs.Append(tokenLength, SECEditLangConfig::colorSubstitutionQuestions);
        return tokenLength;
    }
};

TEST(Coloring, OverridingColorKeywordColoursItsRuns)
{
    MarkerModel model;
    model.SetLanguage("ST");
    model.SetEditText("IF \xa4IF Tank\xa4 THEN");
    const int Q = SECEditLangConfig::colorSubstitutionQuestions;
    // The marker bytes stay plain: blank and marker give {2, T}, and so do the closing marker and
    // blank. "IF" between the markers gets the marker colour, not the keyword colour.
    EXPECT_EQ(RunsOf(model, 0), (Runs{{2, K}, {2, T}, {2, Q}, {1, T}, {4, Q}, {2, T}, {4, K}}));
}

TEST(Coloring, LongLinesSplitIntoShortRuns)
{
    SECEdit model;
    model.SetEditText(std::string(70000, ' '));
    Runs runs = RunsOf(model, 0);
    ASSERT_EQ(runs.size(), 2u);
    // Only the sum is fixed; where the line is split is left to the model.
    EXPECT_EQ(runs[0].first + runs[1].first, 70000);
}

} // namespace

namespace {

struct Recorder : SECEditObserver {
    int lastLine = -1;
    void OnUpdate(SECEdit*, const SECEditUpdate& update) override { lastLine = update.nLastLine; }
};

TEST(Coloring, BlockCommentsSpanLinesAndRecolourWhatFollows)
{
    SECEdit model;
    model.SetLanguage("ST");
    model.SetEditText("(* start\r\nIF x\r\nend *) IF\r\nIF '(*' THEN\r\nIF");
    EXPECT_EQ(RunsOf(model, 1), (Runs{{4, C}}));
    EXPECT_EQ(RunsOf(model, 2), (Runs{{6, C}, {1, T}, {2, K}}));
    EXPECT_EQ(RunsOf(model, 4), (Runs{{2, K}}));  // a string hides "(*"
    // Colour all lines first, so that the edit starts from a fully coloured text.
    for (int line = 0; line < model.GetLineCount(); ++line)
        RunsOf(model, line);
    Recorder recorder;
    model.AddObserver(&recorder);
    model.DeleteText({0, 0}, {0, 2});  // the comment no longer opens
    // Without the opening "(*" the lines below change colour too, so the update has to reach the
    // last line.
    EXPECT_EQ(recorder.lastLine, model.GetLineCount() - 1);
    EXPECT_EQ(RunsOf(model, 1), (Runs{{2, K}, {2, T}}));
    model.InsertText({1, 4}, "x");  // no comment changes: only the line
    EXPECT_EQ(recorder.lastLine, 1);
}

} // namespace
