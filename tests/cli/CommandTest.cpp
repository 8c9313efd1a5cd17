// The `quill` program run as a user runs it: the demo database, listing,
// export and import through real database files, and the error exits.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/cli/archive/Archive.h"
#include "host/cli/demo/DemoDocument.h"
#include "tests/cli/SnapshotFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestDatabase.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    // The start value lies outside the range 0 to 255 that an exit status can have, so it cannot
    // pass for a real result.
    int status = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened gives an empty string, the same as an empty file. Where the
// difference matters, a test must check that the file exists.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteFile(const fs::path& path, const std::string& content)
{
    // The stream is a temporary that is closed at the end of the statement, so the content is
    // complete before the next command runs. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << content;
}

// Each test gets a new object and with it a folder of its own. The captured output goes to the
// root, beside the work folder, so that comparing the work files shows only what the program
// itself changed.
class QuillCommand : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directory(work); }

    // Runs quill with `arguments` (file names relative to the work folder), as
    // `user`, or with an empty one as the login (which a server takes).
    Outcome Run(const std::string& arguments, const std::string& user = "tester")
    {
        // An empty user leaves the variable unset by this command, but a value already in the
        // environment of the tests would still be inherited.
        const std::string named = user.empty() ? "" : "QUILL_USER=" + user + " ";
        // The paths are quoted but the arguments are not, so one string can hold several of them.
        // A caller must quote an argument that has characters special to the shell, such as the &
        // in a server address.
        const std::string command = "cd '" + work.string() + "' && " + named + "'" QUILL_PROGRAM "' "
                                    + arguments + " >'" + (root / "out").string() + "' 2>'" + (root / "err").string()
                                    + "'";
        // system returns a wait status, not the exit code, so the code has to be extracted. Each
        // run overwrites both captured files, which is why their content is read at once.
        const int raw = std::system(command.c_str());
        return {WEXITSTATUS(raw), ReadFile(root / "out"), ReadFile(root / "err")};
    }

    // Every file of the work folder with its content.
    std::map<std::string, std::string> WorkFiles() const
    {
        std::map<std::string, std::string> files;
        // The iterator does not go down into subfolders, so a change inside one would not be seen
        // here.
        for (const auto& entry : fs::directory_iterator(work))
            files[entry.path().filename().string()] = ReadFile(entry.path());
        return files;
    }

    // Members are built in the order of declaration: the root needs the folder and the work path
    // needs the root, so these three must keep their order.
    testsupport::TempFolder folder;
    const fs::path root = folder.path();
    const fs::path work = root / "work";  // the folder the program runs in
};

TEST_F(QuillCommand, DemoDatabaseListsEveryObjectOfTheDemoDocument)
{
    ASSERT_EQ(Run("demo demo.db").status, 0);
    const Outcome list = Run("ls demo.db");
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.err, "");

    // The login must be the one that Run uses by default, because the demo depends on its creator.
    const objsvc::snapshot::Snapshot demo = demo::DemoSnapshot("tester");
    std::string expected;
    // The lines are compared as one text, so the listing must also keep the order of the demo's
    // objects and separate the four columns by tabs.
    for (const auto& o : demo.objects)
        expected += o.oid + "\t" + o.objectClass + "\t" + o.typeName + "\t" + o.name + "\n";
    EXPECT_EQ(list.out, expected);
}

TEST_F(QuillCommand, ExportOfTheDemoIsTheDemoConfigurationWithItsCreator)
{
    ASSERT_EQ(Run("demo demo.db").status, 0);
    const Outcome exported = Run("export demo.db demo.json");
    ASSERT_EQ(exported.status, 0) << exported.err;
    // Comparing bytes checks more than the content: the program's export must also have exactly
    // the layout that the archive writer gives.
    EXPECT_EQ(ReadFile(work / "demo.json"), archive::WriteArchive(demo::DemoSnapshot("tester")));
}

