// The evolution of sequences: steps, transitions, divergence and
// convergence, priorities, step.X and step.T, as traces of small networks
// at 100 ms a cycle.
#include "tests/seqsim/RunText.h"

namespace {

using seqsim_test::Input;
using seqsim_test::Lines;
using seqsim_test::Trace;
using seqsim_test::WithoutTags;

// One small sequence with its inputs and the complete trace it must give. The traces show the
// order within a cycle: inputs are applied, actions run, then transitions are tried. A step
// entered in cycle n therefore has its first action scan in cycle n + 1.
struct Network {
    // Printed when the traces differ, so it should say what the network is there to show.
    const char* rule;
    std::string code;
    std::vector<Input> inputs;
    // Cycles count from 0 at 100 ms each: 6 cycles end with the one at 500 ms.
    int cycles;
    // Compared as a whole, so an extra line fails as much as a missing one. Within a cycle each
    // fired transition is followed by the steps it leaves, and the steps entered come after all of
    // them. An unnamed transition appears by its steps, as S->(A,B), a named one by its name.
    std::string trace;  // the expected trace without its tag lines
};

TEST(Sfc, NetworksEvolveAsTheRulesSay)
{
    // The waits follow from one evolution per cycle. In the convergence network Right is TRUE from
    // 100 ms, but L2 becomes active in cycle 3, so Merge fires in cycle 4. In the last network
    // Wait.T is 0 in cycle 0 and reaches 300 ms in cycle 3; Look has already run by then, so Seen
    // turns TRUE in cycle 4, during the scan that belongs to Done.
    const std::vector<Network> networks = {
        {"the initial step is active at start; a transition clears when its step is active and its condition TRUE",
         "VAR_EXTERNAL Go : BOOL; END_VAR\n"
         "INITIAL_STEP Idle: END_STEP\n"
         "STEP Run: END_STEP\n"
         "TRANSITION FROM Idle TO Run := Go; END_TRANSITION\n"
         "TRANSITION FROM Run TO Idle := NOT Go; END_TRANSITION\n",
         {{"Go", "TRUE", 200}, {"Go", "FALSE", 400}},
         6,
         "0ms 0 active Idle\n"
         "200ms 2 input Go = TRUE\n200ms 2 fired Idle->Run\n200ms 2 inactive Idle\n200ms 2 active Run\n"
         "400ms 4 input Go = FALSE\n400ms 4 fired Run->Idle\n400ms 4 inactive Run\n400ms 4 active Idle\n"},
        {"one evolution per cycle: a chain of TRUE conditions moves one step a cycle",
         "INITIAL_STEP A: END_STEP STEP B: END_STEP STEP C: END_STEP\n"
         "TRANSITION FROM A TO B := TRUE; END_TRANSITION\n"
         "TRANSITION FROM B TO C := TRUE; END_TRANSITION\n",
         {},
         3,
         "0ms 0 active A\n0ms 0 fired A->B\n0ms 0 inactive A\n0ms 0 active B\n"
         "100ms 1 fired B->C\n100ms 1 inactive B\n100ms 1 active C\n"},
        {"simultaneous divergence, and a convergence that waits for both branches",
         "VAR_EXTERNAL Left, Right : BOOL; END_VAR\n"
         "INITIAL_STEP Start: END_STEP STEP L1: END_STEP STEP R1: END_STEP STEP L2: END_STEP STEP Join: END_STEP\n"
         "TRANSITION Split FROM Start TO (L1, R1) := TRUE; END_TRANSITION\n"
         "TRANSITION FROM L1 TO L2 := Left; END_TRANSITION\n"
         "TRANSITION Merge FROM (L2, R1) TO Join := Right; END_TRANSITION\n",
         {{"Right", "TRUE", 100}, {"Left", "TRUE", 300}},
         6,
         "0ms 0 active Start\n0ms 0 fired Split\n0ms 0 inactive Start\n0ms 0 active L1\n0ms 0 active R1\n"
         "100ms 1 input Right = TRUE\n"
         "300ms 3 input Left = TRUE\n300ms 3 fired L1->L2\n300ms 3 inactive L1\n300ms 3 active L2\n"
         "400ms 4 fired Merge\n400ms 4 inactive L2\n400ms 4 inactive R1\n400ms 4 active Join\n"},
        {"a selection clears the transition of the lowest PRIORITY among those that could",
         "INITIAL_STEP S: END_STEP STEP A: END_STEP STEP B: END_STEP\n"
         "TRANSITION ToA (PRIORITY := 2) FROM S TO A := TRUE; END_TRANSITION\n"
         "TRANSITION ToB (PRIORITY := 1) FROM S TO B := TRUE; END_TRANSITION\n",
         {},
         2,
         "0ms 0 active S\n0ms 0 fired ToB\n0ms 0 inactive S\n0ms 0 active B\n"},
        {"without priorities, the transition written first wins",
         "INITIAL_STEP S: END_STEP STEP A: END_STEP STEP B: END_STEP\n"
         "TRANSITION ToA FROM S TO A := TRUE; END_TRANSITION\n"
         "TRANSITION ToB FROM S TO B := TRUE; END_TRANSITION\n",
         {},
         2,
         "0ms 0 active S\n0ms 0 fired ToA\n0ms 0 inactive S\n0ms 0 active A\n"},
        {"transitions of parallel branches clear in the same cycle",
         "INITIAL_STEP S: END_STEP STEP A: END_STEP STEP B: END_STEP STEP A2: END_STEP STEP B2: END_STEP\n"
         "TRANSITION FROM S TO (A, B) := TRUE; END_TRANSITION\n"
         "TRANSITION FROM A TO A2 := TRUE; END_TRANSITION\n"
         "TRANSITION FROM B TO B2 := TRUE; END_TRANSITION\n",
         {},
         2,
         "0ms 0 active S\n0ms 0 fired S->(A,B)\n0ms 0 inactive S\n0ms 0 active A\n0ms 0 active B\n"
         "100ms 1 fired A->A2\n100ms 1 inactive A\n100ms 1 fired B->B2\n100ms 1 inactive B\n"
         "100ms 1 active A2\n100ms 1 active B2\n"},
        {"step.T counts from 0 in the first active cycle; step.X reads as a BOOL, also of a later step",
         "VAR_EXTERNAL Seen : BOOL; END_VAR\n"
         "INITIAL_STEP Wait: Look(N); END_STEP\n"
         "ACTION Look: Seen := Done.X; END_ACTION\n"
         "TRANSITION FROM Wait TO Done := Wait.T >= T#300ms; END_TRANSITION\n"
         "STEP Done: Look(N); END_STEP\n",
         {},
         6,
         "0ms 0 active Wait\n300ms 3 fired Wait->Done\n300ms 3 inactive Wait\n300ms 3 active Done\n"
         "400ms 4 Seen = TRUE\n"},
    };
    // The tag lines are stripped because the expected traces leave them out; step, input and value
    // lines all count.
    for (const Network& n : networks)
        EXPECT_EQ(WithoutTags(Trace(n.code, n.cycles, n.inputs)), n.trace) << n.rule;
}

// Run is active from 200 ms to 800 ms (cycles 2 to 8); Clear, which resets,
// at 1.3 s and 1.4 s.
const char* kQualifierNetwork =
    "VAR_EXTERNAL Go, Stop, Out : BOOL; n : INT; END_VAR\n"
    "VAR tl : TIME := T#300ms; END_VAR\n"
    "INITIAL_STEP Idle: END_STEP\n"
    "STEP Run: %s; END_STEP\n"
    "STEP Wait: END_STEP\n"
    "STEP Clear: Out(R); END_STEP\n"
    "ACTION Count: n := n + 1; END_ACTION\n"
    "TRANSITION FROM Idle TO Run := Go; END_TRANSITION\n"
    "TRANSITION FROM Run TO Wait := NOT Go; END_TRANSITION\n"
    "TRANSITION FROM Wait TO Clear := Stop; END_TRANSITION\n"
    "TRANSITION FROM Clear TO Idle := NOT Stop; END_TRANSITION\n";

TEST(Sfc, EveryQualifierDrivesItsActionAsTheStandardSays)
{
    struct Case {
        // Replaces the %s in step Run, so it must be a complete action association without the
        // closing semicolon.
        const char* association;
        // The text by which the trace lines are picked: "Out =" for the cases that drive the
        // variable, "n =" for those that run Count.
        const char* watched;
        // Empty when the variable must not change at all during the run.
        std::string lines;
    };
    // Run is scanned from 200 ms to 800 ms, and times count from 200 ms: a limit or delay of 300
    // ms ends at 500 ms. The 1 s cases tell the delayed forms apart, since the delay would end at
    // 1.2 s, after Run is left. D and DS then do nothing, while SD has stored the request and
    // still sets Out, until Clear resets it at 1.3 s. SL drops Out at its limit without waiting
    // for the reset. P1 and P0 count once, on entry and on exit.
    const std::vector<Case> cases = {
        {"Out(N)", "Out =", "200ms 2 Out = TRUE\n900ms 9 Out = FALSE\n"},
        {"Out()", "Out =", "200ms 2 Out = TRUE\n900ms 9 Out = FALSE\n"},
        {"Out(S)", "Out =", "200ms 2 Out = TRUE\n1s300ms 13 Out = FALSE\n"},
        {"Out(P)", "Out =", "200ms 2 Out = TRUE\n300ms 3 Out = FALSE\n"},
        {"Out(L, T#300ms)", "Out =", "200ms 2 Out = TRUE\n500ms 5 Out = FALSE\n"},
        {"Out(L, tl)", "Out =", "200ms 2 Out = TRUE\n500ms 5 Out = FALSE\n"},
        {"Out(D, T#300ms)", "Out =", "500ms 5 Out = TRUE\n900ms 9 Out = FALSE\n"},
        {"Out(D, T#1s)", "Out =", ""},
        {"Out(SD, T#300ms)", "Out =", "500ms 5 Out = TRUE\n1s300ms 13 Out = FALSE\n"},
        {"Out(SD, T#1s)", "Out =", "1s200ms 12 Out = TRUE\n1s300ms 13 Out = FALSE\n"},
        {"Out(DS, T#300ms)", "Out =", "500ms 5 Out = TRUE\n1s300ms 13 Out = FALSE\n"},
        {"Out(DS, T#1s)", "Out =", ""},
        {"Out(SL, T#300ms)", "Out =", "200ms 2 Out = TRUE\n500ms 5 Out = FALSE\n"},
        {"Count(P1)", "n =", "200ms 2 n = 1\n"},
        {"Count(P0)", "n =", "900ms 9 n = 1\n"},
        // Seven active cycles, then the final scan.
        {"Count(N)", "n =",
         "200ms 2 n = 1\n300ms 3 n = 2\n400ms 4 n = 3\n500ms 5 n = 4\n600ms 6 n = 5\n700ms 7 n = 6\n"
         "800ms 8 n = 7\n900ms 9 n = 8\n"},
        // P runs with Q TRUE in the activating cycle, then once more as Q falls.
        {"Count(P)", "n =", "200ms 2 n = 1\n300ms 3 n = 2\n"},
    };
    // Each input moves the sequence in its own cycle, and the new step acts one cycle later. Go at
    // 100 ms gives Run its first scan at 200 ms, its fall at 800 ms shows in Out at 900 ms, and
    // Stop at 1.2 s brings the reset at 1.3 s.
    const std::vector<Input> inputs = {
        {"Go", "TRUE", 100}, {"Go", "FALSE", 800}, {"Stop", "TRUE", 1200}, {"Stop", "FALSE", 1400}};
    for (const Case& c : cases) {
        char code[2048];
        // The network text is the format string, so %s must stay its one conversion, and a literal
        // percent sign would have to be doubled. snprintf cuts an overlong text off without an
        // error, so the buffer must stay larger than the network with its association.
        std::snprintf(code, sizeof code, kQualifierNetwork, c.association);
        // 16 cycles reach 1.5 s, one past the last reset scan at 1.4 s, so an Out that came back
        // would be seen.
        const std::string trace = Trace(code, 16, inputs);
        EXPECT_EQ(Lines(trace, c.watched), c.lines) << c.association << "\n" << trace;
    }
}

TEST(Sfc, ABoolVariableAssociatedWithTwoActiveStepsStaysSetWhileEitherIs)
{
    // A and B are entered in cycle 0 and first scanned at 100 ms, where Out turns TRUE. B.T is 0
    // there and 200 ms at 300 ms, when B is left. A has no transition out and goes on holding Out.
    const char* code =
        "VAR_EXTERNAL Out : BOOL; END_VAR\n"
        "INITIAL_STEP S: END_STEP STEP A: Out(N); END_STEP STEP B: Out(N); END_STEP STEP B2: END_STEP\n"
        "TRANSITION FROM S TO (A, B) := TRUE; END_TRANSITION\n"
        "TRANSITION FROM B TO B2 := B.T >= T#200ms; END_TRANSITION\n";
    // A single line is the point of the test: if leaving B cleared the variable, an "Out = FALSE"
    // would follow at 400 ms, well within the 8 cycles.
    EXPECT_EQ(Lines(Trace(code, 8), "Out ="), "100ms 1 Out = TRUE\n");
}

// A gravel bin in textual SFC, after the standard's example: fill until the
// bin is full (with a horn for the first half second), let the load settle
// on a timer, discharge through the gate onto a conveyor (stored), and
// count the batch as the conveyor is reset, back to Ready.
TEST(Sfc, TheGravelBinRunsToTheEndOfItsCycle)
{
    // The timer advances because the action Weigh calls it. Settling is entered at 800 ms, so the
    // first call comes at 900 ms and settle.Q turns TRUE at 1.9 s, where the transition sees it in
    // the same cycle. After the step is left, the final scan of Weigh passes Settling.X as FALSE,
    // which resets the timer for the next batch.
    const char* code =
        "VAR_EXTERNAL Start, Full, Empty : BOOL; Feeder, Gate, Horn, Conveyor : BOOL; Batches : INT; END_VAR\n"
        "VAR settle : TON; END_VAR\n"
        "INITIAL_STEP Ready: END_STEP\n"
        "STEP Filling: Feeder(N); Horn(L, T#500ms); END_STEP\n"
        "STEP Settling: Weigh(N); END_STEP\n"
        "STEP Discharging: Gate(N); Conveyor(S); END_STEP\n"
        "STEP Done: Conveyor(R); Count(P1); END_STEP\n"
        "ACTION Weigh: settle(IN := Settling.X, PT := T#1s); END_ACTION\n"
        "ACTION Count: Batches := Batches + 1; END_ACTION\n"
        "TRANSITION FROM Ready TO Filling := Start; END_TRANSITION\n"
        "TRANSITION FROM Filling TO Settling := Full; END_TRANSITION\n"
        "TRANSITION FROM Settling TO Discharging := settle.Q; END_TRANSITION\n"
        "TRANSITION FROM Discharging TO Done := Empty; END_TRANSITION\n"
        "TRANSITION FROM Done TO Ready := Done.T >= T#200ms; END_TRANSITION\n";
    // Start falls back at 300 ms so that Ready, reached again at 2.8 s, does not begin a second
    // batch; the cycles up to 3.1 s would show one. Full and Empty each fall after the transition
    // they cause.
    const std::string trace = Trace(code, 32,
                                    {{"Start", "TRUE", 100}, {"Start", "FALSE", 300}, {"Full", "TRUE", 800},
                                     {"Full", "FALSE", 1500}, {"Empty", "TRUE", 2500}, {"Empty", "FALSE", 2800}});
    // Horn comes on at 200 ms and ends 500 ms later, while Filling is still active. At 2.6 s Gate
    // falls because its step was left, but Conveyor was stored by S and falls through the R in
    // Done. Done is scanned at 2.6, 2.7 and 2.8 s, yet Batches stays at 1, as P1 acts once.
    EXPECT_EQ(WithoutTags(trace),
              "0ms 0 active Ready\n"
              "100ms 1 input Start = TRUE\n100ms 1 fired Ready->Filling\n100ms 1 inactive Ready\n100ms 1 active Filling\n"
              "200ms 2 Feeder = TRUE\n200ms 2 Horn = TRUE\n"
              "300ms 3 input Start = FALSE\n"
              "700ms 7 Horn = FALSE\n"
              "800ms 8 input Full = TRUE\n800ms 8 fired Filling->Settling\n800ms 8 inactive Filling\n"
              "800ms 8 active Settling\n"
              "900ms 9 Feeder = FALSE\n"
              "1s500ms 15 input Full = FALSE\n"
              "1s900ms 19 fired Settling->Discharging\n1s900ms 19 inactive Settling\n1s900ms 19 active Discharging\n"
              "2s 20 Gate = TRUE\n2s 20 Conveyor = TRUE\n"
              "2s500ms 25 input Empty = TRUE\n2s500ms 25 fired Discharging->Done\n2s500ms 25 inactive Discharging\n"
              "2s500ms 25 active Done\n"
              "2s600ms 26 Gate = FALSE\n2s600ms 26 Conveyor = FALSE\n2s600ms 26 Batches = 1\n"
              "2s800ms 28 input Empty = FALSE\n2s800ms 28 fired Done->Ready\n2s800ms 28 inactive Done\n"
              "2s800ms 28 active Ready\n");
}

}  // namespace
