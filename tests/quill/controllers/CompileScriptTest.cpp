// A quill script session that checks and compiles the demo SEQ blocks, reads
// the output window's lines with their targets (each compile clears the
// tab before it writes), picks the error line and
// finds the caret on it; and one that prints a compile result.
#include "tests/quill/editing/ScriptFixture.h"

namespace {

using CompileScriptTest = quill::test::ScriptFixture;

// The block with the error is opened second, so the caret and selection at the end belong to it.
TEST_F(CompileScriptTest, CompileTheDemoBlocksAndPickTheErrorLine)
{
    ASSERT_EQ(Run("open Plant\\Area\\1-000-0000-00000040\n"
                  "command ID_TOOLS_SYNTAX_CHECK\n"
                  "output\n"
                  "open Plant\\Area\\1-000-0000-00000080\n"
                  "command ID_TOOLS_SYNTAX_CHECK_AND_COMPILE\n"
                  "output\n"
                  "caret 2 0\n"
                  "pick 2\n"
                  "status\n"
                  "selection\n"
                  "messages\n"),
              0)
        << err;
    EXPECT_EQ(out, "Compile\t1-000-0000-00000040\tStarting Syntax Check and Compile...\n"
                   "Compile\t1-000-0000-00000040\tSyntax check of S1: 0 errors, 0 warnings\n"
                   "Compile\t1-000-0000-00000040\t...Syntax Check and Compile Complete!\n"
                   "Compile\t1-000-0000-00000080\tStarting Syntax Check and Compile...\n"
                   "Compile\t1-000-0000-00000080\t(9:48) error S1010: ';' expected after the transition condition "
                   "at the end of the line\n"
                   "Compile\t1-000-0000-00000080\t  <9:>(9:48)  TRANSITION FROM FILL TO IDLE := S3.LEVEL > 90.0\n"
                   "Compile\t1-000-0000-00000080\t  <9:>(9:48)  "
                       + std::string(47, ' ')
                       + "^\n"
                         "Compile\t1-000-0000-00000080\tCompilation of S3: 1 error, 0 warnings\n"
                         "Compile\t1-000-0000-00000080\t...Syntax Check and Compile Complete!\n"
                         "title=S3 SEQL Code kind=2 modified=0 readonly=0 mode=normal caret=8,0\n"
                         "8,0 9,0\n");
}

TEST_F(CompileScriptTest, PrintedShowsThePrintedCompileResult)
{
    // The dialog's answers stand before the command that opens it. The second "printed" must add
    // no further job to the output.
    ASSERT_EQ(Run("open Plant\\Area\\1-000-0000-00000040\n"
                  "command ID_TOOLS_SYNTAX_CHECK_AND_COMPILE\n"
                  "dialog IDD_PRINT_EXPANDED click IDC_PRINT_LINE_NUMBERS; click IDC_PRINT\n"
                  "command ID_FILE_PRINT_EXPANDED\n"
                  "printed\n"
                  "printed\n"),
              0)
        << err;
    // The doubled backslash expects the carriage return as the visible text \x0D, followed by a
    // real newline.
    EXPECT_TRUE(Printed("job: S1 SEQL Code\n 1  (* Monitor sequence S1 *)\\x0D\n 2  ACTION CONTROL:\\x0D\n 3  (* Ramp")) << out;
    // With no job at all both searches give npos and agree, so this relies on the check above.
    EXPECT_EQ(out.find("job:"), out.rfind("job:")) << "each job is printed once";
}

}  // namespace
