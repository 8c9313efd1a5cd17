// quill script's simulate commands on the demo's heater monitor S1: its
// code with the links expanded runs, an input set in the session moves the
// active step, and what holds the step is told.
#include "tests/quill/editing/ScriptFixture.h"

namespace {

using SimulateScriptTest = quill::test::ScriptFixture;

TEST_F(SimulateScriptTest, AnInputSetInTheSessionMovesTheActiveStep)
{
    ASSERT_EQ(Run("open Plant\\Area\\1-000-0000-00000041\n"
                  "simulate start 100ms\n"
                  "simulate set S1.RUN TRUE\n"
                  "simulate step 2\n"
                  "simulate set S1.DONE TRUE\n"
                  "simulate step\n"
                  "simulate why HOLD\n"
                  "simulate watch\n"
                  "simulate stop\n"),
              0)
        << err;
    EXPECT_TRUE(Printed("tag S1.RUN BOOL\ntag OUT LREAL\n")) << out;
    // OUT ramps by the RAMP link's 1.0 a cycle while S1.RUN holds.
    EXPECT_TRUE(Printed("0ms 0 input S1.RUN = TRUE\n0ms 0 OUT = 1.0\n")) << out;
    EXPECT_TRUE(Printed("100ms 1 OUT = 2.0\n")) << out;
    EXPECT_TRUE(Printed("200ms 2 fired START->HOLD\n200ms 2 inactive START\n200ms 2 active HOLD\n")) << out;
    EXPECT_TRUE(Printed("cycle 3\n")) << out;
    EXPECT_TRUE(Printed("    FALSE  NOT S1.DONE   [S1.DONE = TRUE]\n")) << out;
    EXPECT_TRUE(Printed("active HOLD\n")) << out;
    EXPECT_TRUE(Printed("tag OUT LREAL = 3.0\n")) << out;
    EXPECT_TRUE(Printed("stopped\n")) << out;
}

TEST_F(SimulateScriptTest, ABadSimulateLineStopsTheScriptWithWhatIsWrong)
{
    struct Case {
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {"simulate step\n", "no simulation runs (simulate start starts one)"},
        {"simulate start\n", "simulate start needs an open SEQ block"},
        {"open Plant\\Area\\1-000-0000-00000041\nsimulate start\nsimulate set PRESSURE 3\n",
         "'PRESSURE' is not a name of the block"},
        {"open Plant\\Area\\1-000-0000-00000041\nsimulate start\nsimulate set START.X TRUE\n",
         "'START.X' cannot be set: it is read-only"},
        {"open Plant\\Area\\1-000-0000-00000041\nsimulate start\nsimulate why NOWHERE\n",
         "\"NOWHERE\" is not a step of the block"},
        {"open Plant\\Area\\1-000-0000-00000081\nsimulate start\n", "the block cannot be simulated: (9:48) S1010"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(Run(c.script), 0) << c.script;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.script << "\n" << err;
    }
}

}  // namespace
