// quill simulate on files: the trace, a stored trace that differs, JUnit
// results, step limits with the answer to "why is this step still active",
// and one line for each kind of bad input.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "host/cli/commands/SimulateCommand.h"
#include "tests/support/TempFolder.h"

namespace {

// Calls the command's entry function inside the test process and checks its return code and the
// text it leaves in two string streams. A test writes input files to a temporary folder, passes
// their paths as arguments and reads the streams before the next run empties them; JUnit results
// are read back from disk. The tests expect 0 when a run agrees with its stored trace or has none
// to differ from, 1 for a difference, an exceeded step limit or a run-time fault, and 2 for bad
// input.
const char* kFill =
    "VAR_EXTERNAL Start : BOOL; Level : INT; Valve : BOOL; END_VAR\n"  // 1
    "INITIAL_STEP Idle: END_STEP\n"                                     // 2
    "STEP Fill: Valve(N); END_STEP\n"                                   // 3
    "TRANSITION FROM Idle TO Fill := Start; END_TRANSITION\n"           // 4
    "TRANSITION Full FROM Fill TO Idle := Level >= 80 AND NOT Start; END_TRANSITION\n";

// Google Test builds a new fixture object for each test, so names such as fill.seq can be reused
// without one test seeing another's files.
class SimulateCommand : public ::testing::Test {
protected:
    // Returns the full path, because the tests both pass it to the command and look for it in the
    // messages. A file already there under that name is replaced.
    std::string Write(const std::string& name, const std::string& content)
    {
        const std::string path = (folder.path() / name).string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the command opens it.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // Empties both streams first, so a check sees the last run alone. Text needed after another
    // run has to be copied out before it, as the first test does with its trace.
    int Run(cli::CommandArguments arguments)
    {
        out.str("");
        err.str("");
        return cli::SimulateBlock(arguments, out, err);
    }

    // A file that cannot be opened gives an empty string, so a missing result file shows up as a
    // failed search in the caller.
    std::string ReadBack(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    testsupport::TempFolder folder;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(SimulateCommand, PrintsTheTraceAndAgreesWithItsStoredCopy)
{
    const std::string code = Write("fill.seq", kFill);
    const std::string stimulus = Write("fill.stim", "0ms Start TRUE\n200ms Level 85\n300ms Start FALSE\n");
    // 500ms at 100ms a cycle is five cycles, 0 to 4, so the last possible time in the trace is
    // 400ms. The second run asks for the same length with --cycles 5 and names the block by
    // position instead of with --seq.
    ASSERT_EQ(Run({"--seq", code, "--cycle", "100ms", "--for", "500ms", "--stimulus", stimulus}), 0) << err.str();
    const std::string trace = out.str();
    // Level reaches 85 at 200ms, but Full also needs Start to be FALSE and so fires at 300ms.
    // Valve follows its step one cycle late both ways: Fill is entered at 0ms and left at 300ms,
    // Valve changes at 100ms and 400ms.
    EXPECT_EQ(trace,
              "tag Start BOOL\ntag Level INT\ntag Valve BOOL\n"
              "0ms 0 active Idle\n0ms 0 input Start = TRUE\n0ms 0 fired Idle->Fill\n0ms 0 inactive Idle\n"
              "0ms 0 active Fill\n100ms 1 Valve = TRUE\n200ms 2 input Level = 85\n300ms 3 input Start = FALSE\n"
              "300ms 3 fired Full\n300ms 3 inactive Fill\n300ms 3 active Idle\n400ms 4 Valve = FALSE\n");
    // The added first line is not part of the trace; the 0 expected below shows that a # line in a
    // stored trace does not count as a difference.
    const std::string expected = Write("fill.trace", "# kept with the block\n" + trace);
    const std::string junit = (folder.path() / "fill.xml").string();
    EXPECT_EQ(Run({code, "--cycle", "100ms", "--cycles", "5", "--stimulus", stimulus, "--expect", expected, "--junit",
                   junit}),
              0);
    EXPECT_NE(ReadBack(junit).find("tests=\"1\" failures=\"0\""), std::string::npos);
}

TEST_F(SimulateCommand, ADifferenceIsNamedAtItsLineWithWhyTheStepIsStillActive)
{
    const std::string code = Write("fill.seq", kFill);
    const std::string expected = Write("fill.trace",
                                       "tag Start BOOL\ntag Level INT\ntag Valve BOOL\n0ms 0 active Idle\n"
                                       "0ms 0 input Start = TRUE\n0ms 0 fired Idle->Fill\n0ms 0 inactive Idle\n"
                                       "0ms 0 active Fill\n100ms 1 input Level = 50\n100ms 1 Valve = TRUE\n"
                                       "200ms 2 fired Full\n");
    const std::string junit = (folder.path() / "fill.xml").string();
    EXPECT_EQ(Run({code, "--cycle", "100ms", "--for", "300ms", "--set", "Start=TRUE", "--set", "Level=50@100ms",
                   "--expect", expected, "--junit", junit}),
              1);
    const std::string text = out.str();
    EXPECT_NE(text.find(expected + ":11: expected '200ms 2 fired Full', the run ended before it\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("why: step Fill has been active for T#100ms\n"
                        "why:   Full (line 5): Level >= 80 AND NOT Start = FALSE\n"
                        "why:     FALSE  Level >= 80   [Level = 50]\n"
                        "why:     FALSE  NOT Start   [Start = TRUE]\n"),
              std::string::npos)
        << text;
    EXPECT_NE(ReadBack(junit).find("failures=\"1\""), std::string::npos);
}

TEST_F(SimulateCommand, AStepActiveLongerThanItsLimitEndsTheRun)
{
    const std::string code = Write("fill.seq", kFill);
    // Fill is entered at 100ms and its time counts from 200ms. At 700ms it has reached exactly
    // 500ms, which is still allowed; at 800ms it is 600ms, so the run stops at cycle 8 of the 20
    // that 2s would give.
    EXPECT_EQ(Run({code, "--cycle", "100ms", "--for", "2s", "--set", "Start=TRUE@100ms", "--limit", "Fill=T#500ms"}),
              1);
    EXPECT_NE(out.str().find("800ms 8 limit Fill\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("why: step Fill has been active for T#600ms\n"), std::string::npos) << out.str();
}

TEST_F(SimulateCommand, ARunTimeFaultEndsTheRunWithItsLine)
{
    // SINT ends at 127. Starting from 125, cycle 0 gives 126, cycle 1 gives 127 and cycle 2
    // overflows, so the third of the ten cycles ends the run.
    const std::string code = Write("count.seq",
                                   "VAR n : SINT := 125; END_VAR\n"
                                   "INITIAL_STEP Main: Count(N); END_STEP\n"
                                   "ACTION Count: n := n + 1; END_ACTION\n");
    EXPECT_EQ(Run({code, "--cycle", "10ms", "--cycles", "10", "--watch", "n"}), 1);
    EXPECT_NE(out.str().find("0ms 0 n = 126\n10ms 1 n = 127\n20ms 2 fault line 3: integer overflow: 127 + 1 does not "
                             "fit SINT\n"),
              std::string::npos)
        << out.str();
}

TEST_F(SimulateCommand, BadInputIsOneLineNamingWhereAndWhat)
{
    const std::string code = Write("fill.seq", kFill);
    // Nowhere starts at column 25 of the second line, which is the 2:25 in the expected message.
    const std::string broken = Write("broken.seq", "INITIAL_STEP Idle: END_STEP\nTRANSITION FROM Idle TO Nowhere := TRUE; END_TRANSITION\n");
    const std::string badStimulus = Write("bad.stim", "# inputs\n0ms Start TRUE\nsoon Start FALSE\n");
    const std::string badType = Write("type.stim", "tag Level FLOAT\n");
    const std::string badValue = Write("value.stim", "\n1s Level high\n");
    struct Case {
        cli::CommandArguments arguments;
        std::string line;
    };
    // The expected text is compared as a beginning, so the usage case and the missing file case
    // can stop before the rest of their message.
    const std::vector<Case> cases = {
        {{code, "--cycle", "100ms"}, "quill: usage: quill simulate"},
        {{code, "--cycle", "fast", "--cycles", "3"}, "quill: --cycle fast: expected a time such as 100ms or 10s\n"},
        {{code, "--cycle", "100ms", "--cycles", "3", "--stimulus", badStimulus},
         "quill: " + badStimulus + ":3: expected 'TIME NAME VALUE' (a time such as 1s or 250ms) or 'tag NAME TYPE'\n"},
        {{code, "--cycle", "100ms", "--cycles", "3", "--stimulus", badType},
         "quill: " + badType + ":1: expected 'tag NAME TYPE' with an elementary type (BOOL, INT, REAL, TIME, ...)\n"},
        {{code, "--cycle", "100ms", "--cycles", "3", "--stimulus", badValue},
         "quill: " + badValue + ":2: 'high' is not a value of Level's type INT\n"},
        {{code, "--cycle", "100ms", "--cycles", "3", "--set", "Pressure=1"},
         "quill: --set Pressure=1: 'Pressure' is not a name of the block\n"},
        {{code, "--cycle", "100ms", "--cycles", "3", "--set", "Fill.X=TRUE"},
         "quill: --set Fill.X=TRUE: 'Fill.X' cannot be set: it is read-only\n"},
        {{code, "--cycle", "100ms", "--cycles", "3", "--set", "Level=70000@1s"},
         "quill: --set Level=70000@1s: '70000' is not a value of Level's type INT\n"},
        {{code, "--cycle", "100ms", "--cycles", "3", "--set", "Level=7@later"},
         "quill: --set Level=7@later: expected a time after '@', such as 1s or 250ms\n"},
        {{code, "--cycle", "100ms", "--cycles", "3", "--watch", "Pressure"},
         "quill: --watch Pressure: 'Pressure' is not a name of the block\n"},
        {{code, "--cycle", "100ms", "--cycles", "3", "--limit", "Drain=1s"},
         "quill: --limit Drain=1s: expected STEP=TIME with a step of the block\n"},
        {{broken, "--cycle", "100ms", "--cycles", "3"},
         broken + ":2:25: C2005: transition to unknown step 'Nowhere'\n"},
        {{(folder.path() / "none.seq").string(), "--cycle", "100ms", "--cycles", "3"},
         "quill: " + (folder.path() / "none.seq").string() + ": "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.arguments), 2) << c.line;
        EXPECT_EQ(err.str().substr(0, c.line.size()), c.line);
        const std::string message = err.str();
        // Exactly one line end is required, which also catches further lines that the comparison
        // of the beginning would let through.
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        EXPECT_EQ(out.str(), "");
    }
}

}  // namespace
