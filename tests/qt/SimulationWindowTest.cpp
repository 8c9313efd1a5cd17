// The simulation window over a block's shown text: link blocks give the
// code of their snippets on their own lines, a forced input moves the active
// step, the fired transition and the trace reach the window's owner, and a
// change of the code asks to restart.
#include "host/qt/ShownCode.h"
#include "host/qt/SimulationWindow.h"

#include <gtest/gtest.h>

namespace {

// A shown text: a short link, a long one whose snippet sets Lamp, and the
// network; the steps stand on lines 12 and 14.
const std::string kShown =
    "(* block *)\r\n"                                                          // 1
    "ACTION Control:\r\n"                                                      // 2
    "\xF0-> ------|\r\n-> Reference Link Name: RAMP_LINK |\r\n-> -----\xBA\r\n"  // 3-5
    "\xF0-> ------|\r\n-> Reference Link Name: LAMP_LINK |\r\n"                 // 6-7
    "-> TEMPLATE REFERENCE LINK - ASSOCIATED CODE SNIPPETS |\r\n-> ------|\r\n"  // 8-9
    "-> Lamp := Go;\r\n-> ------\xBA\r\n"                                         // 10-11
    "END_ACTION INITIAL_STEP Idle: Control(N); END_STEP\r\n"                   // 12
    "TRANSITION FROM Idle TO Run := Go; END_TRANSITION\r\n"                    // 13
    "STEP Run: Control(N); END_STEP\r\n";                                       // 14

TEST(ShownCode, LinkBlocksGiveTheirSnippetsOnTheirOwnLines)
{
    const vedra::ShownCode code = vedra::CodeOfShownText(kShown);
    EXPECT_EQ(code.code,
              "(* block *)\r\nACTION Control:\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nLamp := Go;\r\n\r\n"
              "END_ACTION INITIAL_STEP Idle: Control(N); END_STEP\r\n"
              "TRANSITION FROM Idle TO Run := Go; END_TRANSITION\r\nSTEP Run: Control(N); END_STEP\r\n");
    EXPECT_EQ(code.shortLinks, std::vector<std::string>{"RAMP_LINK"});
}

TEST(SimulationWindow, AForcedInputMovesTheActiveStepAndTheTraceGoesOut)
{
    std::string text = kShown;
    std::uint64_t revision = 1;
    std::vector<std::string> trace;
    vedra::SimulationWindow::Source source;
    source.text = [&] { return std::optional<std::string>(text); };
    source.revision = [&] { return revision; };
    source.traceLine = [&](const std::string& line) { trace.push_back(line); };
    auto* window = new vedra::SimulationWindow("block", std::move(source));
    QString error;
    ASSERT_TRUE(window->Load(error)) << error.toStdString();
    EXPECT_EQ(window->ActiveLines(), std::vector<int>{12});
    window->RunCycles(2);
    EXPECT_FALSE(window->ForceInput("Nothing", "TRUE", error));
    EXPECT_EQ(error.toStdString(), "'Nothing' is not a name of the block");
    EXPECT_FALSE(window->ForceInput("Go", "maybe", error));
    ASSERT_TRUE(window->ForceInput("Go", "TRUE", error));
    window->RunCycles(1);
    EXPECT_EQ(window->ActiveLines(), std::vector<int>{14});
    const std::vector<std::string> expected = {"tag Lamp BOOL", "tag Go BOOL", "0ms 0 active Idle",
                                               "200ms 2 input Go = TRUE", "200ms 2 fired Idle->Run",
                                               "200ms 2 inactive Idle", "200ms 2 active Run", "200ms 2 Lamp = TRUE"};
    EXPECT_EQ(trace, expected);
    delete window;
}

}  // namespace
