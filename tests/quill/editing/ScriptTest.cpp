// quill script on the demo configuration: a session for each kind of code
// object, driven by the commands a person's keys, mouse and menus give.
#include "tests/quill/editing/ScriptFixture.h"

#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/Transaction.h"

#include <sys/stat.h>

#include <filesystem>
#include <iterator>

namespace {

using ScriptTest = quill::test::ScriptFixture;

TEST_F(ScriptTest, STCodeStepsOverItsLinkAndKeepsItsLinesFromTyping)
{
    ASSERT_EQ(Run("open Plant\\Area\\1-000-0000-00000031\n"
                  "status\n"
                  "caret 0 3\n"
                  "key Down\n"
                  "type Z\n"
                  "caret 2 0\n"
                  "type ~~~\n"
                  "text\n"),
              0)
        << err;
    EXPECT_TRUE(Printed("title=FIC101_CODE Code kind=0 modified=0 readonly=0 mode=normal caret=0,0\n"));
    EXPECT_TRUE(Printed("\\x0D\nFICZ101.SP := 42.0;")) << out;
    EXPECT_TRUE(Printed("\\x0D\n-> TEMPLATE REFERENCE LINK - DO NOT MODIFY CODE BLOCK BELOW THIS LINE    |\\x0D\n"));
    EXPECT_FALSE(Printed("~~~")) << "a link line takes no typing";
}

TEST_F(ScriptTest, TemplateCaretLeavesQuestionMarkers)
{
    ASSERT_EQ(Run("# the caret inside the marker ENABLE of line 1\n"
                  "open Plant\\Area\\1-000-0000-00000011\n"
                  "caret 1 5\n"
                  "key Left\n"
                  "status\n"
                  "select 1 0 1 2\n"
                  "selection\n"
                  "state ID_EDIT_CUT\n"),
              0)
        << err;
    EXPECT_TRUE(Printed("title=RAMP_TMPL_CODE Code kind=1 modified=0 readonly=0 mode=normal caret=1,3\n")) << out;
    EXPECT_TRUE(Printed("1,0 1,2\nenabled\n")) << out;
}

TEST_F(ScriptTest, SEQGoToALinkLineLandsBelowTheBlock)
{
    ASSERT_EQ(Run("open Plant\\Area\\1-000-0000-00000040\n"
                  "dialog IDD_GOTO_LINE set IDC_GOTO_LINE 4; click IDOK\n"
                  "command ID_EDIT_GOTO_LINE\n"
                  "messages\n"
                  "status\n"
                  "command ID_FILE_PRINT_EXPANDED\n"),
              0)
        << err;
    EXPECT_TRUE(Printed("box: The line you have selected is a line containing a Reference Link.")) << out;
    // Lines 2 to 51 hold two link blocks, one right after the other.
    EXPECT_TRUE(Printed("kind=2 modified=0 readonly=0 mode=normal caret=52,0\n")) << out;
}

// The questions about S1's code, each answered one result a line: the step
// a transition names, its references, its description, what fits a step's
// action association and the outline.
TEST_F(ScriptTest, SEQCodeQueriesAnswerFromTheModel)
{
    ASSERT_EQ(Run("open Plant\\Area\\1-000-0000-00000040\n"
                  "definition 56 17\n"
                  "references 53 14\n"
                  "hover 56 17\n"
                  "hover 56 2\n"
                  "complete 54 6\n"
                  "outline\n"),
              0)
        << err;
    EXPECT_TRUE(Printed("53 13\n53 13\n56 16\n60 24\nINITIAL_STEP START\nnone\nCONTROL\tACTION\n")) << out;
    EXPECT_TRUE(Printed("ACTION CONTROL 1\nINITIAL_STEP START 53\nTRANSITION START TO HOLD 56\nSTEP HOLD 58\n"
                        "TRANSITION HOLD TO START 60\n"))
        << out;
}

// A click or a drag on a line scrolled out of view scrolls it back first, so
// it lands on the line asked for, above the shown lines or below them.
TEST_F(ScriptTest, MouseReachesLinesOutOfView)
{
    const struct {
        int caretLine;  // where the caret (and so the view) is before
        const char* mouse;
        const char* selection;
        const char* caret;
    } cases[] = {
        {52, "click 5 3", "2,0 19,0", "caret=19,0"},
        {52, "click 0 3", "none", "caret=0,3"},
        {0, "click 45 3", "19,0 52,0", "caret=52,0"},
        {0, "click 52 3", "none", "caret=52,3"},
        {52, "drag 0 3 52 2", "0,3 52,2", "caret=52,2"},
        {0, "drag 52 2 0 3", "0,3 52,2", "caret=0,3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mouse);
        ASSERT_EQ(Run("open Plant\\Area\\1-000-0000-00000040\n"
                      "caret " + std::to_string(c.caretLine) + " 0\n" +
                      c.mouse + "\n"
                      "selection\n"
                      "status\n"),
                  0)
            << err;
        EXPECT_EQ(out.substr(0, out.find('\n') + 1), std::string(c.selection) + "\n") << out;
        EXPECT_TRUE(Printed(std::string(c.caret) + "\n")) << out;
    }
}

TEST_F(ScriptTest, TextObjectTypedAndSaved)
{
    ASSERT_EQ(Run("open Plant\\Area\\1-000-0000-00000050\n"
                  "type Hi\\x21 \n"
                  "status\n"
                  "clipboard set a\\xF0b\n"
                  "clipboard\n"
                  "command ID_EDIT_PASTE\n"
                  "messages\n"
                  "save\n"
                  "dbtext 1-000-0000-00000050\n"
                  "state ID_TOOLS_SYNTAX_CHECK\n"
                  "close\n"),
              0)
        << err;
    EXPECT_TRUE(Printed("title=NOTES Code kind=3 modified=1 readonly=0 mode=normal caret=0,4\n")) << out;
    EXPECT_TRUE(Printed("formats=text\na\\xF0b\n"));
    EXPECT_TRUE(Printed("error: The clipboard contains one or more template reference links")) << out;
    EXPECT_TRUE(Printed("Hi! Demo plant notes\\x0D\n")) << out;
    EXPECT_TRUE(Printed("disabled\n"));
}

TEST_F(ScriptTest, ABadLineEndsTheScriptWithStatusTwo)
{
    EXPECT_EQ(Run("open Plant\\Area\\1-000-0000-00000050\nstatus\nfrobnicate\nstatus\n"), 2);
    EXPECT_EQ(err, "line 3: unknown command \"frobnicate\"\n");
    EXPECT_EQ(Run("open Plant\\Area\\1-000-0000-00000050\ncaret x y\n"), 2);
    EXPECT_EQ(err, "line 2: \"x\" is not a number\n");
    // A name with a marker byte could not be imported from an export again.
    EXPECT_EQ(Run("rename 1-000-0000-00000050 N\xF0TES\n"), 2);
    EXPECT_EQ(err, "line 1: a name may not hold the bytes 0xF0, 0xBA, 0xA4 or 0xBF, which mark links and questions\n");
}

// A save that fails ends the script with status 1: a batch never reports
// success over changes that were not saved.
TEST_F(ScriptTest, AFailedSaveEndsTheScript)
{
    objsvc::SetTransactionFaultHook([](const std::string& name, int) {
        if (name == "OnFileSave")
            throw CObjectStoreException("disk full");
    });
    const int status = Run("open 1-000-0000-00000050\ntype x\nsave\nstatus\n");
    objsvc::SetTransactionFaultHook(nullptr);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err, "line 3: the save failed: the changes are not saved\n");
    EXPECT_EQ(out, "");
}

// A database file the user may not write (no write bit, which holds for a
// privileged user too) opens every kind of code read-only: typing changes
// nothing, nothing is left to save, the user is told once, and the script,
// in which no command failed, ends with status 0.
TEST_F(ScriptTest, AReadOnlyDatabaseOpensEveryDocumentReadOnly)
{
    if (testsupport::OnServer())
        GTEST_SKIP() << "a database file's permissions; this run is on the server";
    const char* objects[] = {"1-000-0000-00000011", "1-000-0000-00000031", "1-000-0000-00000040",
                             "1-000-0000-00000050"};
    std::string script, before;
    for (const char* oid : objects) {
        ASSERT_EQ(Run(std::string("dbtext ") + oid + "\n"), 0) << err;
        before += out;
        script += std::string("open ") + oid + "\ntype xy\nkey Return\nkey Delete\nstatus\nclose\n";
    }
    ASSERT_EQ(chmod(db.c_str(), 0444), 0);
    EXPECT_EQ(Run(script + "messages\n"), 0) << err;
    EXPECT_EQ(err, "");
    std::size_t states = 0;
    for (std::size_t at = 0; (at = out.find(" modified=0 readonly=1 ", at)) != std::string::npos; ++at)
        ++states;
    EXPECT_EQ(states, std::size(objects)) << out;
    const std::string told = "The configuration database may not be written; its code opens read-only: " + db;
    EXPECT_NE(out.find(told), std::string::npos) << out;
    EXPECT_EQ(out.find(told), out.rfind(told)) << out;
    EXPECT_EQ(out.find("error:"), out.rfind("error:")) << out;
    std::string after;
    for (const char* oid : objects) {
        ASSERT_EQ(Run(std::string("dbtext ") + oid + "\n"), 0) << err;
        after += out;
    }
    EXPECT_EQ(after, before);
    EXPECT_FALSE(std::filesystem::exists(db + "-wal"));
    EXPECT_FALSE(std::filesystem::exists(db + "-shm"));
}

// A box that asks with no answer queued takes nothing for granted: the
// script ends there, naming the box, with status 1, and nothing is saved. A
// box that only informs is recorded and the script goes on.
TEST_F(ScriptTest, AnUnansweredQuestionEndsTheScript)
{
    EXPECT_EQ(Run("open 1-000-0000-00000050\ntype x\nclose\nstatus\n"), 1);
    EXPECT_EQ(err.rfind("line 3: the message box \"Save changes to NOTES?\" asks a question the script does not answer", 0),
              0u) << err;
    EXPECT_EQ(out, "");
    ASSERT_EQ(Run("dbtext 1-000-0000-00000050\n"), 0) << err;
    EXPECT_EQ(out.rfind("Demo plant notes", 0), 0u) << out;

    ASSERT_EQ(Run("open Plant\\Area\\1-000-0000-00000040\ndialog IDD_GOTO_LINE set IDC_GOTO_LINE 4; click IDOK\ncommand ID_EDIT_GOTO_LINE\nstatus\n"), 0)
        << err;
    EXPECT_TRUE(Printed("title=S1 SEQL Code")) << out;
}

} // namespace

