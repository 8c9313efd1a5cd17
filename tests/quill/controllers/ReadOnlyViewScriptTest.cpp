// quill script sessions on views that take no typing: a key dropped there
// says in the status bar why and how to get out, and Edit Here leaves the
// expanded and the last clean compile view with the caret on the line of the
// code that the caret's line stands for.
#include "tests/quill/editing/ScriptFixture.h"

#include "platform/objsvc/Settings.h"

#include <filesystem>

namespace {

class ReadOnlyViewScriptTest : public quill::test::ScriptFixture {
protected:
    void TearDown() override
    {
        objsvc::ClearSetting("USER");
        ScriptFixture::TearDown();
    }
};

// S1: shown line 54 is "    CONTROL(N);", lines 2 to 51 two link blocks;
// in its expanded text that line is line 18, and line 4 is code of the
// first link. Its last clean compile shows it as the code does.
constexpr const char* kS1 = "open Plant\\Area\\1-000-0000-00000040\n";
constexpr const char* kCompile = "command ID_TOOLS_SYNTAX_CHECK_AND_COMPILE\n";

TEST_F(ReadOnlyViewScriptTest, ADroppedKeySaysWhyTheCodeIsReadOnly)
{
    struct Case {
        const char* name;
        const char* user;  // null: the creator, who may do everything
        bool databaseReadOnly;
        const char* steps;
        const char* status;
    } cases[] = {
        {"editable code", nullptr, false, "caret 54 4\ntype x\nkey Back\n", ""},
        {"expanded view", nullptr, false, "command ID_VIEW_EXPANDED\ncaret 18 4\ntype x\n",
         "Read-only: the expanded view shows every link as its code. View > Edit Here goes back to the code at "
         "this line."},
        {"Backspace in the expanded view", nullptr, false, "command ID_VIEW_EXPANDED\ncaret 18 4\nkey Back\n",
         "Read-only: the expanded view shows every link as its code. View > Edit Here goes back to the code at "
         "this line."},
        {"last clean compile", nullptr, false,
         "command ID_TOOLS_SYNTAX_CHECK_AND_COMPILE\ncommand ID_VIEW_LAST_CLEAN_COMPILE\ncaret 18 4\ntype x\n",
         "Read-only: this is the source of the last clean compile. View > Edit Here goes back to the code at this "
         "line."},
        {"no Write right", "viewer", false, "caret 54 4\ntype x\n",
         "Read-only: you have no Write right on this object. The configuration's administrator can grant it."},
        {"object read-only in the configuration", nullptr, false,
         "close\nopen Plant\\Area\\1-000-0000-00000061\ncaret 0 0\ntype x\n",
         "Read-only: the object is read-only in the configuration. It opens editable once that is lifted."},
        // Last: the database stays read-only.
        {"database that may not be written", nullptr, true, "caret 54 4\nkey Delete\n",
         "Read-only: the configuration database may not be written. Open a copy you may write to change it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A server's database is no file of ours, and its user is its login.
        if ((c.databaseReadOnly || c.user != nullptr) && testsupport::OnServer())
            continue;
        if (c.user != nullptr)
            objsvc::SetSetting("USER", c.user);
        if (c.databaseReadOnly)
            std::filesystem::permissions(db, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
        ASSERT_EQ(Run(std::string(kS1) + c.steps + "statusbar\nstatus\nanswer no\n"), 0) << err;
        EXPECT_EQ(out.substr(0, out.find('\n')), c.status);
        EXPECT_EQ(Printed("modified=1"), c.status[0] == '\0') << out;
        objsvc::ClearSetting("USER");
    }
}

TEST_F(ReadOnlyViewScriptTest, EditHereLeavesTheViewAtTheMatchingLineOfTheCode)
{
    struct Case {
        const char* name;
        const char* steps;  // enter the view, the caret in it
        const char* caret;  // where Edit Here puts it
    } cases[] = {
        {"expanded, on code", "command ID_VIEW_EXPANDED\ncaret 18 6\n", "mode=normal caret=54,6"},
        {"expanded, on a link's code", "command ID_VIEW_EXPANDED\ncaret 4 4\n", "mode=normal caret=2,0"},
        {"last clean compile", "command ID_VIEW_LAST_CLEAN_COMPILE\ncaret 54 6\n", "mode=normal caret=54,6"},
        {"last clean compile of older code",
         "caret 53 0\ntype (* a *)\nkey Return\nsave\ncommand ID_VIEW_LAST_CLEAN_COMPILE\ncaret 54 6\n",
         "mode=normal caret=55,6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Run(std::string(kS1) + kCompile + "state ID_VIEW_EDIT_HERE\n" + c.steps +
                      "state ID_VIEW_EDIT_HERE\ncommand ID_VIEW_EDIT_HERE\nstatus\ntype x\nstatusbar\n"),
                  0)
            << err;
        EXPECT_EQ(out.substr(0, out.find('\n')), "disabled") << "nothing to leave in the normal view";
        EXPECT_TRUE(Printed("enabled\n")) << out;
        EXPECT_TRUE(Printed(std::string(c.caret) + "\n")) << out;
        EXPECT_TRUE(Printed("readonly=0")) << out;
        EXPECT_TRUE(out.ends_with("\n\n")) << "typing works again, with nothing to say: " << out;
    }
}

} // namespace