TEST_F(QuillCommand, ImportOfAnExportGivesTheSameExport)
{
    WriteFile(work / "full.json", archive::WriteArchive(clitest::FullSnapshot()));
    // The second run is part of the failure message and is only evaluated when the assertion
    // fails; it is there to obtain the error text.
    ASSERT_EQ(Run("import a.db full.json").status, 0) << Run("import a.db full.json").err;
    ASSERT_EQ(Run("export a.db a.json").status, 0);
    EXPECT_EQ(ReadFile(work / "a.json"), ReadFile(work / "full.json"));

    // The second round starts from the exported file instead of the fixture, so a loss that only
    // shows on a repeated import would appear here.
    ASSERT_EQ(Run("import b.db a.json").status, 0);
    ASSERT_EQ(Run("export b.db b.json").status, 0);
    EXPECT_EQ(ReadFile(work / "b.json"), ReadFile(work / "a.json"));
}

TEST_F(QuillCommand, ImportFillsAnEmptyDatabase)
{
    nlohmann::json empty = nlohmann::json::parse(archive::WriteArchive(clitest::FullSnapshot()));
    // Only objects and connections are removed; the users of the fixture stay in the document. A
    // database that has been given users but no objects must therefore still count as empty for
    // the second import.
    empty["objects"] = nlohmann::json::array();
    empty["connections"] = nlohmann::json::array();
    WriteFile(work / "empty.json", empty.dump());
    WriteFile(work / "full.json", archive::WriteArchive(clitest::FullSnapshot()));
    ASSERT_EQ(Run("import x.db empty.json").status, 0);

    const Outcome imported = Run("import x.db full.json");
    ASSERT_EQ(imported.status, 0) << imported.err;
    ASSERT_EQ(Run("export x.db x.json").status, 0);
    EXPECT_EQ(ReadFile(work / "x.json"), ReadFile(work / "full.json"));
}

TEST_F(QuillCommand, TheDemoMovesToTheServerAndBackUnchanged)
{
    if (!testsupport::OnServer())
        GTEST_SKIP() << "no database server to move to";
    // The address is quoted because it may hold characters the shell would interpret.
    const std::string server = "'" + testsupport::FreshDatabase(folder) + "'";
    ASSERT_EQ(Run("demo demo.db").status, 0);
    ASSERT_EQ(Run("export demo.db demo.json").status, 0);

    // With no user named, the login is left to the server connection. The import must still give
    // back the demo unchanged, including the creator stored in it.
    const Outcome imported = Run("import " + server + " demo.json", "");
    ASSERT_EQ(imported.status, 0) << imported.err;
    ASSERT_EQ(Run("export " + server + " server.json", "").status, 0);
    EXPECT_EQ(ReadFile(work / "server.json"), ReadFile(work / "demo.json"));

    // The way back goes into a new file and is compared with the first export, so a change made on
    // either way would show.
    ASSERT_EQ(Run("import back.db server.json").status, 0);
    ASSERT_EQ(Run("export back.db back.json").status, 0);
    EXPECT_EQ(ReadFile(work / "back.json"), ReadFile(work / "demo.json"));
}

// Users and their rights on a database file: listed, given and taken away by
// a user who may write, refused to one who may only read.
TEST_F(QuillCommand, UsersAreListedGrantedAndRevoked)
{
    ASSERT_EQ(Run("demo demo.db").status, 0);
    // The creator of the demo may write, and the viewer comes with the demo. The list is in order
    // of login, so alice and bob appear before tester below although they were added later.
    EXPECT_EQ(Run("users demo.db").out, "tester\twrite\nviewer\tread\n");
    EXPECT_EQ(Run("grant demo.db alice write").status, 0);
    EXPECT_EQ(Run("revoke demo.db viewer").status, 0);
    EXPECT_EQ(Run("grant demo.db bob read").status, 0);
    EXPECT_EQ(Run("users demo.db").out, "alice\twrite\nbob\tread\ntester\twrite\n");

    // bob was given only the right to read, so he can neither raise his own right nor remove
    // another user.
    const Outcome refused = Run("grant demo.db bob write", "bob");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "quill: demo.db: the user bob may not change who may read or write\n");
    EXPECT_EQ(Run("revoke demo.db alice", "bob").status, 1);
    // This runs as tester, who may write, so the failure is due to the unknown right alone. It
    // counts as a usage fault with exit 2, unlike the refusals above with exit 1.
    EXPECT_EQ(Run("grant demo.db bob admin").status, 2);
    // The list is the same as before the refused commands, so none of them left a partial change.
    EXPECT_EQ(Run("users demo.db").out, "alice\twrite\nbob\tread\ntester\twrite\n");
}

