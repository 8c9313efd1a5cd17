// quill grep, quill replace and quill where-used run as a user runs them, on
// a copy of the demo configuration.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "tests/support/DemoIds.h"
#include "tests/support/OtherProcessLock.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
namespace demo = testsupport::demo;

// Runs the built program through the shell, in a temporary folder where the set-up has just
// created a demo database, and checks its exit status and printed text. Standard output and
// standard error go to two files, which are read into an Outcome before the next run overwrites
// them. The searches compare whole outputs with the demo's known content. The replacement test
// also reads the stored code before and after, to show what was saved and what was left alone.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// A file that is missing or empty gives an empty string, so a command that prints nothing needs no
// special case.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The database is made anew for each test, so the replacements saved by one test cannot change
// what another finds.
class WorkspaceCommands : public ::testing::Test {
protected:
    // A failed assertion here makes Google Test skip the test body, so no test runs against a
    // database that was not made.
    void SetUp() override { ASSERT_EQ(Run("demo demo.db").status, 0); }

    // The arguments reach the shell as they are, so a caller has to quote patterns with spaces or
    // special characters itself. The cd comes first, which is why demo.db, out and err can be
    // named without a folder.
    Outcome Run(const std::string& arguments)
    {
        const std::string command = "cd '" + root.string() + "' && QUILL_USER=tester '" QUILL_PROGRAM "' " + arguments
                                    + " >out 2>err";
        // The result is a wait status and not the exit code: on Linux an exit code of 3 arrives as
        // 768, from which WEXITSTATUS takes the 3.
        const int raw = std::system(command.c_str());
        return {WEXITSTATUS(raw), ReadFile(root / "out"), ReadFile(root / "err")};
    }

    // Gives the object's code in its stored form, where a link is a short reference and not the
    // generated code that grep searches.
    std::string Stored(const std::string& oid) { return Run("show --stored demo.db " + oid).out; }

    testsupport::TempFolder folder;
    // Members are initialised in the order of their declaration, so this one has to stay below the
    // folder whose path it copies.
    const fs::path root = folder.path();
};

// The arguments are a piece of shell command line with its own quotes. The expected status is 0
// for a match, 1 for none and 2 for a bad pattern or an unknown object; the -x case expects 1 as
// well.
struct GrepCase {
    const char* arguments;
    int status;
    const char* out;  // the whole of stdout
};

