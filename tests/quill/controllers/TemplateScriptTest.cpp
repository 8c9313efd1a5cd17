// quill script sessions on the template RAMP_TMPL of the demo configuration
// (code object 1-000-0000-00000011, questions RATE and ENABLE): the question
// picker and its submenu, the question manager and the renamed markers, the
// paste check, typing near markers and the rules of a read-only template.
#include "tests/quill/editing/ScriptFixture.h"

#include "platform/objsvc/Objects.h"
#include "platform/objsvc/Store.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

// The trailing newline matters: a script is one step per line, and the tests join further steps
// directly onto this string.
constexpr const char* kOpenTemplate = "open 1-000-0000-00000011\n";

// Each test feeds a script to Run and then looks at what it printed (out), at its error text (err)
// or at the database file behind db.
class TemplateScriptTest : public quill::test::ScriptFixture {
protected:
    // The names of the questions the template's code object is connected to.
    std::vector<std::string> ConnectedQuestions()
    {
        // A store of its own on the same database file, so the answer comes from what was saved
        // and not from the state of a script session. The scope makes it the store in use and has
        // to come before the handle is resolved.
        std::unique_ptr<objsvc::Store> store = objsvc::Store::Open(db, objsvc::OpenMode::Existing);
        objsvc::StoreScope scope(*store);
        COidHandle<CpoPObject> code;
        code.DeStringify("1-000-0000-00000011");
        std::vector<COidHandle<CpoPObject>> questions;
        code->GetConnectedObjects(kCnxQuestions, questions);
        std::vector<std::string> names;
        for (const COidHandle<CpoPObject>& question : questions)
            names.push_back(question->GetName());
        // Plain strings, so the result outlives the store and the handles, which all end with this
        // call.
        return names;
    }
};

TEST_F(TemplateScriptTest, PickedQuestionsAreInsertedAtTheCaret)
{
    ASSERT_EQ(Run(std::string(kOpenTemplate) +
                  "caret 3 0\n"
                  "answer subst ENABLE\n"
                  "command ID_VIEW_SUBSTITUTION_QUESTION\n"
                  "answer subst cancel\n"
                  "command ID_VIEW_SUBSTITUTION_QUESTION\n"
                  "caret 4 0\n"
                  "answer menu 2\n"
                  "rclick 4 0\n"
                  "text\n"
                  "status\n"),
              0)
        << err;
    // The submenu lists the questions in connection order; its second entry
    // is the second question.
    EXPECT_TRUE(Printed("Substitution List... >\n  RATE [1]\n  ENABLE [2]\n")) << out;
    EXPECT_TRUE(Printed("\\x0D\n\\xA4ENABLE\\xA4END_IF;\\x0D\n\\xA4ENABLE\\xA4\n")) << out;
    EXPECT_TRUE(Printed("modified=1")) << out;
}

// The manager renames a question: every marker of it in this editor shows the
// new name at once, the stored code keeps naming it by identifier, and an
// unmodified document stays unmodified.
TEST_F(TemplateScriptTest, TheManagerRenamesEveryMarkerOfTheQuestion)
{
    ASSERT_EQ(Run(std::string(kOpenTemplate) +
                  "answer manager rename RATE SPEED; type ENABLE substitution\n"
                  "command ID_VIEW_SUBSTITUTION_MANAGER\n"
                  "status\n"
                  "text\n"
                  "caret 0 0\n"
                  "answer subst SPEED\n"
                  "command ID_VIEW_SUBSTITUTION_QUESTION\n"
                  "save\n"
                  "dbtext 1-000-0000-00000011\n"
                  "messages\n"),
              0)
        << err;
    EXPECT_TRUE(Printed("modified=0")) << out;
    EXPECT_TRUE(Printed("by \\xA4SPEED\\xA4 per cycle while \\xA4ENABLE\\xA4 holds *)\\x0D\n"
                        "IF \\xA4ENABLE\\xA4 THEN\\x0D\n    OUT := OUT + \\xA4SPEED\\xA4;"))
        << out;
    EXPECT_TRUE(Printed("\\xA41-000-0000-00000012\\xA4(* Ramp the output by \\xA41-000-0000-00000012\\xA4")) << out;
    EXPECT_FALSE(Printed("RATE")) << out;
}

