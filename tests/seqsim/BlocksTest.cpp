// The standard function blocks on the simulated clock, called every cycle
// of 100 ms from one always active step.
#include "tests/seqsim/RunText.h"

namespace {

using seqsim_test::Lines;
using seqsim_test::Trace;

// In is TRUE from 100 ms to 300 ms and from 500 ms to 1.2 s; Reset from 1 s.
std::string RunBlock(const std::string& declaration, const std::string& body, const std::string& watched)
{
    // Main has no transition to leave by, so the action runs in every cycle. In, Reset and Q are
    // external and are traced as tags; the block b is local, so its members have to be watched by
    // name.
    const std::string code = "VAR_EXTERNAL In, Reset, Q : BOOL; END_VAR\n"
                             "VAR " + declaration + " END_VAR\n"
                             "INITIAL_STEP Main: Body(N); END_STEP\n"
                             "ACTION Body: " + body + " END_ACTION\n";
    // 17 cycles cover 0 ms to 1.6 s, enough for the TOF case to fall at 1.5 s. The Reset entry
    // stands after a later one: inputs need not be listed by time.
    const std::string trace = Trace(code, 17,
                                    {{"In", "TRUE", 100}, {"In", "FALSE", 300}, {"In", "TRUE", 500},
                                     {"In", "FALSE", 1200}, {"Reset", "TRUE", 1000}},
                                    watched == "Q" ? std::vector<std::string>{} : std::vector<std::string>{"b." + watched});
    // The leading space keeps " Q =" from matching inside "b.Q =", and the " =" ends the name.
    return Lines(trace, watched == "Q" ? " Q =" : " b." + watched + " =");
}

TEST(Blocks, EachStandardBlockFollowsTheSimulatedClock)
{
    struct Case {
        const char* declaration;
        const char* body;
        const char* watched;
        const char* lines;
    };
    // The lines hold changes, not a value per cycle, so a CTU that starts at 0 is first seen at
    // 100 ms. CTD shows 2 at 0 ms because its LD is TRUE in the first cycle, with Q FALSE, CV 0
    // and In FALSE. Once it has counted down to 0, Q holds LD off, and no reload follows when In
    // falls at 1.2 s.
    const Case cases[] = {
        {"b : TON;", "b(IN := In, PT := T#300ms); Q := b.Q;", "Q", "800ms 8 Q = TRUE\n1s200ms 12 Q = FALSE\n"},
        {"b : TON := (PT := T#300ms);", "b(IN := In, Q => Q);", "ET",
         "200ms 2 b.ET = T#100ms\n300ms 3 b.ET = T#0ms\n600ms 6 b.ET = T#100ms\n700ms 7 b.ET = T#200ms\n"
         "800ms 8 b.ET = T#300ms\n1s200ms 12 b.ET = T#0ms\n"},
        {"b : TOF;", "b(IN := In, PT := T#300ms); Q := b.Q;", "Q", "100ms 1 Q = TRUE\n1s500ms 15 Q = FALSE\n"},
        {"b : TP;", "b(In, T#300ms); Q := b.Q;", "Q",
         "100ms 1 Q = TRUE\n400ms 4 Q = FALSE\n500ms 5 Q = TRUE\n800ms 8 Q = FALSE\n"},
        {"b : CTU;", "b(CU := In, R := Reset, PV := 2); Q := b.Q;", "CV",
         "100ms 1 b.CV = 1\n500ms 5 b.CV = 2\n1s 10 b.CV = 0\n"},
        {"b : CTU;", "b(CU := In, R := FALSE, PV := 2); Q := b.Q;", "Q", "500ms 5 Q = TRUE\n"},
        {"b : CTD;", "b(CD := In, LD := NOT b.Q AND b.CV = 0 AND NOT In, PV := 2); Q := b.Q;", "CV",
         "0ms 0 b.CV = 2\n100ms 1 b.CV = 1\n500ms 5 b.CV = 0\n"},
        {"b : CTUD;", "b(CU := In, CD := Reset, R := FALSE, LD := FALSE, PV := 2); Q := b.QU;", "CV",
         "100ms 1 b.CV = 1\n500ms 5 b.CV = 2\n1s 10 b.CV = 1\n"},
        {"b : R_TRIG;", "b(CLK := In); Q := b.Q;", "Q",
         "100ms 1 Q = TRUE\n200ms 2 Q = FALSE\n500ms 5 Q = TRUE\n600ms 6 Q = FALSE\n"},
        {"b : F_TRIG;", "b(CLK := In); Q := b.Q;", "Q",
         "300ms 3 Q = TRUE\n400ms 4 Q = FALSE\n1s200ms 12 Q = TRUE\n1s300ms 13 Q = FALSE\n"},
        {"b : SR;", "b(S1 := In, R := Reset); Q := b.Q1;", "Q", "100ms 1 Q = TRUE\n1s200ms 12 Q = FALSE\n"},
        {"b : RS;", "b(S := In, R1 := Reset); Q := b.Q1;", "Q", "100ms 1 Q = TRUE\n1s 10 Q = FALSE\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunBlock(c.declaration, c.body, c.watched), c.lines) << c.declaration << " " << c.body;
}

}  // namespace
