// Several editor processes race through open, type, save and close, on one
// object and on objects of their own, for a bounded time. Every save that
// succeeded must still be in the stored text at the end: a save never
// overwrites a text that another editor saved after this one read it.
// QUILL_RACE_MS makes the race longer and QUILL_RACE_EDITORS puts more
// editors on the shared object, to run it under load.
#include "tests/quill/document/DocFixture.h"
#include "tests/quill/document/EditorProcess.h"

#include "quill/editing/QuillController.h"

#include <chrono>
#include <cstdlib>
#include <set>

namespace quill::document::test {
namespace {

int FromEnvironment(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    const int number = value != nullptr ? std::atoi(value) : 0;
    return number > 0 ? number : fallback;
}

const auto kRaceTime = std::chrono::milliseconds(FromEnvironment("QUILL_RACE_MS", 1500));
const int kSharedEditors = FromEnvironment("QUILL_RACE_EDITORS", 4);

using Editor = EditorProcess;

class LostUpdateTest : public DocTest {
protected:
    // The editor process: until the time is up, opens `oid`, types a token of
    // its own at the start, saves and closes; writes each token whose save
    // succeeded, one a line. An editor refused some of its keys (another
    // held the object meanwhile) closes without saving, as its user would.
    [[noreturn]] void Race(const std::string& oid, int editor, int out)
    {
        auto own = objsvc::Store::Open(path, objsvc::OpenMode::Existing);
        own->MakeCurrent();
        const auto end = std::chrono::steady_clock::now() + kRaceTime;
        for (int round = 0; std::chrono::steady_clock::now() < end; ++round) {
            CQuillDoc* doc = Open(oid);
            if (doc == nullptr)
                continue;
            // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal + a string temporary.
            const std::string token =
                std::string("<").append(std::to_string(editor)).append(".").append(std::to_string(round)).append(">");
            for (char c : token)
                doc->GetCodeView()->GetQuillController()->OnChar(static_cast<unsigned char>(c), 1, 0);
            const bool typed = Shown(*doc).compare(0, token.size(), token) == 0;
            if (typed && doc->IsModified() && doc->OnFileSave() == S_OK)
                ReportLine(out, token);
            CloseQuietly(doc);
        }
        close(out);
        _exit(0);
    }

    Editor Start(const std::string& oid, int editor)
    {
        return StartEditorProcess(oid, [&](const std::string& id, int out) { Race(id, editor, out); });
    }

    static std::vector<std::string> Saved(Editor& editor) { return ReportedLines(editor); }
};

TEST_F(LostUpdateTest, RacingEditorsLoseNoSavedChange)
{
    std::vector<std::string> objects(static_cast<std::size_t>(kSharedEditors), kNotes);
    objects.insert(objects.end(), {kFicCode, kPidCode});
    std::vector<Editor> editors;
    // A connection must not be carried into a child process: this one's is
    // closed while the editors start.
    store.reset();
    for (std::size_t i = 0; i < objects.size(); ++i)
        editors.push_back(Start(objects[i], static_cast<int>(i)));
    store = objsvc::Store::Open(path, objsvc::OpenMode::Existing);
    store->MakeCurrent();
    // Every editor has finished before the stored texts are read.
    std::vector<std::vector<std::string>> saved;
    for (Editor& editor : editors)
        saved.push_back(Saved(editor));
    int saves = 0;
    int lost = 0;
    std::string lostTokens;
    for (std::size_t i = 0; i < editors.size(); ++i) {
        const std::string stored = Stored(editors[i].oid);
        for (const std::string& token : saved[i]) {
            ++saves;
            if (stored.find(token) != std::string::npos)
                continue;
            ++lost;
            lostTokens += token;
        }
    }
    EXPECT_GT(saves, 0);
    EXPECT_EQ(lost, 0) << "of " << saves << " successful saves: " << lostTokens;
}

}  // namespace
}  // namespace quill::document::test
