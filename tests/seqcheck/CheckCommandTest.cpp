// quill check: the diagnostics of plain files, one a line, and the exit
// status that batch jobs rely on.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "host/cli/commands/CheckCommand.h"
#include "host/cli/commands/CommandLine.h"
#include "tests/support/TempFolder.h"

namespace {

// Drives the check command on real files in a temporary folder and compares its exit status,
// output and error text. A test writes its programs with Write, passes the returned paths to Run,
// and then reads the two string streams. Status 0 means no error was found, 1 that a program has
// errors, and 2 that the command was misused or a file could not be read. Run empties the streams
// first, so expectations on them must come before the next Run. The last test goes through the
// full command line instead.
class CheckCommand : public ::testing::Test {
protected:
    // Returns the full path because the command prints file names as they were given, so the
    // expected output can be built from the same string.
    std::string Write(const std::string& name, const std::string& content)
    {
        // Writing the same name twice in one test replaces the earlier file.
        const std::string path = (folder.path() / name).string();
        // Binary mode keeps line ends as written on all platforms. The unnamed stream is destroyed
        // at the end of the statement, so the content is flushed and the file closed before the
        // path is handed on.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    int Run(const cli::CommandArguments& arguments)
    {
        // Without clearing, the output of an earlier Run would stand in front of this one's and
        // exact comparisons would fail.
        out.str("");
        err.str("");
        return cli::CheckFiles(arguments, out, err);
    }

    // GoogleTest builds a new fixture for each test, so files and stream contents do not carry
    // over from one test to another.
    testsupport::TempFolder folder;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(CheckCommand, PrintsEachFaultWithFileLineAndColumn)
{
    const std::string clean = Write("clean.st", "PROGRAM q\nVAR a : INT; END_VAR\na := 1;\nEND_PROGRAM\n");
    const std::string broken = Write("broken.st", "PROGRAM p\nVAR a : INT; END_VAR\nIF a > 1 THEN\n  b := 2;\nEND_PROGRAM\n");
    // The clean file adds no line to the output, and one file with errors is enough for status 1.
    EXPECT_EQ(Run({clean, broken}), 1);
    EXPECT_EQ(out.str(), broken + ":4:3: error C2010: 'b' is not declared\n" + broken
                             + ":5:1: error S1011: END_IF expected for the IF on line 3, found 'END_PROGRAM'\n" + broken
                             + ":3:1: note: to match this IF\n");
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(Run({clean}), 0);
    EXPECT_EQ(out.str(), "");
}

TEST_F(CheckCommand, SeqOptionReadsSeqBlockCodeAndWarningsPass)
{
    const std::string seq = Write("block.seq",
                                  "INITIAL_STEP S: END_STEP\nSTEP Lost: END_STEP\nTRANSITION FROM Lost TO S := TRUE; "
                                  "END_TRANSITION\n");
    // Two warnings are printed and the status is still 0.
    EXPECT_EQ(Run({"--seq", seq}), 0);
    EXPECT_EQ(out.str(), seq + ":1:14: warning W3009: step 'S' has no outgoing transition: once active it stays active\n"
                             + seq + ":2:6: warning W3001: step 'Lost' cannot be reached from the INITIAL_STEP\n");
    EXPECT_EQ(Run({seq}), 1) << "read as a compilation unit, steps stand outside any POU";
}

TEST_F(CheckCommand, UsageFaultsAndUnreadableFilesExitWithTwo)
{
    // No arguments, and an option with no file behind it, both count as misuse and give 2.
    EXPECT_EQ(Run({}), 2);
    EXPECT_EQ(err.str(), "quill: usage: quill check [--seq] [-Werror] [-Wno-CODE]... FILE... | quill check [-Werror] [-Wno-CODE]... DB PATH"
    " | quill check --explain CODE\n");
    EXPECT_EQ(Run({"--seq"}), 2);
    EXPECT_EQ(Run({"--strict", "a.st"}), 2);
    const std::string missing = (folder.path() / "missing.st").string();
    const std::string broken = Write("broken.st", "PROGRAM p x END_PROGRAM\n");
    // The unreadable file comes first on purpose: the second file must still be checked and its
    // error printed, and status 2 must win over the 1 that error would give.
    EXPECT_EQ(Run({missing, broken}), 2);
    EXPECT_NE(err.str().find(missing), std::string::npos) << err.str();
    // Only the start of the line is matched. END_PROGRAM begins at byte 13 of 'PROGRAM p x
    // END_PROGRAM'.
    EXPECT_NE(out.str().find(broken + ":1:13: error S1010"), std::string::npos) << out.str();
}

// Several files are one program: a type of one is known in the other, a
// type or function that none declares is an error, and each diagnostic
// names its own file and line.
TEST_F(CheckCommand, SeveralFilesAreOneProgram)
{
    const std::string types = Write("types.st", "TYPE Mode : (Off, Auto); END_TYPE\nFUNCTION_BLOCK Motor\nVAR_INPUT m : Mode; END_VAR\nEND_FUNCTION_BLOCK\n");
    const std::string main = Write("main.st", "PROGRAM p\nVAR drive : Motor; pump : Pump; END_VAR\ndrive(m := Auto);\ndrive(m := 1);\nEND_PROGRAM\n");
    EXPECT_EQ(Run({types, main}), 1);
    EXPECT_EQ(out.str(), main + ":2:27: error C2032: unknown type 'Pump'\n" + main
                             + ":4:12: error C2023: an integer literal cannot be passed to m (Mode) of 'Motor'\n");
    EXPECT_EQ(Run({main}), 1) << "alone, Motor and Pump may come from a library, the value Auto not";
    // With Motor unknown its inputs are unknown too, so drive(m := 1) is no longer reported
    // either.
    EXPECT_EQ(out.str(), main + ":3:12: error C2010: 'Auto' is not declared\n");
}

TEST_F(CheckCommand, WarningOptionsAndExplain)
{
    const std::string f = Write("f.st", "FUNCTION f : INT\nVAR spare : INT; END_VAR\nf := 1;\nEND_FUNCTION\n");
    EXPECT_EQ(Run({f}), 0);
    EXPECT_EQ(out.str(), f + ":2:5: warning W3002: 'spare' is declared but never used\n");
    // Same position, code and message as before: -Werror changes the printed severity and the
    // status, while the code keeps its W.
    EXPECT_EQ(Run({"-Werror", f}), 1);
    EXPECT_EQ(out.str(), f + ":2:5: error W3002: 'spare' is declared but never used\n");
    // A warning that is turned off is gone before -Werror could raise it, so nothing is printed
    // and the status is 0.
    EXPECT_EQ(Run({"-Wno-W3002", "-Werror", f}), 0);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(Run({"-Wno-C2010", f}), 2) << "errors cannot be turned off";
    EXPECT_EQ(err.str(), "quill: C2010 is not the code of a warning\n");

    // The code is accepted in lower case and printed in its registered form.
    EXPECT_EQ(Run({"--explain", "c2029"}), 0);
    EXPECT_EQ(out.str(), "C2029 (error): a constant written\nExample:\n    VAR CONSTANT LIMIT : INT := 10; END_VAR\n"
                         "    LIMIT := 3;\n");
    EXPECT_EQ(Run({"--explain", "X9999"}), 2);
}

TEST_F(CheckCommand, IsACommandOfQuill)
{
    const std::string broken = Write("broken.st", "FUNCTION f : INT\nf := ;\nEND_FUNCTION\n");
    // RunCommandLine takes no streams, so the process's standard output has to be captured,
    // starting before the call. GetCapturedStdout ends the capture and returns the text.
    testing::internal::CaptureStdout();
    EXPECT_EQ(cli::RunCommandLine({"check", broken}), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), broken + ":2:6: error S1010: expression expected, found ';'\n");
}

}  // namespace