TEST_F(QuillCommand, NoMessageShowsTheServersPassword)
{
    ASSERT_EQ(Run("demo demo.db").status, 0);
    ASSERT_EQ(Run("export demo.db demo.json").status, 0);
    // The host is a socket folder that does not exist, so connecting fails without any server
    // running. The quotes keep the shell from splitting the address at the & sign.
    const std::string server = "'postgresql://quill:s3cret@/quill_none?host=" + (root / "nosocket").string() + "&port=1'";
    for (const std::string& arguments :
         {"ls " + server, "export " + server + " out.json", "import " + server + " demo.json", "demo " + server}) {
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, 1) << arguments;
        // The database name must remain in the message, so leaving out the whole address would not
        // be enough to pass.
        EXPECT_NE(outcome.err.find("quill_none"), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.err.find("s3cret"), std::string::npos) << outcome.err;
    }
}

// The expected exit status is not part of the row: the loop over a table sets it, 1 for a failed
// operation and 2 for a usage fault.
struct FailingRun {
    const char* what;
    const char* arguments;
    const char* message;  // a part of the one line on stderr
};

TEST_F(QuillCommand, FailuresTellOneLineExitOneAndChangeNothing)
{
    ASSERT_EQ(Run("demo demo.db").status, 0);
    ASSERT_EQ(Run("export demo.db demo.json").status, 0);
    // The text begins with the visible words of an SQLite file header, but a space follows where a
    // real header has a zero byte. A check of the words alone would take it for a database.
    WriteFile(work / "notes.txt", "SQLite format 3 is not what this is\n");
    fs::create_directory(work / "sub");
    nlohmann::json bad = nlohmann::json::parse(ReadFile(work / "demo.json"));
    // Only this value is changed, so the message can be expected to name exactly /objects/2/flags
    // and the number -2.
    bad["objects"][2]["flags"] = -2;
    WriteFile(work / "bad.json", bad.dump(1));
    nlohmann::json newer = nlohmann::json::parse(ReadFile(work / "demo.json"));
    newer["schemaVersion"] = 999;
    WriteFile(work / "newer.json", newer.dump(1));
    // A link to a template the document does not hold.
    nlohmann::json orphan = nlohmann::json::parse(ReadFile(work / "demo.json"));
    // The position is only right while the demo keeps its order. If another object stood here, the
    // next line would spoil something else and the row would test a different fault.
    ASSERT_EQ(orphan["objects"][9]["class"], "STReference");
    orphan["objects"][9]["reference"]["template"] = "5-555-5555-55555555";
    WriteFile(work / "orphan.json", orphan.dump(1));
    // SQLite accepts a file of zero bytes as a new database, so the refusal has to come from the
    // document, and the file must still be empty afterwards.
    WriteFile(work / "empty.db", "");
    // The first 5000 bytes keep the file header but lose later content, so the file is recognised
    // as a database and fails only when it is used.
    WriteFile(work / "damaged.db", ReadFile(work / "demo.db").substr(0, 5000));
    // Outside the work folder, whose files the test reads.
    ASSERT_EQ(mkfifo((root / "fifo").c_str(), 0600), 0);
    WriteFile(root / "huge.json", "");
    // The limit is 1 << 30, which is 1073741824 bytes; one more is the smallest size that must be
    // refused.
    fs::resize_file(root / "huge.json", (std::uintmax_t(1) << 30) + 1);  // sparse: no disk is used

    const FailingRun runs[] = {
        {"list a missing file", "ls missing.db", "missing.db: no such file"},
        {"list a file that is no database", "ls notes.txt", "notes.txt: not a configuration database"},
        {"list a damaged database", "ls damaged.db", "damaged.db: not a configuration database, or a damaged one ("
                                                     "preparing a statement: database disk image is malformed)"},
        {"export a missing file", "export missing.db out.json", "missing.db: no such file"},
        {"export a file that is no database", "export notes.txt out.json", "not a configuration database"},
        {"demo over an existing file", "demo notes.txt", "notes.txt: already exists"},
        {"demo over the demo", "demo demo.db", "demo.db: already exists"},
        {"import a bad document", "import new.db bad.json", "bad.json: /objects/2/flags: -2 is out of range"},
        {"import a document of a newer schema", "import new.db newer.json", "newer"},
        {"import of a dangling link into a new file", "import new.db orphan.json", "names no template"},
        {"import of a dangling link into an empty file", "import empty.db orphan.json", "names no template"},
        {"import a missing document", "import new.db missing.json", "missing.json: No such file"},
        {"import a folder", "import new.db sub", "sub: is a directory"},
        {"import a device that never ends", "import new.db /dev/zero", "/dev/zero: is not a regular file"},
        {"import a FIFO nobody writes", "import new.db ../fifo", "fifo: is not a regular file"},
        {"import a document beyond the limit", "import new.db ../huge.json", "huge.json: is larger than 1073741824 bytes"},
        {"import into a database that is not empty", "import demo.db demo.json", "the database is not empty"},
        {"import into a file that is no database", "import notes.txt demo.json", "not a configuration database"},
    };
    // Taken after all the preparation, so every later difference comes from a failing run. An
    // import that fails must not even leave new.db behind.
    const std::map<std::string, std::string> before = WorkFiles();
    for (const FailingRun& run : runs) {
        const Outcome outcome = Run(run.arguments);
        EXPECT_EQ(outcome.status, 1) << run.what;
        EXPECT_NE(outcome.err.find(run.message), std::string::npos) << run.what << ": " << outcome.err;
        // Exactly one line break means one complete line, with no second message and no missing
        // line end.
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << run.what << ": " << outcome.err;
        EXPECT_EQ(outcome.out, "") << run.what;
        // Compared after each run instead of once at the end, so the failure names the run that
        // changed something.
        EXPECT_EQ(WorkFiles(), before) << run.what;
    }
}

