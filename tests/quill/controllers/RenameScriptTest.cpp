// quill script's rename L C NEW on S1, a SEQ block with links: the name is
// renamed at every place in the code in one undo step, never in a link
// block; a rename that is refused changes nothing and says why, naming the
// link when the name also stands in a link's code.
#include "tests/quill/editing/ScriptFixture.h"

namespace {

using RenameScriptTest = quill::test::ScriptFixture;

// S1: line 1 "ACTION CONTROL:", 53 "INITIAL_STEP START:", 54 "    CONTROL(N);",
// 56 and 60 the transitions, 58 "STEP HOLD:"; lines 2 to 51 two link blocks.
constexpr const char* kS1 = "open Plant\\Area\\1-000-0000-00000040\n";

TEST_F(RenameScriptTest, RenamesEveryPlaceOrRefusesWithTheReason)
{
    const struct Case {
        const char* name;
        const char* steps;
        const char* printed;  // what rename prints
        std::vector<const char*> lines;  // lines of the text after it (each holds the text)
    } cases[] = {
        {"a step", "rename 56 18 BEGIN\n", "renamed 3",
         {"INITIAL_STEP BEGIN:", "TRANSITION FROM BEGIN TO HOLD", "TRANSITION FROM HOLD TO BEGIN"}},
        {"an action from its use", "rename 54 6 REGULATE\n", "renamed 2", {"ACTION REGULATE:", "    REGULATE(N);"}},
        {"a name taken", "rename 54 6 HOLD\n", "refused: \"HOLD\" is already declared here (line 59)",
         {"ACTION CONTROL:"}},
        {"a keyword", "rename 53 15 IF\n", "refused: \"IF\" is a keyword", {"INITIAL_STEP START:"}},
        {"on a link line", "rename 5 3 X\n",
         "refused: A reference link block is read-only: rename the name in the code around it.", {}},
        {"a name in a link's code", "caret 61 14\nkey Return\ntype VAR OUT : REAL; END_VAR\nrename 62 4 LEVEL\n",
         "refused: OUT also stands in the code of the link S1_RAMP: it is not renamed (its template or answers would "
         "have to change too).",
         {"VAR OUT : REAL; END_VAR"}},
        {"in the expanded view", "command ID_VIEW_EXPANDED\nrename 18 6 REGULATE\n",
         "refused: Read-only: the expanded view shows every link as its code. View > Edit Here goes back to the code "
         "at this line.",
         {"    CONTROL(N);"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Run(std::string(kS1) + c.steps + "text\n"), 0) << err;
        EXPECT_EQ(out.substr(0, out.find('\n')), c.printed);
        for (const char* line : c.lines)
            EXPECT_TRUE(Printed(std::string(line))) << line << "\n" << out;
    }
}

TEST_F(RenameScriptTest, OneUndoTakesTheWholeRenameBack)
{
    ASSERT_EQ(Run(std::string(kS1) + "text\nrename 53 15 BEGIN\nkey ctrl+90\ntext\nstatus\n"), 0) << err;
    const std::size_t renamed = out.find("renamed 3\n");
    ASSERT_NE(renamed, std::string::npos) << out;
    const std::string before = out.substr(0, renamed);
    const std::string after = out.substr(renamed + 10, before.size());
    EXPECT_EQ(after, before) << "the text as it was";
}

} // namespace
