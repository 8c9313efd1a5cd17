// The lexical state at line starts, kept at checkpoints and for a run of
// lines, equals a fresh scan of the whole text after every edit, wherever
// the state is asked for.
#include "platform/edit/SECEdit.h"
#include "platform/lexis/LineScanner.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The state at the start of every line, from the top.
std::vector<lexis::State> Truth(SECEdit& model)
{
    const lexis::StateScan scan(lexis::StructuredText());
    std::vector<lexis::State> states{lexis::kCode};
    std::string line;
    for (int l = 0; l < model.GetLineCount(); ++l) {
        model.GetTextBlock(line, l, 0, -1, -1);
        states.push_back(scan.End(line, states.back()));
    }
    return states;
}

TEST(LexStates, EveryAnswerEqualsAFreshScanAfterEachEdit)
{
    // Long enough for several checkpoints, with comments that open and close.
    std::string text;
    const int lines = 3 * secedit::LexStates::kSpacing + 100;
    for (int i = 0; i < lines; ++i)
        text += i % 997 == 0 ? "x := 1; (* a\r\n" : i % 997 == 3 ? "*) y := 2;\r\n" : "z := 3;\r\n";
    SECEdit model;
    model.SetLanguage("ST");
    model.SetEditText(text);
    const char* const pieces[] = {"(*", "*)", "/*", "*/", "{", "}", "'", "//", "\r\n", "a\r\n(* b\r\nc", "x"};
    std::mt19937 random(7);
    for (int step = 0; step < 120; ++step) {
        const int line = static_cast<int>(random() % static_cast<unsigned>(model.GetLineCount()));
        const int col = static_cast<int>(random() % static_cast<unsigned>(model.GetLineLength(line) + 1));
        if (step % 3 == 2 && line + 2 < model.GetLineCount())
            model.DeleteText({line, col}, {line + 2, 0});
        else
            model.InsertText({line, col}, pieces[random() % std::size(pieces)]);
        const std::vector<lexis::State> truth = Truth(model);
        // Near the edit, far below it and far above it, as a view jumping about would ask.
        for (int probe : {line, line + 1, line + 40, static_cast<int>(truth.size()) - 1, line / 2,
                          static_cast<int>(random() % truth.size())}) {
            if (probe < 0 || probe >= static_cast<int>(truth.size()))
                continue;
            ASSERT_EQ(model.LexStateAt(probe), truth[static_cast<std::size_t>(probe)])
                << "step " << step << " line " << probe;
        }
    }
    const std::vector<lexis::State> truth = Truth(model);
    for (int l = static_cast<int>(truth.size()) - 1; l >= 0; l -= 37)
        ASSERT_EQ(model.LexStateAt(l), truth[static_cast<std::size_t>(l)]) << l;
}

TEST(LexStates, AnEditThatOpensACommentRecoloursTheLinesBelowIt)
{
    struct Listener : SECEditObserver {
        int last = -1;
        void OnUpdate(SECEdit*, const SECEditUpdate& update) override { last = update.nLastLine; }
    } listener;
    SECEdit model;
    model.SetLanguage("ST");
    model.SetEditText("a := 1;\r\nb := 2;\r\nc := 3;\r\nd := 4;");
    model.AddObserver(&listener);
    for (int l = 0; l < 4; ++l)
        model.LexStateAt(l);
    model.InsertText({1, 0}, "x");
    EXPECT_EQ(listener.last, 1);
    model.InsertText({1, 0}, "(*");
    EXPECT_EQ(listener.last, 3);
    EXPECT_TRUE(lexis::InsideComment(model.LexStateAt(3)));
    model.RemoveObserver(&listener);
}

} // namespace