// --help on every command prints its usage on stdout and does nothing else;
// a usage fault names the bad or missing argument in one line, exit 2.
TEST_F(QuillCommand, HelpAndUsageFaultsAreTheSameForEveryCommand)
{
    for (const char* name : {"demo", "ls", "export", "import", "show", "script", "check"}) {
        const Outcome help = Run(std::string(name) + " --help");
        EXPECT_EQ(help.status, 0) << name;
        // Searching backwards from position 0 can only match at the very start. The space after
        // the name makes sure that the whole command name is there.
        EXPECT_EQ(help.out.rfind(std::string("usage: quill ") + name + " ", 0), 0u) << help.out;
        EXPECT_EQ(help.err, "") << name;
    }
    EXPECT_NE(Run("show --help").out.find("0 ST code, 1 ST template, 2 SEQ block, 3 text object"), std::string::npos);

    // No database is created in this test, so demo.db does not exist. The arguments must be
    // checked before a file is opened, or "ls demo.db extra" would report the missing file with
    // exit 1.
    const FailingRun runs[] = {
        {"unknown command", "frobnicate demo.db", "unknown command \"frobnicate\""},
        {"too few arguments", "export demo.db", "export: missing FILE (usage: quill export DB FILE)"},
        {"too many arguments", "ls demo.db extra", "ls: unexpected argument \"extra\""},
        {"an option a command does not take", "demo --force new.db", "demo: unknown option \"--force\""},
        {"an unknown option", "show --bogus demo.db 1-000-0000-00000040", "show: unknown option \"--bogus\""},
        {"no arguments", "", "missing COMMAND"},
    };
    const std::map<std::string, std::string> before = WorkFiles();
    for (const FailingRun& run : runs) {
        const Outcome outcome = Run(run.arguments);
        EXPECT_EQ(outcome.status, 2) << run.what;
        EXPECT_NE(outcome.err.find(run.message), std::string::npos) << run.what << ": " << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << run.what << ": " << outcome.err;
        EXPECT_EQ(outcome.out, "") << run.what;
        EXPECT_EQ(WorkFiles(), before) << run.what;
    }
}

