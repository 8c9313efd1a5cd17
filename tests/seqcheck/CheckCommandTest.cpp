// quill check: the diagnostics of plain files, one a line, and the exit
// status that batch jobs rely on.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "host/cli/commands/CheckCommand.h"
#include "host/cli/commands/CommandLine.h"
#include "tests/support/TempFolder.h"

namespace {

class CheckCommand : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& content)
    {
        const std::string path = (folder.path() / name).string();
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    int Run(const cli::CommandArguments& arguments)
    {
        out.str("");
        err.str("");
        return cli::CheckFiles(arguments, out, err);
    }

    testsupport::TempFolder folder;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(CheckCommand, PrintsEachFaultWithFileLineAndColumn)
{
    const std::string clean = Write("clean.st", "PROGRAM p\nVAR a : INT; END_VAR\na := 1;\nEND_PROGRAM\n");
    const std::string broken = Write("broken.st", "PROGRAM p\nVAR a : INT; END_VAR\nIF a > 1 THEN\n  b := 2;\nEND_PROGRAM\n");
    EXPECT_EQ(Run({clean, broken}), 1);
    EXPECT_EQ(out.str(), broken + ":4:3: error C2010: 'b' is not declared\n" + broken
                             + ":5:1: error S1011: END_IF expected for the IF on line 3, found 'END_PROGRAM'\n");
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(Run({clean}), 0);
    EXPECT_EQ(out.str(), "");
}

TEST_F(CheckCommand, SeqOptionReadsSeqBlockCodeAndWarningsPass)
{
    const std::string seq = Write("block.seq",
                                  "INITIAL_STEP S: END_STEP\nSTEP Lost: END_STEP\nTRANSITION FROM Lost TO S := TRUE; "
                                  "END_TRANSITION\n");
    EXPECT_EQ(Run({"--seq", seq}), 0);
    EXPECT_EQ(out.str(), seq + ":1:14: warning W3009: step 'S' has no outgoing transition: once active it stays active\n"
                             + seq + ":2:6: warning W3001: step 'Lost' cannot be reached from the INITIAL_STEP\n");
    EXPECT_EQ(Run({seq}), 1) << "read as a compilation unit, steps stand outside any POU";
}

TEST_F(CheckCommand, UsageFaultsAndUnreadableFilesExitWithTwo)
{
    EXPECT_EQ(Run({}), 2);
    EXPECT_EQ(err.str(), "quill: usage: quill check [--seq] FILE...\n");
    EXPECT_EQ(Run({"--seq"}), 2);
    EXPECT_EQ(Run({"--strict", "a.st"}), 2);
    const std::string missing = (folder.path() / "missing.st").string();
    const std::string broken = Write("broken.st", "PROGRAM p x END_PROGRAM\n");
    EXPECT_EQ(Run({missing, broken}), 2);
    EXPECT_NE(err.str().find(missing), std::string::npos) << err.str();
    EXPECT_NE(out.str().find(broken + ":1:13: error S1010"), std::string::npos) << out.str();
}

TEST_F(CheckCommand, IsACommandOfQuill)
{
    const std::string broken = Write("broken.st", "FUNCTION f : INT\nf := ;\nEND_FUNCTION\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(cli::RunCommandLine({"check", broken}), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), broken + ":2:6: error S1010: expression expected, found ';'\n");
}

}  // namespace
