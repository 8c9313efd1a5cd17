// quill script's hover on protected text: a link line tells its link, the
// template, whether the template is as the link was made and the answers;
// a question marker tells its question and the question's type; code is
// described from the model as before.
#include "tests/quill/editing/ScriptFixture.h"

namespace {

using ProtectedHoverScriptTest = quill::test::ScriptFixture;

constexpr const char* kS1 = "open Plant\\Area\\1-000-0000-00000040\n";
// RAMP_TMPL's code: line 0 holds the markers of RATE (columns 22 to 27) and ENABLE.
constexpr const char* kRamp = "open 1-000-0000-00000011\n";

TEST_F(ProtectedHoverScriptTest, LinkLinesAndQuestionMarkersDescribeThemselves)
{
    const struct Case {
        const char* name;
        std::string script;
        const char* printed;
    } cases[] = {
        {"a line of a short link", std::string(kS1) + "hover 5 3\n",
         "Link S1_RAMP of the template RAMP_TMPL: the template is unchanged since the link was made;"
         "Answers: RATE = 1.0, ENABLE = S1.RUN"},
        {"the last line of a long link with nested answers", std::string(kS1) + "hover 51 0\n",
         "Link S1_PID of the template PID_TMPL: the template is unchanged since the link was made;"
         "Answers: TAG = TIC201, MODE = MAN, RATE = 0.1, ENABLE = S1.HEAT"},
        {"inside a question marker", std::string(kRamp) + "hover 0 25\n", "Question RATE: ST Substitution Question"},
        {"on a marker's closing byte", std::string(kRamp) + "hover 0 27\n", "Question RATE: ST Substitution Question"},
        {"beside a marker", std::string(kRamp) + "hover 0 20\n", "none"},
        // Last: it changes the template.
        {"a link whose template was changed", std::string(kRamp) + "caret 3 7\ntype X\nsave\nclose\n" + kS1 + "hover 5 3\n",
         "Link S1_RAMP of the template RAMP_TMPL: the template is not valid;Answers: RATE = 1.0, ENABLE = S1.RUN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Run(c.script), 0) << err;
        EXPECT_EQ(out, std::string(c.printed) + "\n");
    }
}

} // namespace