// A sound database in a folder the user may not write cannot be opened (its
// write-ahead log needs files beside it): the message says so.
TEST_F(QuillCommand, AFolderWithoutTheWriteRightIsNamedAsTheCause)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser may write in every folder";
    ASSERT_EQ(Run("demo demo.db").status, 0);
    fs::create_directory(work / "locked");
    fs::copy_file(work / "demo.db", work / "locked" / "demo.db");
    // Reading and entering the folder stay allowed, so the database can be found and only the
    // creation of files beside it fails.
    fs::permissions(work / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const Outcome outcome = Run("ls locked/demo.db");
    // The rights are given back before any check, so the temporary folder can be removed even if a
    // check fails.
    fs::permissions(work / "locked", fs::perms::owner_all);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("no right to write in its folder"), std::string::npos) << outcome.err;
}

TEST_F(QuillCommand, ADatabaseOfANewerSchemaIsRefused)
{
    if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "the sqlite3 program is not installed";
    ASSERT_EQ(Run("demo demo.db").status, 0);
    // The shell sees the path in single quotes and the statement in double quotes, which leaves
    // single quotes free for the SQL values.
    const std::string bump =
        "sqlite3 '" + (work / "demo.db").string() + "' \"UPDATE meta SET value = '999' WHERE key = 'schema_version'\"";
    ASSERT_EQ(std::system(bump.c_str()), 0);
    // Read after the version was raised, so the comparison at the end shows only what quill itself
    // did to the file.
    const std::string stored = ReadFile(work / "demo.db");

    for (const char* arguments : {"ls demo.db", "export demo.db out.json"}) {
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, 1) << arguments;
        EXPECT_NE(outcome.err.find("newer"), std::string::npos) << outcome.err;
    }
    EXPECT_EQ(ReadFile(work / "demo.db"), stored);
    // The refusal must come before the output is created, or at least leave no file behind.
    EXPECT_FALSE(fs::exists(work / "out.json"));
}

}  // namespace

// A row is either a check of the demo as it is or of a changed copy. Exit 0 means no faults, 1
// means faults listed on stdout, and 2 means that there was no block to check.
struct StoredCheck {
    const char* what;
    const char* from;  // text of the demo's export replaced before it is imported ("" for none)
    const char* to;
    const char* path;
    int status;
    // Compared in full, unlike the error text, so an additional fault would fail the row.
    const char* out;
    const char* err;  // a part of the one line on stderr ("" for none)
};

