// Where Used in an editor session: on the template whose code is shown, on a
// question marker and on a selected link, its lines on the Where Used tab,
// and a pick that opens the holder in the normal view at the link's line.
#include "tests/quill/editing/ScriptFixture.h"

#include "platform/objsvc/LinkUsages.h"
#include "platform/objsvc/Objects.h"
#include "platform/objsvc/Store.h"
#include "platform/objsvc/Transaction.h"
#include "tests/support/DemoIds.h"

#include <algorithm>
#include <functional>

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

// A save keeps the line each link's block is shown on beside the code, and
// Where Used reads those instead of the code; any other write of the code
// forgets them, and the lines are found from the code again.
TEST_F(WhereUsedScriptTest, ASaveKeepsTheLinesOfItsLinksUntilTheCodeIsWrittenOtherwise)
{
    namespace demo = testsupport::demo;
    const std::string whereUsed = "open Plant\\Area\\1-000-0000-00000021\ncommand ID_EDIT_WHERE_USED\noutput\n";
    const auto change = [this](const std::function<void(COidHandle<CpoPObject>&)>& write) {
        std::unique_ptr<objsvc::Store> store = objsvc::Store::Open(db, objsvc::OpenMode::Existing);
        objsvc::StoreScope scope(*store);
        COidHandle<CpoPObject> code;
        ASSERT_EQ(code.DeStringify(demo::kS1Code), S_OK);
        objsvc::RunTransaction("TestChange", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("Test"),
                               [&](CTransToken&) { write(code); });
    };

    ASSERT_EQ(Run("open Plant\\Area\\1-000-0000-00000040\ncaret 1 0\nkey Return\nkey Return\nkey Return\n"
                  "command ID_FILE_SAVE\n" + whereUsed),
              0)
        << err;
    EXPECT_TRUE(Printed("S1 (SEQ Block) 23: S1_PID\n")) << out;
    change([](COidHandle<CpoPObject>&) {
        COidHandleBase templ;
        ASSERT_EQ(templ.DeStringify("1-000-0000-00000020"), S_OK);
        const auto usages = objsvc::LinkUsagesOf(templ);
        ASSERT_TRUE(usages.has_value());
        const auto s1 = std::find_if(usages->begin(), usages->end(),
                                     [](const objsvc::LinkUsage& u) { return u.reference == demo::kS1Pid; });
        ASSERT_NE(s1, usages->end());
        EXPECT_EQ(s1->line, std::optional<long>(22)) << "the save kept the line";
    });

    change([](COidHandle<CpoPObject>& code) { objsvc::KeepLinkLines(code, {{demo::kS1Pid, 40}}); });
    ASSERT_EQ(Run(whereUsed), 0) << err;
    EXPECT_TRUE(Printed("S1 (SEQ Block) 41: S1_PID\n")) << "the kept line is the one shown\n" << out;

    change([](COidHandle<CpoPObject>& code) { code->SetCode(code->GetCode()); });
    ASSERT_EQ(Run(whereUsed), 0) << err;
    EXPECT_TRUE(Printed("S1 (SEQ Block) 23: S1_PID\n")) << "found from the code again\n" << out;
}

}  // namespace