TEST_F(WorkspaceCommands, GrepFindsInTheShownCodeOfEveryObject)
{
    // Columns count characters, not bytes: in the first result the marker sign before RATE takes
    // two bytes but one column, so RATE is at 24 and not 25. The literal is split before ENABLE
    // because E is a hexadecimal digit and would otherwise be read as part of the escape.
    const GrepCase cases[] = {
        // Question markers by name, and the answers in link blocks.
        {"grep demo.db RATE", 0,
         "DEMO_AREA\\RAMP_TMPL\\1-000-0000-00000011:1:24: (* Ramp the output by \xC2\xA4RATE\xC2\xA4 per cycle while "
         "\xC2\xA4" "ENABLE\xC2\xA4 holds *)\n"
         "DEMO_AREA\\RAMP_TMPL\\1-000-0000-00000011:3:19:     OUT := OUT + \xC2\xA4RATE\xC2\xA4;\n"
         "DEMO_AREA\\PID_TMPL\\1-000-0000-00000021:14:9: ->      RATE-> 0.5                                           "
         "            |\n"
         "DEMO_AREA\\FIC101\\1-000-0000-00000031:15:19: ->      RAMP_TMPL\\RATE-> 2.5                                 "
         "            |\n"
         "DEMO_AREA\\1-000-0000-00000040:14:9: ->      RATE-> 1.0                                                     "
         "  |\n"
         "DEMO_AREA\\1-000-0000-00000040:33:19: ->      RAMP_TMPL\\RATE-> 0.1                                         "
         "    |\n"},
        // Whole words, without regard to case; a text object is searched too.
        {"grep -i -w demo.db MONITOR", 0, "DEMO_AREA\\1-000-0000-00000040:1:4: (* Monitor sequence S1 *)\n"},
        {"grep -i demo.db 'THE HEATER'", 0,
         "DEMO_AREA\\1-000-0000-00000050:2:44: FIC101 controls the feed flow; S1 monitors the heater.\n"},
        // A regular expression within one enclosing object: the generated
        // code of a long link is searched as it is shown.
        {"grep -E demo.db 'OUT := OUT \\+ [0-9.]+' 'Plant\\DEMO_AREA\\1-000-0000-00000030'", 0,
         "DEMO_AREA\\FIC101\\1-000-0000-00000031:27:8: ->     OUT := OUT + 2.5;\n"},
        {"grep -E demo.db '^STEP' 1-000-0000-00000080", 0, "DEMO_AREA\\1-000-0000-00000080:6:1: STEP FILL:\n"},
        // Case matters unless -i.
        {"grep demo.db monitor 1-000-0000-00000040", 1, ""},
        {"grep demo.db absent-pattern", 1, ""},
        {"grep -E demo.db '('", 2, ""},
        {"grep demo.db RATE 9-999-9999-99999999", 2, ""},
        {"grep -x demo.db RATE", 1, ""},
    };
    for (const GrepCase& c : cases) {
        const Outcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.arguments << ": " << outcome.err;
        EXPECT_EQ(outcome.out, c.out) << c.arguments;
        // Finding nothing is no error and must leave standard error empty. The -x case also ends
        // with status 1 but has to write a message, so it is told apart by its arguments.
        EXPECT_EQ(outcome.err.empty(), c.status < 2 && std::string(c.arguments).find("-x") == std::string::npos)
            << c.arguments << ": " << outcome.err;
    }
}

TEST_F(WorkspaceCommands, WhereUsedListsTheLinksOfATemplateOrQuestionWithTheirLines)
{
    Outcome pid = Run("where-used demo.db 1-000-0000-00000020");
    EXPECT_EQ(pid.status, 0) << pid.err;
    EXPECT_EQ(pid.out,
              "DEMO_AREA\\FIC101\\1-000-0000-00000031:2: FIC101_PID (1-000-0000-00000032)\n"
              "DEMO_AREA\\1-000-0000-00000040:20: S1_PID (1-000-0000-00000043)\n");
    // RATE is answered by the links of RAMP_TMPL and, through them, by links
    // of templates that link to it.
    Outcome rate = Run("where-used demo.db " + demo::kRate);
    EXPECT_EQ(rate.status, 0) << rate.err;
    EXPECT_EQ(rate.out,
              "DEMO_AREA\\PID_TMPL\\1-000-0000-00000021:3: RAMP_LINK (1-000-0000-00000024)\n"
              "DEMO_AREA\\FIC101\\1-000-0000-00000031:2: FIC101_PID (1-000-0000-00000032)\n"
              "DEMO_AREA\\1-000-0000-00000040:3: S1_RAMP (1-000-0000-00000042)\n"
              "DEMO_AREA\\1-000-0000-00000040:20: S1_PID (1-000-0000-00000043)\n");
    // The line is where the block starts in the shown code.
    const std::string shown = Run("show demo.db " + demo::kSeqS1).out;
    std::istringstream lines(shown);
    std::string line;
    for (int i = 0; i < 3 + 20; ++i)
        std::getline(lines, line);
    // The doubled backslash makes this the visible characters \xF0 as the program prints them, not
    // a single byte.
    EXPECT_EQ(line.rfind("\\xF0->", 0), 0u) << line;

    Outcome notTemplate = Run("where-used demo.db " + demo::kSeqS1);
    EXPECT_EQ(notTemplate.status, 1);
    EXPECT_NE(notTemplate.err.find("neither a template nor a substitution question"), std::string::npos);
}

