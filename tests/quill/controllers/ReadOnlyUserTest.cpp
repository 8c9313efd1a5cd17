// A user who may only read: whatever the user does in a session, every
// command of every kind, every key, the expanded view and back, saving and
// closing, the configuration database stays as it was; reading, moving and
// copying still work.
#include "tests/quill/editing/ScriptFixture.h"

#include "platform/objsvc/Settings.h"

#include <vector>

namespace {

class ReadOnlyUserTest : public quill::test::ScriptFixture {
protected:
    // The whole configuration as its export document.
    std::string Export()
    {
        const std::string file = dir.File("export.json");
        EXPECT_EQ(cli::RunCommandLine({"export", db, file}), 0);
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// The first line where `a` and `b` differ, with the line of each; empty when equal.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    std::istringstream left(a), right(b);
    std::string l, r;
    while (true) {
        const bool moreLeft = static_cast<bool>(std::getline(left, l));
        const bool moreRight = static_cast<bool>(std::getline(right, r));
        if (!moreLeft && !moreRight)
            return "";
        if (!moreLeft || !moreRight || l != r)
            return "now: " + l + "\nbefore: " + r;
    }
}

// Every command id the component's menus, context menus, toolbar and
// shortcuts reach.
constexpr unsigned kCommands[] = {
    57603, 57634, 57635, 57636, 57637, 57642, 57643, 57644, 33010, 1061, 1007, 1014, 1015, 59413,
    1011,  1011,  1045,  1045,  1013,  1018,  1019,  1020,  1021,  1022, 1028, 1029, 59404, 59405,
    1012,  1009,  1017,  57606, 33000, 33001,
};

// Before each command: a whole link block selected, and an answer queued
// for each prompt the command may show.
std::string EveryCommand(const std::string& asciiFile)
{
    std::string script;
    for (unsigned id : kCommands) {
        script += "click 3 3\n"
                  "answer yes\n"
                  "answer file " + asciiFile + "\n"
                  "answer wizard RAMP_TMPL link RATE=9\n"
                  "dialog IDD_EDITOR_OPTIONS uncheck IDC_KEYWORD_COLORING; click IDOK\n"
                  "command " + std::to_string(id) + "\n";
    }
    return script;
}

constexpr const char* kEveryKey =
    "caret 0 1\n"
    "type x\n"
    "key Back\n"
    "key Delete\n"
    "key Return\n"
    "key Tab\n"
    "select 0 0 1 2\n"
    "key Delete\n"
    "key ctrl+88\n"
    "key ctrl+86\n"
    "key ctrl+90\n"
    "key ctrl+89\n"
    "key shift+Delete\n";

TEST_F(ReadOnlyUserTest, NothingAUserWhoMayOnlyReadDoesChangesTheDatabase)
{
    std::ofstream(dir.File("in.txt"), std::ios::binary) << "INSERTED;\r\n";
    const std::string before = Export();
    BecomeReader();
    for (const char* oid : {"1-000-0000-00000031", "1-000-0000-00000021", "1-000-0000-00000040",
                            "1-000-0000-00000050"}) {
        SCOPED_TRACE(oid);
        ASSERT_EQ(Run(std::string("open Plant\\Area\\") + oid + "\n"
                      "clipboard set a\\xF01-000-0000-00000042;SHORT;\\xBAb\n" +
                      kEveryKey + EveryCommand(dir.File("in.txt")) + kEveryKey +
                      "command ID_VIEW_EXPANDED\n" + kEveryKey + "command ID_VIEW_EXPANDED\n" + kEveryKey +
                      "status\n"
                      "save\n"
                      "answer yes\n"
                      "close\n"),
                  0)
            << err;
        EXPECT_TRUE(Printed("modified=0 readonly=1 mode=normal")) << out;
        EXPECT_EQ(FirstDifference(Export(), before), "");
    }
}

} // namespace

namespace {

// On a server, a login that may only read is told so in the status bar as
// the editor opens, before any key, and once for the database.
TEST_F(ReadOnlyUserTest, ALoginThatMayOnlyReadIsToldBeforeAnyKey)
{
    if (!testsupport::OnServer())
        GTEST_SKIP() << "a server's login";
    BecomeReader();
    ASSERT_EQ(Run("open Plant\\Area\\1-000-0000-00000040\nstatusbar\nopen Plant\\Area\\1-000-0000-00000050\n"
                  "messages\n"),
              0)
        << err;
    EXPECT_TRUE(Printed("Read-only: this login may only read the configuration.")) << out;
    const std::string told = "This login may only read the configuration; its code opens read-only: viewer_";
    EXPECT_NE(out.find(told), std::string::npos) << out;
    EXPECT_EQ(out.find(told), out.rfind(told)) << out;
}

// Read-only text, as the read-only user sees it and in the expanded view:
// the keys that move the caret move it, and a selection can be copied.
TEST_F(ReadOnlyUserTest, ReadOnlyTextCanBeMovedInSelectedAndCopied)
{
    const char* moves = "caret 0 0\n"
                        "key Right\nkey Down\nstatus\n"
                        "key End\nstatus\n"
                        "key Home\nstatus\n"
                        "key PageDown\nstatus\n"
                        "key PageUp\nstatus\n"
                        "select 0 3 0 10\n"
                        "key ctrl+67\n"
                        "clipboard\n";
    struct Case {
        bool reader;
        const char* enter;
    } cases[] = {{false, "command ID_VIEW_EXPANDED\n"}, {true, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enter);
        if (c.reader)
            BecomeReader();
        ASSERT_EQ(Run(std::string("open Plant\\Area\\1-000-0000-00000040\n") + c.enter + moves), 0) << err;
        EXPECT_TRUE(Printed("readonly=1")) << out;
        std::vector<std::string> carets;
        for (std::size_t at = out.find("caret="); at != std::string::npos; at = out.find("caret=", at + 1))
            carets.push_back(out.substr(at, out.find('\n', at) - at));
        ASSERT_EQ(carets.size(), 5u) << out;
        EXPECT_EQ(carets[0], "caret=1,1");
        EXPECT_EQ(carets[1], "caret=1,15");
        EXPECT_EQ(carets[2], "caret=1,0");
        EXPECT_NE(carets[3], "caret=1,0") << "Page Down moves";
        EXPECT_NE(carets[4], carets[3]) << "Page Up moves";
        EXPECT_TRUE(Printed("formats=text\nMonitor\n")) << out;
    }
}

} // namespace
