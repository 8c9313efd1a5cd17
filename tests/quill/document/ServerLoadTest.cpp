// Editor processes on one server database for a bounded time (eight: five on
// one object, three on objects of their own; four on objects of their own),
// each opening, typing a token, saving and closing. No successful save is
// lost, only editors that share an object are ever refused, nobody is shown
// the server's own words for a conflict, and the locks of an editor that is
// killed go with its session. QUILL_RACE_MS makes the run longer.
#include "tests/quill/document/DocFixture.h"
#include "tests/quill/document/EditorProcess.h"

#include "quill/editing/QuillController.h"

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace quill::document::test {
namespace {

const auto kRunTime = std::chrono::milliseconds([] {
    const char* value = std::getenv("QUILL_RACE_MS");
    const int ms = value != nullptr ? std::atoi(value) : 0;
    return ms > 0 ? ms : 3000;
}());

constexpr const char* kRefused = "!";
constexpr char kShownError = '?';

using Editor = EditorProcess;

// What one editor reports: the tokens it saved, how often it was refused and
// the error texts it was shown.
struct Report {
    std::vector<std::string> saved;
    int refusals = 0;
    std::vector<std::string> errors;
};

// The server's words for the conflicts it asks a client to retry.
bool IsServerConflictText(const std::string& text)
{
    for (const char* words : {"serialize", "deadlock", "could not obtain lock", "lock timeout"})
        if (text.find(words) != std::string::npos)
            return true;
    return false;
}

class ServerLoadTest : public DocTest {
protected:
    void SetUp() override
    {
        if (!testsupport::OnServer())
            GTEST_SKIP() << "needs the test database server";
        DocTest::SetUp();
    }

    // Types `token` at the start of the open document; whether every key landed.
    static bool Type(CQuillDoc& doc, const std::string& token)
    {
        for (char c : token)
            doc.GetCodeView()->GetQuillController()->OnChar(static_cast<unsigned char>(c), 1, 0);
        return Shown(doc).compare(0, token.size(), token) == 0;
    }

    // The editor process: writes each token whose save succeeded, and a
    // refusal mark for each round another editor held the object.
    [[noreturn]] void Edit(const std::string& oid, int editor, int out)
    {
        auto own = objsvc::Store::Open(path, objsvc::OpenMode::Existing);
        own->MakeCurrent();
        const auto end = std::chrono::steady_clock::now() + kRunTime;
        for (int round = 0; std::chrono::steady_clock::now() < end; ++round) {
            // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal + a string temporary.
            const std::string token =
                std::string("<").append(std::to_string(editor)).append(".").append(std::to_string(round)).append(">");
            CQuillDoc* doc = Open(oid);
            const bool typed = doc != nullptr && Type(*doc, token);
            std::string line = kRefused;
            if (typed && doc->IsModified() && doc->OnFileSave() == S_OK)
                line = token;
            else if (typed)
                line.clear();
            if (!line.empty())
                ReportLine(out, line);
            if (doc != nullptr)
                CloseQuietly(doc);
            ReportErrors(out);
        }
        close(out);
        _exit(0);
    }

    // The errors shown since the last call, one line each (retry notices
    // carry no text and are left out).
    void ReportErrors(int out)
    {
        for (; errorsReported < host.Errors().size(); ++errorsReported) {
            const hostui::ErrorRecord& error = host.Errors()[errorsReported];
            if (!error.text.empty())
                ReportLine(out, kShownError + error.text);
        }
    }

    Editor Start(const std::string& oid, int editor)
    {
        return StartEditorProcess(oid, [&](const std::string& id, int out) { Edit(id, editor, out); });
    }

    static Report Collect(Editor& editor)
    {
        Report report;
        for (const std::string& line : ReportedLines(editor)) {
            if (line == kRefused)
                ++report.refusals;
            else if (!line.empty() && line[0] == kShownError)
                report.errors.push_back(line.substr(1));
            else
                report.saved.push_back(line);
        }
        return report;
    }

    void Reopen()
    {
        store = objsvc::Store::Open(path, objsvc::OpenMode::Existing);
        store->MakeCurrent();
    }

    std::size_t errorsReported = 0;
};

TEST_F(ServerLoadTest, EditorsLoseNoSaveAndAreRefusedOnlyOnSharedObjects)
{
    struct Race {
        std::vector<std::string> objects;  // the first `shared` edit one object together
        std::size_t shared;
    };
    const Race races[] = {
        {{kNotes, kNotes, kNotes, kNotes, kNotes, kFicCode, kPidCode, kS1Code}, 5},
        {{kNotes, kFicCode, kPidCode, kS1Code}, 0},
    };
    for (const Race& race : races) {
        SCOPED_TRACE(std::to_string(race.objects.size()) + " editors");
        // A connection must not be carried into a child process.
        store.reset();
        std::vector<Editor> editors;
        for (std::size_t i = 0; i < race.objects.size(); ++i)
            editors.push_back(Start(race.objects[i], static_cast<int>(i)));
        std::vector<Report> reports;
        for (Editor& editor : editors)
            reports.push_back(Collect(editor));
        Reopen();

        int saves = 0;
        std::string lost;
        for (std::size_t i = 0; i < editors.size(); ++i) {
            const std::string stored = Stored(editors[i].oid);
            for (const std::string& token : reports[i].saved) {
                ++saves;
                if (stored.find(token) == std::string::npos)
                    lost += token;
            }
            for (const std::string& error : reports[i].errors)
                EXPECT_FALSE(IsServerConflictText(error)) << "editor " << i << " was shown: " << error;
            if (i >= race.shared) {
                EXPECT_EQ(reports[i].refusals, 0) << "editor " << i << " of " << editors[i].oid << " has it to itself";
                EXPECT_EQ(reports[i].errors, std::vector<std::string>()) << "editor " << i;
                EXPECT_FALSE(reports[i].saved.empty()) << "editor " << i;
            }
        }
        EXPECT_GT(saves, 0);
        EXPECT_EQ(lost, "") << "of " << saves << " successful saves";
    }
}

TEST_F(ServerLoadTest, AKilledEditorsLockGoesWithItsSession)
{
    store.reset();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        close(ready[0]);
        auto own = objsvc::Store::Open(path, objsvc::OpenMode::Existing);
        own->MakeCurrent();
        CQuillDoc* doc = Open(kNotes);
        const char answer = doc != nullptr && Type(*doc, "<held>") ? 'y' : 'n';
        (void)!write(ready[1], &answer, 1);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    close(ready[0]);
    ASSERT_EQ(answer, 'y');
    Reopen();

    CQuillDoc* doc = Open(kNotes);
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(Type(*doc, "<refused>")) << "the holder is alive and has the object";
    CloseQuietly(doc);

    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    // The server notices the lost session as soon as it reads from it.
    bool typed = false;
    for (int attempt = 0; attempt < 50 && !typed; ++attempt) {
        doc = Open(kNotes);
        ASSERT_NE(doc, nullptr);
        typed = Type(*doc, "<mine>");
        CloseQuietly(doc);
        if (!typed)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(typed);
}

}  // namespace
}  // namespace quill::document::test