TEST_F(WorkspaceCommands, ReplaceSavesWhatItMayAndListsEveryObjectItLeaves)
{
    // Taken before any replacement, so that the checks at the end can tell an untouched object
    // from a changed one.
    const std::string s1Before = Stored(demo::kSeqS1);
    const std::string lockedBefore = Stored(demo::kLockedCode);
    const std::string ficBefore = Stored(demo::kFicCode);
    // The alternatives match in several objects, so one request meets code it can save, a
    // protected place, a read-only object and, in the second run, a held one.
    const std::string request = "replace -E demo.db 'S1\\.DONE|FIC10[12]\\.SP|feed|PID_TMPL' CHANGED";

    const Outcome preview = Run(request + " --dry-run");
    EXPECT_EQ(preview.status, 0) << preview.err;
    EXPECT_NE(preview.out.find("DEMO_AREA\\FIC101\\1-000-0000-00000031:35:1: FIC101.SP := 42.0;\n"
                               "  -> CHANGED := 42.0;\n"),
              std::string::npos)
        << preview.out;
    EXPECT_NE(preview.out.find("DEMO_AREA\\FIC101\\1-000-0000-00000031:6:25: protected: "), std::string::npos);
    EXPECT_NE(preview.out.find("DEMO_AREA\\1-000-0000-00000040: the save marks SEQ block S1 marked not compiled\n"),
              std::string::npos)
        << preview.out;
    EXPECT_NE(preview.out.find("DEMO_AREA\\1-000-0000-00000040:57:34: TRANSITION FROM START TO HOLD := S1.DONE;\n"
                               "  -> TRANSITION FROM START TO HOLD := CHANGED;\n"),
              std::string::npos);
    EXPECT_EQ(preview.out.find("saved"), std::string::npos) << "a dry run saves nothing";
    EXPECT_EQ(Stored(demo::kFicCode), ficBefore);

    // The lock is taken after the preview and held until the test ends, so the real run meets an
    // object that another process holds.
    testsupport::OtherProcessLock other((root / "demo.db").string(), demo::kS1Code);
    ASSERT_TRUE(other.Locked());
    const Outcome applied = Run(request);
    // Status 3 goes with a mixed result: some objects were saved and others had to be left.
    EXPECT_EQ(applied.status, 3) << applied.err;
    // The real run first prints the same text as the dry run; cutting that off leaves the result
    // lines, so the searches below cannot match in the preview.
    const std::string out = applied.out.substr(preview.out.size());
    EXPECT_EQ(applied.out.substr(0, preview.out.size()), preview.out);
    EXPECT_NE(out.find("DEMO_AREA\\FIC101\\1-000-0000-00000031: saved, 1 replaced\n"), std::string::npos) << out;
    EXPECT_NE(out.find("DEMO_AREA\\1-000-0000-00000040: not changed: held by "), std::string::npos) << out;
    EXPECT_NE(out.find("DEMO_AREA\\1-000-0000-00000061: not changed: read-only\n"), std::string::npos) << out;
    EXPECT_NE(out.find("DEMO_AREA\\1-000-0000-00000050: saved, 1 replaced\n"), std::string::npos) << out;

    EXPECT_EQ(Stored(demo::kSeqS1), s1Before) << "the held block is left whole";
    EXPECT_EQ(Stored(demo::kLockedCode), lockedBefore);
    const std::string fic = Stored(demo::kFicCode);
    EXPECT_NE(fic.find("CHANGED := 42.0;"), std::string::npos) << fic;
    // The generated code of the link is not written into the stored text; the reference with its
    // id and LONG has to survive the save around it.
    EXPECT_NE(fic.find("\\xF01-000-0000-00000032;LONG;\\xBA"), std::string::npos) << "the link is stored as before";
    EXPECT_NE(Stored(demo::kNotes).find("controls the CHANGED flow"), std::string::npos);
}

}  // namespace