// The manager's changes are checked as a whole: one bad change and none is made.
TEST_F(TemplateScriptTest, TheManagerRefusesBadChangesAndMakesNone)
{
    const struct {
        const char* changes;
        const char* message;
    } cases[] = {
        {"rename RATE SPEED; add enable control", "The template has a question enable already."},
        {"add 9LIVES control", "\"9LIVES\" is not a question name"},
        {"type NOPE control", "The template has no question NOPE."},
        {"delete RATE", "The question RATE is still named in code"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.changes);
        ASSERT_EQ(Run(std::string(kOpenTemplate) + "answer manager " + c.changes +
                      "\n"
                      "command ID_VIEW_SUBSTITUTION_MANAGER\n"
                      "messages\n"
                      "answer subst 1\n"
                      "command ID_VIEW_SUBSTITUTION_QUESTION\n"
                      "text\n"),
                  0)
            << err;
        EXPECT_TRUE(Printed(c.message)) << out;
        EXPECT_TRUE(Printed("\n\\xA4RATE\\xA4(* Ramp")) << out;
    }
}

// A question that code still names is kept, named in the message; the other
// changes of the same run are made.
TEST_F(TemplateScriptTest, ARefusedDeleteKeepsTheOtherChanges)
{
    ASSERT_EQ(Run(std::string(kOpenTemplate) + "answer manager add LIMIT substitution; rename ENABLE PERMIT; delete RATE\n"
                  "command ID_VIEW_SUBSTITUTION_MANAGER\nmessages\ntext\n"),
              0)
        << err;
    EXPECT_TRUE(Printed("The question RATE is still named in code and was not deleted: remove the markers and save "
                        "first. The other changes were made.")) << out;
    EXPECT_TRUE(Printed("\\xA4PERMIT\\xA4")) << out;
    ASSERT_EQ(RunCommand({"ls", db}), 0) << err;
    for (const char* name : {"\tRATE\n", "\tPERMIT\n", "\tLIMIT\n"})
        EXPECT_TRUE(Printed(name)) << name << out;
    EXPECT_FALSE(Printed("\tENABLE\n")) << out;
}

TEST_F(TemplateScriptTest, AnAddedQuestionIsConnectedOnceWhenPastedAndDeletedWhenUnused)
{
    ASSERT_EQ(Run(std::string(kOpenTemplate) +
                  "answer manager add LIMIT substitution\n"
                  "command ID_VIEW_SUBSTITUTION_MANAGER\n"
                  "clipboard set \\xA4LIMIT\\xA4 \\xA4LIMIT\\xA4\n"
                  "caret 4 0\n"
                  "command ID_EDIT_PASTE\n"
                  "command ID_EDIT_PASTE\n"
                  "save\n"),
              0)
        << err;
    EXPECT_EQ(ConnectedQuestions(), (std::vector<std::string>{"RATE", "ENABLE", "LIMIT"}));
    ASSERT_EQ(Run("answer manager add TEMP control; rename TEMP SCRATCH; delete SCRATCH; type LIMIT control\n" +
                  std::string(kOpenTemplate) +
                  "command ID_VIEW_SUBSTITUTION_MANAGER\n"
                  "answer menu 3\n"
                  "rclick 0 0\n"
                  "messages\n"),
              0)
        << err;
    EXPECT_TRUE(Printed("  LIMIT [3]\n")) << out;
    EXPECT_FALSE(Printed("SCRATCH")) << out;
}

// Paste takes only markers of this template's questions; an unpaired marker
// byte names nothing.
TEST_F(TemplateScriptTest, PasteAcceptsOnlyTheTemplatesQuestions)
{
    const struct {
        const char* clipboard;
        bool pasted;
    } cases[] = {
        {"x := \\xA4RATE\\xA4;", true},
        {"\\xA4RATE\\xA4 \\xA4TAG\\xA4", false},
        {"cost \\xA4 5", true},
        {"\\xA4RATE\\xA4 and \\xA4 left open", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clipboard);
        ASSERT_EQ(Run(std::string(kOpenTemplate) + "clipboard set " + c.clipboard +
                      "\n"
                      "caret 4 0\n"
                      "command ID_EDIT_PASTE\n"
                      "messages\n"
                      "status\n"),
                  0)
            << err;
        EXPECT_EQ(Printed("not valid for the selected template.  The paste operation was not performed."), !c.pasted)
            << out;
        EXPECT_EQ(Printed("modified=1"), c.pasted) << out;
    }
}