// A stored SEQ block is checked with its links expanded: each fault at the
// compile's line, then the line it is shown on (a fault in a link's code at
// the link block's first line, naming the link).
TEST_F(QuillCommand, CheckOfAStoredBlockGivesTheCompilesAndTheShownLine)
{
    ASSERT_EQ(Run("demo demo.db").status, 0);
    ASSERT_EQ(Run("export demo.db demo.json").status, 0);
    const std::string demo = ReadFile(work / "demo.json");
    const StoredCheck cases[] = {
        {"a block with links, clean", "", "", "1-000-0000-00000040", 0, "", ""},
        {"the demo's faulty block", "", "", "Plant\\1-000-0000-00000080", 1,
         "Plant\\1-000-0000-00000080:9:48: error S1010: ';' expected after the transition condition at the end of "
         "the line (shown at line 9)\n",
         ""},
        {"a fault after two link blocks", "START TO HOLD := S1.DONE;", "START TO HOLD := S1.DONE",
         "1-000-0000-00000040", 1,
         "1-000-0000-00000040:21:41: error S1010: ';' expected after the transition condition at the end of the line "
         "(shown at line 57)\n",
         ""},
        {"a fault in a link's code", ".MODE := ", ".MODE := := ", "1-000-0000-00000040", 1,
         "1-000-0000-00000040:9:16: error S1010: expression expected, found ':=' (shown at line 20, in the link "
         "S1_PID)\n",
         ""},
        {"an unknown object", "", "", "1-000-0000-00000099", 2, "", "no SEQ block 1-000-0000-00000099"},
        {"an object that is no SEQ block", "", "", "1-000-0000-00000041", 2, "", "no SEQ block 1-000-0000-00000041"},
        {"no identifier", "", "", "Plant\\S1", 2, "", "\"S1\" is not an object identifier"},
    };
    int made = 0;
    for (const StoredCheck& c : cases) {
        std::string database = "demo.db";
        if (*c.from != '\0') {
            std::string changed = demo;
            // The replacement works on the exported JSON text and changes only the first match, so
            // the text must be written as it appears there. The assertion stops the test if the
            // demo no longer holds it.
            const std::size_t at = changed.find(c.from);
            ASSERT_NE(at, std::string::npos) << c.what;
            changed.replace(at, std::string(c.from).size(), c.to);
            // Each change needs a new database, because an import into one that already has
            // objects is refused.
            database = "changed" + std::to_string(++made) + ".db";
            WriteFile(work / "changed.json", changed);
            ASSERT_EQ(Run("import " + database + " changed.json").status, 0) << c.what;
        }
        // The path is quoted so that the shell passes its backslash on unchanged.
        const Outcome outcome = Run("check " + database + " '" + c.path + "'");
        EXPECT_EQ(outcome.status, c.status) << c.what;
        EXPECT_EQ(outcome.out, c.out) << c.what;
        if (*c.err == '\0') {
            EXPECT_EQ(outcome.err, "") << c.what;
        } else {
            EXPECT_NE(outcome.err.find(c.err), std::string::npos) << c.what << ": " << outcome.err;
            EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << c.what << ": " << outcome.err;
        }
    }
    // Two files, the first no database, are still checked as files.
    WriteFile(work / "a.st", "PROGRAM P\nEND_PROGRAM\n");
    WriteFile(work / "b.st", "PROGRAM Q\nEND_PROGRAM\n");
    EXPECT_EQ(Run("check a.st b.st").status, 0);
}

// The scripted host's View menu ends with the host's Live Check item, off at
// the start; its command switches it, and the editor's items keep their places.
TEST_F(QuillCommand, TheViewMenuEndsWithTheHostsLiveCheckItem)
{
    ASSERT_EQ(Run("demo demo.db").status, 0);
    // The script shows the menu after each of two states: at the start, and after the first
    // command. The state lines then tell the effect of each command, on and off again.
    WriteFile(work / "s.txt", "open 1-000-0000-00000040\nmenu View\ncommand ID_VIEW_LIVE_CHECK\n"
                              "state ID_VIEW_LIVE_CHECK\nmenu View\ncommand ID_VIEW_LIVE_CHECK\nstate ID_VIEW_LIVE_CHECK\n");
    const Outcome outcome = Run("script demo.db s.txt");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string editorItems = "1011 Expanded enabled\n1045 Last Clean Compile disabled\n33050 Edit Here disabled\n-\n";
    const std::string off = editorItems + "33030 Live Check enabled\n";
    const std::string on = editorItems + "33030 Live Check enabled checked\n";
    const std::size_t first = outcome.out.find(off);
    ASSERT_NE(first, std::string::npos) << outcome.out;
    // The search continues from the first menu, so the checked one must come later. The two texts
    // cannot be confused, since one has a line break where the other has "checked".
    const std::size_t second = outcome.out.find(on, first);
    ASSERT_NE(second, std::string::npos) << outcome.out;
    // 16 is the length of "enabled checked" with its line break. The state follows the menu
    // directly, so the command between them printed nothing.
    EXPECT_EQ(outcome.out.substr(first + off.size(), 16), "enabled checked\n");
    // This takes everything up to the end of the output, so the final state must be unchecked and
    // nothing may follow it.
    EXPECT_EQ(outcome.out.substr(second + on.size()), "enabled\n");
    // The lines just before the menu part are fixed as well, so an item added between the toolbars
    // entry and the editor's items would be noticed.
    EXPECT_NE(outcome.out.find("59392 Toolbars... disabled\n-\n" + off), std::string::npos) << outcome.out;
}