// A right click on S1 first acts as a left click (on a link line it selects
// the whole block, inside the selection it keeps it), then opens the link
// commands the selection allows, grayed while the document is read-only; the
// header line shows no menu.
TEST_F(ScriptTest, SEQRightClickOpensTheLinkCommandsTheSelectionAllows)
{
    // The clipboard items come first: Cut is grayed without a selection.
    const std::string clipboard = "Cu&t\tCtrl+X [57635] (grayed)\n&Copy\tCtrl+C [57634]\n&Paste\tCtrl+V [57637]\n"
                                  "Select &All\tCtrl+A [57642]\n-\n";
    const std::string selected = "Cu&t\tCtrl+X [57635]\n&Copy\tCtrl+C [57634]\n&Paste\tCtrl+V [57637]\n"
                                 "Select &All\tCtrl+A [57642]\n-\n";
    // A selected link adds the item that opens its template's code.
    const std::string allLinkItems = selected + "Instance Wizard... [1019]\n"
                                                "Modify Template Reference... [1020]\n"
                                                "Convert Link to Code [1021]\n"
                                                "Expand/Collapse Template [1028]\n"
                                                "-\nOpen &Template [33026]\n";
    const std::string readOnly = "Cu&t\tCtrl+X [57635] (grayed)\n&Copy\tCtrl+C [57634]\n"
                                 "&Paste\tCtrl+V [57637] (grayed)\nSelect &All\tCtrl+A [57642]\n-\n";
    const struct {
        const char* steps;
        std::string printed;
    } cases[] = {
        {"caret 1 3\nrclick 1 3", clipboard + "Instance Wizard... [1019]\n"},
        {"click 45 3\nrclick 30 3", allLinkItems},
        {"caret 1 3\nrclick 5 3", allLinkItems},
        {"click 45 3\nrclick 1 3", clipboard + "Instance Wizard... [1019]\n"},
        {"rclick 0 3", ""},
        {"command ID_VIEW_EXPANDED\ncaret 1 3\nrclick 1 3", readOnly + "Instance Wizard... [1019] (grayed)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        ASSERT_EQ(Run(std::string("open Plant\\Area\\1-000-0000-00000040\n") + c.steps + "\n"), 0) << err;
        EXPECT_EQ(out, c.printed);
    }
}

// Expand/Collapse Template picked from the context menu shows the selected
// long link in its short form; Open Template opens the code of its template.
TEST_F(ScriptTest, SEQContextMenuPickTogglesTheSelectedLinksForm)
{
    ASSERT_EQ(Run("open Plant\\Area\\1-000-0000-00000040\n"
                  "click 45 3\n"
                  "answer menu ID_TOOLS_EXPAND_COLLAPSE\n"
                  "rclick 45 3\n"
                  "status\n"
                  "text\n"),
              0)
        << err;
    EXPECT_TRUE(Printed("Expand/Collapse Template [1028]\n-\nOpen &Template [33026]\ntitle=S1 SEQL Code kind=2 modified=1"))
        << out;
    EXPECT_FALSE(Printed("ASSOCIATED CODE SNIPPETS")) << out;
    ASSERT_EQ(Run("open Plant\\Area\\1-000-0000-00000040\n"
                  "click 45 3\n"
                  "answer menu ID_TOOLS_OPEN_TEMPLATE\n"
                  "rclick 45 3\n"
                  "status\n"),
              0)
        << err;
    EXPECT_TRUE(Printed("title=PID_TMPL_CODE Code kind=1")) << out;
}
