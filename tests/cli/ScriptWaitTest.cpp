// `quill script` sessions on one database: a rename made by one reaches the
// editor of the other while it waits; an editor outlives its server stopped
// and started again.
#include "tests/support/TempFolder.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

// Runs the program's script mode as a child process and talks to it over two pipes. Session forks
// the child and wraps the test's pipe ends in stdio streams; Ask sends text and reads one line,
// while Tell only sends. The test keeps one session open, renames an object from a second,
// short-lived session, and then looks for the new title in the first.
const std::string kNotes = "1-000-0000-00000050";

// A `quill script` session whose standard input and output the test holds.
class Session {
public:
    explicit Session(const std::string& database)
    {
        int in[2];
        int out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            execl(QUILL_PROGRAM, QUILL_PROGRAM, "script", database.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        // Programs started later (a server among them) must not hold this session's input open.
        fcntl(in[1], F_SETFD, FD_CLOEXEC);
        fcntl(out[0], F_SETFD, FD_CLOEXEC);
        toSession_ = fdopen(in[1], "w");
        fromSession_ = fdopen(out[0], "r");
    }
    ~Session()
    {
        if (toSession_ != nullptr)
            std::fclose(toSession_);
        std::fclose(fromSession_);
        waitpid(pid_, nullptr, 0);
    }
    // Sends one command and reads the one line it prints.
    std::string Ask(const std::string& command)
    {
        std::fputs((command + "\n").c_str(), toSession_);
        std::fflush(toSession_);
        char line[4096] = {};
        return std::fgets(line, sizeof line, fromSession_) != nullptr ? std::string(line) : std::string();
    }
    // Sends `command` and then "status", and reads every line up to the status line.
    std::string AskAll(const std::string& command)
    {
        Tell(command + "\nstatus");
        std::string lines;
        char line[4096] = {};
        while (std::fgets(line, sizeof line, fromSession_) != nullptr && std::string(line).rfind("title=", 0) != 0)
            lines += line;
        return lines;
    }
    void Tell(const std::string& command)
    {
        std::fputs((command + "\n").c_str(), toSession_);
        std::fflush(toSession_);
    }

private:
    pid_t pid_ = 0;
    std::FILE* toSession_ = nullptr;
    std::FILE* fromSession_ = nullptr;
};

TEST(ScriptWait, ARenameInAnotherSessionReachesThisEditorWithinAWait)
{
    testsupport::TempFolder work;
    const std::string database = testsupport::FreshDatabase(work, "demo.db");
    // On a server the user is the login.
    if (!testsupport::OnServer())
        setenv("QUILL_USER", "tester", 1);
    ASSERT_EQ(std::system(("'" QUILL_PROGRAM "' demo '" + database + "'").c_str()), 0);
    Session editor(database);
    EXPECT_NE(editor.Ask("open Plant\\Area\\" + kNotes + "\nstatus").find("title=NOTES"), std::string::npos);
    const std::string rename = "echo 'rename " + kNotes + " PUMP_NOTES' | '" QUILL_PROGRAM "' script '" + database + "'";
    ASSERT_EQ(std::system(rename.c_str()), 0);
    editor.Tell("wait 1000");
    EXPECT_NE(editor.Ask("status").find("title=PUMP_NOTES"), std::string::npos);
}

// A throw-away server of the test's own, which the test may stop and start again.
class OwnServer {
public:
    explicit OwnServer(std::string state) : state_(std::move(state)) { Script("start"); }
    ~OwnServer() { Script("stop"); }
    std::string Location() const
    {
        std::ifstream in(state_ + "/uri");
        std::string uri;
        std::getline(in, uri);
        return uri;
    }
    void Stop() { Script("pause"); }
    void Start() { Script("resume"); }

private:
    void Script(const char* action)
    {
        const std::string command =
            std::string("sh '" QUILL_SOURCE_DIR "/scripts/pg-test-cluster.sh' ") + action + " '" + state_ + "'";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error(command + " failed");
    }
    std::string state_;
};

// The server goes away under an editor with unsaved changes and comes back.
// Meanwhile the editor is read-only, says so once and notes why a key is
// refused; once the server is back it is editable with its text as it was
// and saves everything. A second editor that took the object before the
// first was back leaves it without its lock, and the first says so.
TEST(ScriptWait, AnEditorOutlivesItsServerStoppedAndStartedAgain)
{
    if (!testsupport::OnServer())
        GTEST_SKIP() << "needs the database server's programs";
    testsupport::TempFolder work;
    OwnServer server(work.File("cluster"));
    const std::string database = server.Location();
    ASSERT_EQ(std::system(("'" QUILL_PROGRAM "' demo '" + database + "'").c_str()), 0);
    Session editor(database);
    const std::string open = "open Plant\\Area\\" + kNotes + "\n";
    EXPECT_NE(editor.Ask(open + "type AB\nstatus").find("modified=1 readonly=0"), std::string::npos);

    server.Stop();
    EXPECT_NE(editor.Ask("type CD\nstatus").find("modified=1 readonly=1"), std::string::npos);
    EXPECT_EQ(editor.Ask("key Return\nstatusbar"),
              "Read-only: the database server cannot be reached. Typing works again, with the changes kept, once "
              "it is back.\n");
    server.Start();
    editor.Tell("wait 2500");
    EXPECT_EQ(editor.Ask("statusbar"), "\n") << "the note goes once the server is back";
    EXPECT_NE(editor.Ask("type EF\nstatus").find("modified=1 readonly=0 mode=normal caret=0,4"), std::string::npos);
    EXPECT_NE(editor.Ask("save\nstatus").find("modified=0 readonly=0"), std::string::npos);
    Session reader(database);
    EXPECT_EQ(reader.Ask("dbtext " + kNotes).substr(0, 4), "ABEF");

    // Another editor takes the object while this one is away.
    editor.Ask("type GH\nstatus");
    server.Stop();
    editor.Ask("status");
    server.Start();
    Session other(database);
    EXPECT_NE(other.Ask(open + "type X\nstatus").find("modified=1 readonly=0"), std::string::npos);
    editor.Tell("wait 2500");
    EXPECT_NE(editor.Ask("status").find("modified=1 readonly=0"), std::string::npos);

    const std::string told = editor.AskAll("messages");
    const std::string lost = "The connection to the database server is lost";
    std::size_t times = 0;
    for (std::size_t at = told.find(lost); at != std::string::npos; at = told.find(lost, at + 1))
        ++times;
    EXPECT_EQ(times, 2u) << "once for each time the server went away\n" << told;
    EXPECT_NE(told.find("another editor took the object meanwhile; its changes cannot be saved while that editor "
                        "holds it: NOTES"),
              std::string::npos)
        << told;
}

}  // namespace
