// Two `quill script` sessions on one database: a rename made by one reaches
// the editor of the other while it waits.
#include "tests/support/TempFolder.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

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

}  // namespace
