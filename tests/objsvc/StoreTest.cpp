/*
 * Checks how a configuration database is opened, brought up to date, read whole and filled from a
 * snapshot. The tests of files make one in a temporary folder, in some cases alter it with the
 * sqlite3 shell or chmod to imitate an old, foreign or protected file, and open it through the
 * store. A store is closed before the shell works on its file, hence the inner blocks and the
 * stores dropped at once. A StoreScope makes a store the current one for the object calls, and
 * identifiers kept as text lead back to the objects after reopening.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/objsvc/ObjectServices.h"
#include "platform/objsvc/snapshot/SnapshotIO.h"
#include "TestDb.h"

namespace {

namespace snap = objsvc::snapshot;
using objsvc::DatabaseError;
using objsvc::OpenMode;
using objsvc::Store;
using testsupport::TempFolder;

// Gives the bytes as they are, NUL and CR included, so comparing two results shows whether a file
// was changed. A file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the shell once just for its exit status; both outputs are thrown away. A shell not found
// gives a status other than 0.
bool HaveSqliteShell()
{
    return std::system("sqlite3 -version >/dev/null 2>&1") == 0;
}

// The one-line reason why opening `path` fails, or "" when it opens.
std::string OpenFailure(const std::string& path, OpenMode mode)
{
    try {
        // The returned store is not kept, so it is closed at the end of this statement and the
        // file is free for the next step. With Create the new file stays behind.
        Store::Open(path, mode);
        return "";
    } catch (const DatabaseError& e) {
        return e.what();
    }
}

TEST(StoreOpenTest, RefusesWhatIsNoConfigurationDatabaseAndChangesNothing)
{
    if (testsupport::OnServer())
        GTEST_SKIP() << "checks of database files; this run is on the server";
    TempFolder dir;
    const std::string text = dir.File("notes.txt");
    std::ofstream(text) << "just some text, long enough to look like a file\n";
    const std::string before = ReadFile(text);

    EXPECT_NE(OpenFailure(text, OpenMode::Existing).find("not a configuration database"), std::string::npos);
    // CreateOrOpen must not take over a file that holds something else.
    EXPECT_NE(OpenFailure(text, OpenMode::CreateOrOpen).find("not a configuration database"), std::string::npos);
    EXPECT_EQ(ReadFile(text), before);

    const std::string missing = dir.File("missing.db");
    EXPECT_NE(OpenFailure(missing, OpenMode::Existing).find("no such configuration database"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(missing));

    const std::string made = dir.File("made.db");
    Store::Open(made, OpenMode::Create);
    EXPECT_NE(OpenFailure(made, OpenMode::Create).find("exists"), std::string::npos);
    EXPECT_EQ(OpenFailure(made, OpenMode::Existing), "");
    for (const std::string& failure : {OpenFailure(text, OpenMode::Existing), OpenFailure(missing, OpenMode::Existing)})
        EXPECT_EQ(failure.find('\n'), std::string::npos);
}

TEST(StoreOpenTest, RefusesOtherSqliteDatabasesAndNewerSchemas)
{
    if (testsupport::OnServer())
        GTEST_SKIP() << "checks of database files; this run is on the server";
    if (!HaveSqliteShell())
        GTEST_SKIP() << "the sqlite3 shell is not installed";
    TempFolder dir;
    const std::string other = dir.File("other.db");
    // A sound SQLite file, but with a table unknown to the store: being SQLite is not enough.
    ASSERT_EQ(std::system(("sqlite3 '" + other + "' 'CREATE TABLE t(x)'").c_str()), 0);
    EXPECT_NE(OpenFailure(other, OpenMode::Existing).find("not a configuration database"), std::string::npos);

    const std::string newer = dir.File("newer.db");
    Store::Open(newer, OpenMode::Create);
    // The store made above is closed already, so the shell can write. Version 99 stands for a file
    // of a later program.
    ASSERT_EQ(std::system(("sqlite3 '" + newer + "' \"UPDATE meta SET value='99' WHERE key='schema_version'\"").c_str()),
              0);
    const std::string before = ReadFile(newer);
    EXPECT_NE(OpenFailure(newer, OpenMode::Existing).find("schema version 99"), std::string::npos);
    EXPECT_EQ(ReadFile(newer), before);
}

// A file whose connections are indexed by the source end alone, as older
// programs made it, opens with its connections and gets the index of both ends.
TEST(StoreOpenTest, AnOlderFileGetsTheIndexOfBothConnectionEnds)
{
    if (testsupport::OnServer())
        GTEST_SKIP() << "checks of database files; this run is on the server";
    if (!HaveSqliteShell())
        GTEST_SKIP() << "the sqlite3 shell is not installed";
    TempFolder dir;
    const std::string path = dir.File("older.db");
    std::string code;
    std::string question;
    {
        auto store = Store::Open(path, OpenMode::Create);
        objsvc::StoreScope scope(*store);
        const auto c = objsvc::CreateObject(snap::kClassSTCode, "ST_CODE", "C1", kFlagInstance, {});
        const auto q = objsvc::CreateObject(snap::kClassQuestion, "", "Q1", kFlagInstance, {});
        ASSERT_EQ(c->GetConnectionParam(kCnxQuestions).Connect(q->GetConnectionParam(kCnxCode)), S_OK);
        code = c.Stringify();
        question = q.Stringify();
    }
    // Turns the new file into an old one: the index of both ends goes, one of the source end alone
    // comes in.
    ASSERT_EQ(std::system(("sqlite3 '" + path + "' \"DROP INDEX connections_by_ends; "
                           "CREATE INDEX connections_by_source ON connections(source, source_point)\"")
                              .c_str()),
              0);
    {
        auto store = Store::Open(path, OpenMode::Existing);
        objsvc::StoreScope scope(*store);
        COidHandle<CpoPObject> c;
        COidHandle<CpoPObject> q;
        ASSERT_EQ(c.DeStringify(code), S_OK);
        ASSERT_EQ(q.DeStringify(question), S_OK);
        // The two ends are connected already, so a second connection is refused. That shows that
        // the first one survived the change of the index.
        EXPECT_EQ(c->GetConnectionParam(kCnxQuestions).MayConnect(q->GetConnectionParam(kCnxCode)), OBJSVC_S_REFUSED);
    }
    // std::system() gives only an exit status, so the shell's output goes through a file.
    const std::string listing = dir.File("indexes.txt");
    ASSERT_EQ(std::system(("sqlite3 '" + path + "' \"SELECT name FROM sqlite_master WHERE type = 'index' AND "
                           "tbl_name = 'connections' ORDER BY name\" > '" + listing + "'")
                              .c_str()),
              0);
    // The old index is gone, the one of both ends is back and the one of the sink is there as
    // well.
    EXPECT_EQ(ReadFile(listing), "connections_by_ends\nconnections_by_sink\n");
}

// A file whose locks name neither their user nor their process's start
// time, as older programs made it, gets both and takes locks with them.
TEST(StoreOpenTest, AnOlderFileGetsTheLockHolderColumns)
{
    if (testsupport::OnServer())
        GTEST_SKIP() << "checks of database files; this run is on the server";
    if (!HaveSqliteShell())
        GTEST_SKIP() << "the sqlite3 shell is not installed";
    TempFolder dir;
    const std::string path = dir.File("older.db");
    std::string code;
    {
        auto store = Store::Open(path, OpenMode::Create);
        objsvc::StoreScope scope(*store);
        code = objsvc::CreateObject(snap::kClassSTCode, "ST_CODE", "C1", kFlagInstance, {}).Stringify();
    }
    // The new table has four columns only, so opening the file has to add the others before a lock
    // can be taken.
    ASSERT_EQ(std::system(("sqlite3 '" + path + "' \"DROP TABLE locks; CREATE TABLE locks(oid INTEGER PRIMARY KEY, "
                           "owner TEXT NOT NULL, pid INTEGER NOT NULL, host TEXT NOT NULL)\"")
                              .c_str()),
              0);
    auto store = Store::Open(path, OpenMode::Existing);
    objsvc::StoreScope scope(*store);
    COidHandle<CpoPObject> c;
    ASSERT_EQ(c.DeStringify(code), S_OK);
    int owner = 0;
    int other = 0;
    ASSERT_EQ(CVersionSystem::GetInstance()->LockObject(c, &owner, 1, 0, 0), S_OK);
    // The lock was taken for &owner and is asked about for &other, so the answer is a holder other
    // than the asker.
    const std::optional<objsvc::LockHolder> holder = objsvc::LockHolderOf(c, &other);
    ASSERT_TRUE(holder.has_value());
    EXPECT_EQ(holder->user, objsvc::CurrentUser());
}

// What the sqlite3 shell prints for `sql` on the file `path`.
std::string ShellAnswer(const TempFolder& dir, const std::string& path, const std::string& sql)
{
    const std::string out = dir.File("shell.txt");
    // The statement stands in double quotes for the shell, so it may hold single quotes but no
    // double quotes, dollar signs or backticks. The text given on failure equals no answer the
    // tests expect.
    if (std::system(("sqlite3 '" + path + "' \"" + sql + "\" > '" + out + "'").c_str()) != 0)
        return "(the shell failed)";
    return ReadFile(out);
}

// A file written by programs that kept the code and the colour file in the
// object's row opens with every object as stored. One that may be written is
// moved to the current schema once; one that may not is read as it is and
// left unchanged.
TEST(StoreOpenTest, AFileOfSchemaVersionOneKeepsEveryObject)
{
    if (testsupport::OnServer())
        GTEST_SKIP() << "checks of database files; this run is on the server";
    if (!HaveSqliteShell())
        GTEST_SKIP() << "the sqlite3 shell is not installed";
    // QUILL_SOURCE_DIR must be set in the environment: a std::string cannot be made from the null
    // pointer that getenv() gives otherwise.
    const std::string fixture = std::string(std::getenv("QUILL_SOURCE_DIR")) + "/tests/objsvc/data/SchemaVersion1.sql";
    // The length is given because the text holds a NUL: 5 characters of code, 2 for the line end
    // and 5 more bytes make 12. Without it the string would stop after 10.
    const std::string storedCode("x:=1;\r\n\xF0\xBA\xA4\x00\xFF", 12);
    for (const bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "a file that may be written" : "a file that may not be written");
        TempFolder dir;
        const std::string path = dir.File("older.db");
        // Each round loads the script into a new file, so the first round's conversion does not
        // reach the second.
        ASSERT_EQ(std::system(("sqlite3 '" + path + "' < '" + fixture + "'").c_str()), 0);
        if (!writable) {
            ASSERT_EQ(chmod(path.c_str(), 0444), 0);
        }
        const std::string before = ReadFile(path);
        // The first opening converts a file that may be written; the second finds it converted
        // already and must read the same objects. The read-only file is read from its old form
        // both times.
        for (int open = 0; open < 2; ++open) {
            auto store = Store::Open(path, OpenMode::Existing);
            objsvc::StoreScope scope(*store);
            COidHandle<CpoSEQ> seq;
            ASSERT_EQ(seq.DeStringify("1-000-0000-00000001"), S_OK);
            int exists = 0;
            COidHandle<CpoSTCode> code = seq->GetCodeObject(exists);
            ASSERT_EQ(exists, 1);
            EXPECT_EQ(code->GetCode(), storedCode);
            std::string colors;
            EXPECT_EQ(code->GetSyntaxColorFile(colors), S_OK);
            EXPECT_EQ(colors, std::string("\x00\x01\x02\x03", 4));
            EXPECT_EQ(seq->GetParameter("SourceCodeCompiled"), "1");
            COidHandle<CpoTextObject> notes = CpoTextObject::GetTextHandle("NOTES");
            ASSERT_TRUE(notes.NotNull());
            // The first opening of the writable file ends by storing the new text, so only that
            // file's second opening reads it.
            EXPECT_EQ(notes->GetCode(), open == 0 || !writable ? "first line\r\nsecond" : "changed");
            notes->GetSyntaxColorFile(colors);
            // The notes have no colour file, so the four bytes left in colors from above must be
            // cleared.
            EXPECT_EQ(colors, "");
            if (writable && open == 0)
                notes->SetCode("changed");
        }
        if (writable) {
            EXPECT_EQ(ShellAnswer(dir, path, "SELECT value FROM meta WHERE key = 'schema_version'"), "3\n");
            EXPECT_EQ(ShellAnswer(dir, path, "SELECT count(*) FROM sqlite_master WHERE name = 'object_link_lines'"),
                      "1\n");
            // A count of 0 shows that the two columns have left the objects table; on the second
            // opening the values checked above therefore came from elsewhere.
            EXPECT_EQ(ShellAnswer(dir, path, "SELECT count(*) FROM pragma_table_info('objects') "
                                             "WHERE name IN ('code', 'color_file')"),
                      "0\n");
        } else {
            EXPECT_EQ(ReadFile(path), before);
        }
    }
}

// Code and colour files too long to be read like the others (over a
// megabyte) come back whole, through every way of reading them, and an
// object without them reads as empty.
class LongValuesTest : public objsvc::test::DbTest {};

TEST_F(LongValuesTest, LongCodeAndColourFilesReadBackWhole)
{
    std::string code(3 << 20, 'x');
    // Breaks up the 3 MiB of x every 4099 bytes with a value that changes: index 0 gets 0, index
    // 4099 gets 83. The step is no multiple of a round block size, so a piece put in the wrong
    // place shows.
    for (std::size_t i = 0; i < code.size(); i += 4099)
        code[i] = static_cast<char>(i % 251);
    // 1,048,576 NULs and then three letters, 1,048,579 bytes in all: a reading that stops at a NUL
    // or after the first MiB loses the end.
    const std::string colors(std::string(1 << 20, '\x00') + "end");
    const auto text = objsvc::CreateObject(snap::kClassTextObject, "TEXT", "LONG", kFlagInstance, {});
    const auto empty = objsvc::CreateObject(snap::kClassTextObject, "TEXT", "EMPTY", kFlagInstance, {});
    text->SetCode(code);
    ASSERT_EQ(COidHandle<CpoTextObject>(text)->SetSyntaxColorFile(colors), S_OK);
    EXPECT_EQ(text->GetCode(), code);
    std::string read;
    // ReadCode() tells the size and writes into the memory the callback returns, so the string is
    // resized first and its data pointer taken after.
    text->ReadCode([&](std::size_t size) {
        read.resize(size);
        return read.data();
    });
    EXPECT_EQ(read, code);
    std::string file;
    ASSERT_EQ(COidHandle<CpoTextObject>(text)->GetSyntaxColorFile(file), S_OK);
    EXPECT_EQ(file, colors);
    EXPECT_EQ(empty->GetCode(), "");
    // A mark that has to vanish: for an object without code the callback must still be called,
    // with size 0, or the old text would stay.
    read = "not read";
    empty->ReadCode([&](std::size_t size) {
        read.resize(size);
        return read.data();
    });
    EXPECT_EQ(read, "");
    const snap::Snapshot all = snap::ReadSnapshot(*store);
    ASSERT_EQ(all.objects.size(), 2U);
    EXPECT_EQ(all.objects[0].code, code);
    EXPECT_EQ(all.objects[0].colorFile, colors);
}

// Read a few objects at a time (more objects than one read takes), the
// configuration is the one read whole, each object once and in order.
TEST_F(LongValuesTest, ReadingPieceByPieceGivesTheWholeConfiguration)
{
    COidHandle<CpoPObject> previous;
    for (int i = 0; i < 70; ++i) {
        // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal + a string temporary.
        const std::string number = std::to_string(i);
        const auto o = objsvc::CreateObject(snap::kClassSTCode, "ST_CODE", std::string("C").append(number),
                                            kFlagInstance, {});
        o->SetCode(std::string("x := ").append(number).append(";"));
        o->SetParameter("DESCRIPTION", std::string("block ").append(number));
        // Connects blocks 10, 20 and so on up to 60 to the block before them, six connections in
        // all. Block 0 has no predecessor, and its null handle is left out.
        if (i % 10 == 0 && previous.NotNull()) {
            ASSERT_EQ(o->GetConnectionParam(kCnxQuestions).Connect(previous->GetConnectionParam(kCnxCode)), S_OK);
        }
        previous = o;
    }
    const snap::Snapshot whole = snap::ReadSnapshot(*store);
    std::vector<snap::Object> objects;
    // With a callback each object is handed over and not collected, so the snapshot returned holds
    // the rest, such as the connections.
    snap::Snapshot rest = snap::ReadSnapshot(*store, [&](const snap::Object& o) { objects.push_back(o); });
    EXPECT_TRUE(rest.objects.empty());
    // Putting the collected objects back makes the two snapshots comparable as wholes, order
    // included.
    rest.objects = objects;
    EXPECT_EQ(rest, whole);
    ASSERT_EQ(objects.size(), 70U);
    EXPECT_EQ(objects[69].code, "x := 69;");
}

TEST(StoreOpenTest, ObjectsPersistAcrossReopening)
{
    if (testsupport::OnServer())
        GTEST_SKIP() << "checks of database files; this run is on the server";
    TempFolder dir;
    const std::string path = dir.File("config.db");
    std::string oid;
    {
        auto store = Store::Open(path, OpenMode::Create);
        objsvc::StoreScope scope(*store);
        COidHandle<CpoST> seq(objsvc::CreateObject(snap::kClassSEQ, "MON", "B1", kFlagInstance, {}));
        COidHandle<CpoSTCode> code = seq->GetNewCodeObject();
        code->SetCode(std::string("x := 1;\r\n\xF0\xBA\xA4\x00\xFF", 14));
        seq->SetFileParm(std::string("\x00\x01\x02", 3), "Listing");
        seq->SetParameter("SourceCodeCompiled", "1");
        oid = seq.Stringify();
    }
    auto store = Store::Open(path, OpenMode::Existing);
    objsvc::StoreScope scope(*store);
    COidHandle<CpoSEQ> seq;
    ASSERT_EQ(seq.DeStringify(oid), S_OK);
    ASSERT_TRUE(seq.NotNull());
    int exists = 0;
    COidHandle<CpoSTCode> code = seq->GetCodeObject(exists);
    EXPECT_EQ(exists, 1);
    EXPECT_EQ(code->GetCode(), std::string("x := 1;\r\n\xF0\xBA\xA4\x00\xFF", 14));
    // The name was never set here: GetNewCodeObject() made it from the owner's B1.
    EXPECT_EQ(code->GetName(), "B1_CODE");
    std::string file;
    EXPECT_EQ(seq->GetFileParm(file, "Listing"), S_OK);
    EXPECT_EQ(file, std::string("\x00\x01\x02", 3));
    EXPECT_EQ(seq->GetParameter("SourceCodeCompiled"), "1");
}

// A file the user may not write opens for reading only: it reads as it is,
// every write is refused with a reason naming the database, and reading it
// leaves no log or shared-memory file that was not there before. A log that
// holds changes not yet in the file (a writer still has it open) is read, not
// passed over.
TEST(StoreOpenTest, AFileThatMayNotBeWrittenOpensReadOnly)
{
    if (testsupport::OnServer())
        GTEST_SKIP() << "checks of database files; this run is on the server";
    struct Case {
        const char* name;
        mode_t mode;
        bool writerOpen;  // another connection keeps a log with changes beside the file
        bool readOnly;
    };
    const Case cases[] = {
        {"writable", 0644, false, false},
        {"no write bit", 0444, false, true},
        {"no write bit, a writer's log beside it", 0444, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string path = dir.File("config.db");
        // The writer is kept for now: in the last case it must stay open during the read, so that
        // its log stays beside the file.
        auto writer = Store::Open(path, OpenMode::Create);
        std::string oid;
        {
            objsvc::StoreScope scope(*writer);
            oid = objsvc::CreateObject(snap::kClassSTCode, "ST", "C1", kFlagInstance, {}).Stringify();
        }
        if (!c.writerOpen)
            writer.reset();
        // The mode changes only after the object is written, as the writer needs a writable file
        // to begin with.
        ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
        // Stands for both side files below: the shared-memory file is expected exactly where the
        // log is.
        const bool logBefore = std::filesystem::exists(path + "-wal");
        {
            auto store = Store::Open(path, OpenMode::Existing);
            objsvc::StoreScope scope(*store);
            EXPECT_EQ(store->IsReadOnly(), c.readOnly);
            COidHandle<CpoPObject> object;
            ASSERT_EQ(object.DeStringify(oid), S_OK);
            EXPECT_EQ(object->GetName(), "C1");
            if (c.readOnly) {
                try {
                    object->SetName("C2");
                    ADD_FAILURE() << "the write was taken";
                } catch (const CObjectStoreException& e) {
                    EXPECT_NE(std::string(e.what()).find("config.db: the database is read-only"), std::string::npos)
                        << e.what();
                }
                EXPECT_EQ(object->GetName(), "C1");
            }
        }
        if (c.readOnly) {
            EXPECT_EQ(std::filesystem::exists(path + "-wal"), logBefore);
            EXPECT_EQ(std::filesystem::exists(path + "-shm"), logBefore);
        }
    }
}

// Fills a snapshot with values that are easily lost: every byte in code and parameters, an invalid
// template, a read-only object, a link version behind its template's. What an import or a reading
// drops then shows as a difference.
snap::Snapshot SampleSnapshot()
{
    snap::Snapshot s;
    std::string everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte += static_cast<char>(b);
    auto object = [](const char* oid, const char* objectClass, const char* type, const char* name, DWORD flags,
                     const char* parent) {
        snap::Object o;
        o.oid = oid;
        o.objectClass = objectClass;
        o.typeName = type;
        o.name = name;
        o.flags = flags;
        o.parent = parent;
        return o;
    };
    snap::Object templ = object("1-000-0000-00000010", snap::kClassSTTemplate, "ST", "TPL", kFlagInstance, "");
    templ.hasCode = true;
    // The literal is split after \xA4, as a hexadecimal escape takes all the digits that follow
    // and would swallow the 1.
    templ.code = "a := \xA4" "1-000-0000-00000011\xA4;";
    templ.hasColorFile = true;
    templ.colorFile = "colour";
    templ.templateVersion = 3;
    templ.templateValid = false;
    snap::Object question = object("1-000-0000-00000011", snap::kClassQuestion, "ST Control Question", "Q1", 0, "");
    snap::Object code = object("1-000-0000-00000012", snap::kClassSTCode, "ST", "C1", kFlagInstance, "");
    code.readOnly = true;
    code.hasCode = true;
    code.code = everyByte;
    code.parameters = {{"A", "1"}, {"B", everyByte}};
    code.fileParameters = {{"F", everyByte}};
    snap::Object ref = object("1-000-0000-00000013", snap::kClassSTReference, "STReference", "LINK1", kFlagInstance,
                              "1-000-0000-00000012");
    ref.referenceTemplate = "1-000-0000-00000010";
    ref.referenceVersion = 2;
    // Two answers to one question are both kept: the first is for the link's own question, the
    // second has no value and a path.
    ref.answers = {{"1-000-0000-00000011", "42", ""}, {"1-000-0000-00000011", "", "1-000-0000-00000013"}};
    s.objects = {templ, question, code, ref};
    // The connections have identifiers from the same series as the objects, and the second has the
    // highest of the sample.
    s.connections = {{"1-000-0000-00000020", "1-000-0000-00000012", kCnxReferences, "1-000-0000-00000013", kCnxCode,
                      "", ""},
                     {"1-000-0000-00000021", "1-000-0000-00000010", kCnxSubstitutions, "1-000-0000-00000011",
                      kCnxCode, "p", "q"}};
    s.users = {{"alice", {"Compile", "Read", "Write"}}, {"bob", {"Read"}}};
    return s;
}

TEST(DatabaseLocationTest, TellsAServerFromAFileOnceAndShowsNoPassword)
{
    struct Case {
        const char* text;
        bool server;
        const char* shown;
    };
    // The word postgresql inside a path does not make a server; the scheme at the start or
    // service= does. In the last case the whole part after the question mark is left out when
    // shown, not just the password.
    const Case cases[] = {
        {"config.db", false, "config.db"},
        {"/plant/postgresql.db", false, "/plant/postgresql.db"},
        {"service=plant", true, "service=plant"},
        {"postgres://db/config", true, "postgres://db/config"},
        {"postgresql://alice:secret@db:5432/config", true, "postgresql://alice@db:5432/config"},
        {"postgresql://alice@db/config?password=secret&sslmode=require", true, "postgresql://alice@db/config"},
    };
    for (const Case& c : cases) {
        const objsvc::DatabaseLocation location(c.text);
        EXPECT_EQ(location.IsServer(), c.server) << c.text;
        // Text() gives the location back unchanged, password included, so a message has to use
        // Shown().
        EXPECT_EQ(location.Text(), c.text);
        EXPECT_EQ(location.Shown(), c.shown);
    }
}

// A server that takes the connection and never says a word: the open gives
// up after the connect timeout and names the server without its password.
TEST(StoreOpenTest, AServerThatNeverAnswersIsGivenUpAfterTheConnectTimeout)
{
    if (testsupport::OnServer())
        GTEST_SKIP() << "needs no server; it runs once, with the file tests";
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    // All zero, so the port is 0 and the system picks a free one at bind(); getsockname() tells
    // which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
    // The system completes connections to a listening socket by itself. As accept() is never
    // called, the client connects and then waits for an answer.
    ASSERT_EQ(listen(listener, 4), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
    const std::string server = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));

    objsvc::SetSetting("CONNECT_TIMEOUT_S", "2");
    std::string message;
    try {
        Store::Open("postgresql://quill:secret@" + server + "/quill", OpenMode::Existing);
    } catch (const DatabaseError& e) {
        message = e.what();
    }
    // Cleared before the checks, since the setting outlives the test.
    objsvc::ClearSetting("CONNECT_TIMEOUT_S");
    close(listener);
    EXPECT_NE(message.find("postgresql://quill@" + server + "/quill"), std::string::npos) << message;
    EXPECT_EQ(message.find("secret"), std::string::npos) << message;
}

TEST(SnapshotTest, WriteThenReadGivesTheSameSnapshot)
{
    if (testsupport::OnServer())
        GTEST_SKIP() << "checks of database files; this run is on the server";
    TempFolder dir;
    const std::string path = dir.File("import.db");
    const snap::Snapshot sample = SampleSnapshot();
    snap::ImportSnapshot(path, sample);
    auto store = Store::Open(path, OpenMode::Existing);
    EXPECT_EQ(snap::ReadSnapshot(*store), sample);

    // New objects get identifiers after the imported ones.
    objsvc::StoreScope scope(*store);
    const COidHandle<CpoPObject> made = objsvc::CreateObject(snap::kClassPObject, "", "new", 0, {});
    // The highest identifier imported is 21, and it belongs to a connection, not to an object; the
    // next is 22.
    EXPECT_EQ(made.Stringify(), "1-000-0000-00000022");

    const std::vector<snap::ObjectListing> listing = snap::ListObjects(*store);
    ASSERT_EQ(listing.size(), 5u);
    EXPECT_EQ(listing[0].oid, "1-000-0000-00000010");
    EXPECT_EQ(listing[0].objectClass, snap::kClassSTTemplate);
    EXPECT_EQ(listing[0].typeName, "ST");
    EXPECT_EQ(listing[0].name, "TPL");
}

TEST(SnapshotTest, AFailedImportLeavesNothingBehind)
{
    if (testsupport::OnServer())
        GTEST_SKIP() << "checks of database files; this run is on the server";
    TempFolder dir;
    snap::Snapshot bad = SampleSnapshot();
    bad.connections.push_back({"not-an-identifier", "1-000-0000-00000010", "X", "1-000-0000-00000011", "Y", "", ""});
    const std::string fresh = dir.File("fresh.db");
    EXPECT_THROW(snap::ImportSnapshot(fresh, bad), DatabaseError);
    // A file that was not there before must be gone again; the cases below count on this and reuse
    // the name.
    EXPECT_FALSE(std::filesystem::exists(fresh));

    snap::Snapshot dangling = SampleSnapshot();
    // Well formed, unlike the one above, but no object has it.
    dangling.connections[0].sink = "7-000-0000-00000001";
    try {
        snap::ImportSnapshot(fresh, dangling);
        ADD_FAILURE() << "a connection to no object was imported";
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("7-000-0000-00000001 is no object"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(fresh));

    snap::Snapshot duplicate = SampleSnapshot();
    duplicate.objects.push_back(duplicate.objects.front());
    EXPECT_THROW(snap::ImportSnapshot(fresh, duplicate), DatabaseError);
    EXPECT_FALSE(std::filesystem::exists(fresh));

    snap::Snapshot newer = SampleSnapshot();
    // Snapshots have a version of their own: 2 is too new here, though the database files are at
    // schema version 3.
    newer.schemaVersion = 2;
    try {
        snap::ImportSnapshot(fresh, newer);
        ADD_FAILURE() << "a newer configuration was imported";
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("schema version 2"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(fresh));

    // A zero-byte file keeps its zero bytes when the failure is found only while writing.
    const std::string zero = dir.File("zero.db");
    { std::ofstream(zero, std::ios::binary); }
    EXPECT_THROW(snap::ImportSnapshot(zero, bad), DatabaseError);
    ASSERT_TRUE(std::filesystem::exists(zero));
    EXPECT_EQ(std::filesystem::file_size(zero), 0u);

    // An existing empty database stays a working, empty database.
    const std::string empty = dir.File("empty.db");
    // Made and closed; unlike the zero-byte file it holds the tables.
    Store::Open(empty, OpenMode::Create);
    EXPECT_THROW(snap::ImportSnapshot(empty, bad), DatabaseError);
    auto store = Store::Open(empty, OpenMode::Existing);
    EXPECT_TRUE(snap::ReadSnapshot(*store).objects.empty());
    store.reset();

    // A database with objects is not written into.
    const std::string full = dir.File("full.db");
    snap::ImportSnapshot(full, SampleSnapshot());
    const std::string before = ReadFile(full);
    // The content does not matter: even the same snapshot a second time is refused.
    EXPECT_THROW(snap::ImportSnapshot(full, SampleSnapshot()), DatabaseError);
    EXPECT_EQ(ReadFile(full), before);
}

}  // namespace