// A character never lands inside a marker; in overstrike mode it does not
// overwrite a marker's opening byte either.
TEST_F(TemplateScriptTest, TypingLeavesMarkersWhole)
{
    const struct {
        const char* keys;
        const char* line;
    } cases[] = {
        {"caret 1 5\ntype z\n", "IF \\xA4ENABLE\\xA4 THEN\\x0D\n"},
        {"caret 1 3\nkey 45\ntype z\n", "IF \\xA4ENABLE\\xA4 THEN\\x0D\n"},
        {"caret 1 2\nkey 45\ntype z\n", "IFz\\xA4ENABLE\\xA4 THEN\\x0D\n"},
        {"caret 1 3\ntype z\n", "IF z\\xA4ENABLE\\xA4 THEN\\x0D\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        ASSERT_EQ(Run(std::string(kOpenTemplate) + c.keys + "text\n"), 0) << err;
        // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal + a string temporary.
        EXPECT_TRUE(Printed(std::string("\n").append(c.line))) << out;
    }
}

TEST_F(TemplateScriptTest, AClickIntoAMarkerSelectsIt)
{
    // The marker covers columns 3 to 10, so a click at column 6 selects 1,3 to 1,11, the end being
    // exclusive. A drag that stops inside it at column 5 keeps its start at 0 and is extended to
    // 11.
    ASSERT_EQ(Run(std::string(kOpenTemplate) + "click 1 6\nselection\ndrag 1 0 1 5\nselection\n"), 0) << err;
    EXPECT_EQ(out, "1,3 1,11\n1,0 1,11\n");
}

TEST_F(TemplateScriptTest, CheckCompileAndPrintExpandedAreNotOffered)
{
    ASSERT_EQ(Run(std::string(kOpenTemplate) + "state ID_TOOLS_SYNTAX_CHECK\nstate ID_TOOLS_SYNTAX_CHECK_AND_COMPILE\nstate ID_TOOLS_COMPILE\nstate ID_FILE_PRINT_EXPANDED\nstate ID_VIEW_SUBSTITUTION_MANAGER\n"), 0)
        << err;
    EXPECT_EQ(out, "disabled\ndisabled\ndisabled\ndisabled\nenabled\n");
}

TEST_F(TemplateScriptTest, AReadOnlyTemplateOffersNoQuestionCommands)
{
    BecomeReader();
    const int status = Run(std::string(kOpenTemplate) + "status\nstate ID_VIEW_SUBSTITUTION_MANAGER\nanswer menu none\nrclick 0 0\n");
    ASSERT_EQ(status, 0) << err;
    EXPECT_TRUE(Printed("readonly=1")) << out;
    EXPECT_TRUE(Printed("\ndisabled\n")) << out;
    EXPECT_TRUE(Printed("Substitution Question... [1013] (grayed)\n")) << out;
}

} // namespace

namespace {

// One session through the whole road: a question inserted and renamed, a
// foreign question's marker refused, and a SEQ block exported as plain code.
TEST_F(TemplateScriptTest, OneSessionInsertsRenamesPastesAndExports)
{
    const std::string exported = dir.File("s1.txt");
    ASSERT_EQ(Run(std::string(kOpenTemplate) +
                  "caret 4 0\n"
                  "answer subst RATE\n"
                  "command ID_VIEW_SUBSTITUTION_QUESTION\n"
                  "answer manager rename RATE STEP_SIZE\n"
                  "command ID_VIEW_SUBSTITUTION_MANAGER\n"
                  "text\n"
                  "clipboard set \\xA4TAG\\xA4\n"
                  "command ID_EDIT_PASTE\n"
                  "messages\n"
                  "open 1-000-0000-00000040\n"
                  "answer file " + exported + "\n"
                  "command ID_FILE_SAVE_AS_ASCII\n"),
              0)
        << err;
    EXPECT_TRUE(Printed("by \\xA4STEP_SIZE\\xA4 per cycle while \\xA4ENABLE\\xA4 holds *)\\x0D\n"
                        "IF \\xA4ENABLE\\xA4 THEN\\x0D\n    OUT := OUT + \\xA4STEP_SIZE\\xA4;\\x0D\nEND_IF;\\x0D\n"
                        "\\xA4STEP_SIZE\\xA4\n"))
        << out;
    EXPECT_TRUE(Printed("The substitution question(s) contained in the clipboard is/are not valid for the selected "
                        "template.  The paste operation was not performed.\n"))
        << out;
    std::ifstream in(exported, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(written.find("IF S1.HEAT THEN\r\n    OUT := OUT + 0.1;\r\n"), std::string::npos) << written;
    EXPECT_EQ(written.find_first_of("\xF0\xBA\xA4"), std::string::npos) << written;
}

} // namespace

namespace {

TEST_F(TemplateScriptTest, BadAnswersStopTheScript)
{
    // An unknown question type, a rename without its new name, an unknown change, and two answers
    // with nothing in them.
    for (const char* answer : {"answer manager add X big", "answer manager rename RATE", "answer manager grow X",
                               "answer manager", "answer subst"}) {
        SCOPED_TRACE(answer);
        // No document is opened and no command follows, so the failure comes from reading the
        // answer line itself and not from a prompt that uses it.
        EXPECT_NE(Run(std::string(answer) + "\n"), 0);
        EXPECT_FALSE(err.empty());
    }
}

} // namespace
