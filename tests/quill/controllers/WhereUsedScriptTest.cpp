// Where Used in an editor session: on the template whose code is shown, on a
// question marker and on a selected link, its lines on the Where Used tab,
// and a pick that opens the holder in the normal view at the link's line.
#include "tests/quill/editing/ScriptFixture.h"

namespace {

using WhereUsedScriptTest = quill::test::ScriptFixture;

TEST_F(WhereUsedScriptTest, ListsTheLinksOfWhatTheCaretStandsOnAndPicksOpenTheirLine)
{
    ASSERT_EQ(Run("open Plant\\Area\\1-000-0000-00000040\n"
                  "command ID_VIEW_EXPANDED\n"
                  // The template of PID_TMPL's own code.
                  "open Plant\\Area\\1-000-0000-00000021\n"
                  "command ID_EDIT_WHERE_USED\n"
                  "output\n"
                  "pick 3\n"
                  "status\n"
                  "selection\n"
                  // The question RATE under the caret in RAMP_TMPL's code.
                  "open Plant\\Area\\1-000-0000-00000011\n"
                  "caret 0 26\n"
                  "command ID_EDIT_WHERE_USED\n"
                  "output\n"
                  // A plain line of ST code names nothing; its link does.
                  "open Plant\\Area\\1-000-0000-00000031\n"
                  "caret 34 0\n"
                  "state ID_EDIT_WHERE_USED\n"
                  "click 2 0\n"
                  "command ID_EDIT_WHERE_USED\n"
                  "output\n"),
              0)
        << err;
    EXPECT_EQ(out, "Where Used\t\tPID_TMPL: 2 links\n"
                   "Where Used\tDEMO_AREA\\FIC101\\1-000-0000-00000031\tFIC101_CODE (ST Code) 2: FIC101_PID\n"
                   "Where Used\tDEMO_AREA\\1-000-0000-00000040\tS1 (SEQ Block) 20: S1_PID\n"
                   "title=S1 SEQL Code kind=2 modified=0 readonly=0 mode=normal caret=19,0\n"
                   "19,0 20,0\n"
                   "Where Used\t\tRATE: 4 links\n"
                   "Where Used\tDEMO_AREA\\PID_TMPL\\1-000-0000-00000021\tPID_TMPL_CODE (ST Template) 3: RAMP_LINK\n"
                   "Where Used\tDEMO_AREA\\FIC101\\1-000-0000-00000031\tFIC101_CODE (ST Code) 2: FIC101_PID\n"
                   "Where Used\tDEMO_AREA\\1-000-0000-00000040\tS1 (SEQ Block) 3: S1_RAMP\n"
                   "Where Used\tDEMO_AREA\\1-000-0000-00000040\tS1 (SEQ Block) 20: S1_PID\n"
                   "disabled\n"
                   "Where Used\t\tPID_TMPL: 2 links\n"
                   "Where Used\tDEMO_AREA\\FIC101\\1-000-0000-00000031\tFIC101_CODE (ST Code) 2: FIC101_PID\n"
                   "Where Used\tDEMO_AREA\\1-000-0000-00000040\tS1 (SEQ Block) 20: S1_PID\n");
}

}  // namespace
