// Two processes on one database file: changes one makes reach the editors of
// the other through the notification manager, and the locks of one keep the
// other's editors read-only until they are released or their process dies.
#include "tests/quill/document/DocFixture.h"

#include "platform/objsvc/NotificationMgr.h"
#include "platform/objsvc/VersionSystem.h"
#include "quill/editing/QuillController.h"
#include "quill/resources/StringIds.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

namespace quill::document::test {
namespace {

// A process of its own on the database file: runs `body` in a write
// transaction on its own connection, then (when `hold`) waits until told to
// go or killed, and runs `atEnd` before it goes.
class OtherProcess {
public:
    // Returns only after the child has answered, so its transaction is over by then. Without
    // `hold` the child has also ended and been waited for; with `hold` it stays alive, keeping
    // what it locked, until Finish or Kill.
    OtherProcess(const std::string& path, std::function<void()> body, bool hold = false,
                 std::function<void()> atEnd = {})
        : atEnd_(std::move(atEnd))
    {
        if (pipe(toChild_) != 0 || pipe(toParent_) != 0)
            throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0)
            Child(path, body, hold);
        // The parent gives up the child's ends. Were its copy of the answer pipe's write end left
        // open, the read below would wait forever for a child that died without answering.
        close(toChild_[0]);
        close(toParent_[1]);
        char answer = 0;
        // Only 'D' counts as done; 'F', or a pipe closed without an answer, means that the
        // transaction did not succeed.
        done_ = read(toParent_[0], &answer, 1) == 1 && answer == 'D';
        if (!hold)
            Finish();
    }
    ~OtherProcess() { Finish(); }
    bool Done() const { return done_; }
    // May be called repeatedly, as the destructor does after an explicit call: pid_ is 0 once the
    // child has been waited for. The pipe has to be closed before waitpid, because that is what
    // wakes a holding child; in the other order both would wait for each other.
    void Finish()
    {
        if (pid_ <= 0)
            return;
        close(toChild_[1]);
        close(toParent_[0]);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    // SIGKILL gives the child no chance to run atEnd_, so a lock it took is not released by its
    // own code. Finish then closes the pipes and collects the dead process.
    void Kill()
    {
        kill(pid_, SIGKILL);
        Finish();
    }

private:
    [[noreturn]] void Child(const std::string& path, const std::function<void()>& body, bool hold)
    {
        // The child must drop its own copy of this write end, or its read below would not see the
        // pipe close when the parent calls Finish.
        close(toChild_[1]);
        close(toParent_[0]);
        char result = 'F';
        try {
            auto other = objsvc::Store::Open(path, objsvc::OpenMode::Existing);
            other->MakeCurrent();
            // The body runs inside the transaction and the answer is written after it, so a parent
            // that reads 'D' can rely on the change being committed. An exception from the body
            // skips this answer and sends the 'F' after the handler instead.
            if (objsvc::RunTransaction("Other", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("Other"),
                                       [&](CTransToken&) { body(); }))
                result = 'D';
            (void)!write(toParent_[1], &result, 1);
            // Nothing is ever written to this pipe: the read returns when Finish closes the other
            // end.
            char ignored = 0;
            if (hold)
                (void)!read(toChild_[0], &ignored, 1);
            if (atEnd_)
                atEnd_();
            // Leaves without destructors or exit handlers, which the child has only as copies of
            // those of the test process.
            _exit(0);
        } catch (...) {
        }
        (void)!write(toParent_[1], &result, 1);
        _exit(1);
    }

    // Runs in the child on memory copied by the fork, as the body does: what either assigns to a
    // variable does not reach the test.
    std::function<void()> atEnd_;
    int toChild_[2] = {-1, -1};
    int toParent_[2] = {-1, -1};
    pid_t pid_ = 0;
    bool done_ = false;
};

// Only its address is used, as the identity of the editor that takes and releases the locks. The
// fork leaves the address the same in the child.
int otherEditor = 0;

COidHandle<CpoPObject> Handle(const std::string& oid)
{
    COidHandle<CpoPObject> handle;
    handle.DeStringify(oid);
    return handle;
}

// Meant to be called from the body of an OtherProcess, so that the lock belongs to that process
// and not to the test's own.
void LockInOther(const std::string& oid)
{
    CVersionSystem::GetInstance()->LockObject(Handle(oid), &otherEditor, 1, 0, 0);
}

class OutsideChangeTest : public DocTest {
protected:
    // Hears outside changes, as the hosts do, until `done` or five seconds.
    bool HearUntil(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < end) {
            GetNotificationManager()->PollChanges();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Asked once more, so that a change heard in the last poll before the time ran out still
        // counts.
        return done();
    }
    // Sends the text key by key through the controller, as a user would type it, so that the
    // editor seeks the object's lock. Show, used in some tests, changes the text without one.
    void Type(CQuillDoc& doc, const std::string& text)
    {
        for (char c : text)
            doc.GetCodeView()->GetQuillController()->OnChar(static_cast<unsigned char>(c), 1, 0);
    }
};

TEST_F(OutsideChangeTest, RenameAndReadOnlyReachTheEditorAndReadOnlyStays)
{
    CQuillDoc* doc = Open(kNotes);
    ASSERT_TRUE(OtherProcess(path, [] { Handle(kNotes)->SetName("Renamed Notes"); }).Done());
    EXPECT_TRUE(HearUntil([&] { return doc->GetTitle().find("Renamed Notes") != std::string::npos; }));
    ASSERT_TRUE(OtherProcess(path, [] { Handle(kNotes)->SetReadOnly(true); }).Done());
    EXPECT_TRUE(HearUntil([&] { return doc->IsReadOnly() != FALSE; }));
    // The second rename serves as a signal: once its title arrives, a notice later than the
    // read-only one has been handled, and the check after it really tests that the state stayed.
    ASSERT_TRUE(OtherProcess(path, [] { Handle(kNotes)->SetName("Again"); }).Done());
    EXPECT_TRUE(HearUntil([&] { return doc->GetTitle().find("Again") != std::string::npos; }));
    EXPECT_TRUE(doc->IsReadOnly()) << "a change elsewhere never makes a read-only document editable";
}

TEST_F(OutsideChangeTest, AQuestionRenamedElsewhereChangesEveryMarkerOfItAndKeepsTheChanges)
{
    CQuillDoc* doc = Open(kRampCode);
    const long rate = doc->FindQuestion(kRate);
    ASSERT_GE(rate, 0);
    const std::string name = doc->GetQuestions().names[static_cast<std::size_t>(rate)];
    // Markers stand apart and side by side, and one has a name that merely begins with the renamed
    // one. Only whole names may match: replacing the bare prefix would turn the marker of name +
    // "X" into FLOWX.
    Show(*doc, QuestionMarker(name) + " a " + QuestionMarker(name) + QuestionMarker(name + "X") + QuestionMarker("OTHER") + QuestionMarker(name));
    doc->SetModifiedFlag(TRUE);
    ASSERT_TRUE(OtherProcess(path, [] { Handle(kRate)->SetName("FLOW"); }).Done());
    EXPECT_TRUE(HearUntil([&] { return Shown(*doc).find("FLOW") != std::string::npos; }));
    EXPECT_EQ(Shown(*doc), QuestionMarker("FLOW") + " a " + QuestionMarker("FLOW") + QuestionMarker(name + "X") + QuestionMarker("OTHER") + QuestionMarker("FLOW"));
    EXPECT_TRUE(doc->IsModified()) << "the user's unsaved changes are still unsaved";
    EXPECT_EQ(doc->GetQuestions().names[static_cast<std::size_t>(rate)], "FLOW");
}

// Renamed while the template shows its expanded view: the text shown when
// the view is left names the question by its new name too, and the save
// stores every marker of it by its identifier.
TEST_F(OutsideChangeTest, AQuestionRenamedInTheExpandedViewKeepsItsMarkers)
{
    const std::string tag = "1-000-0000-00000022";
    CQuillDoc* doc = Open(kPidCode);
    auto* controller = doc->GetCodeView()->GetQuillController();
    const std::string stored = Stored(kPidCode);
    ASSERT_NE(stored.find(QuestionMarker(tag)), std::string::npos);
    controller->ToggleExpandedMode();
    ASSERT_TRUE(controller->IsExpandedMode());
    ASSERT_TRUE(OtherProcess(path, [&] { Handle(tag)->SetName("PV"); }).Done());
    EXPECT_TRUE(HearUntil([&] { return Shown(*doc).find(QuestionMarker("PV")) != std::string::npos; }));
    controller->ToggleExpandedMode();
    ASSERT_FALSE(controller->IsExpandedMode());
    EXPECT_NE(Shown(*doc).find(QuestionMarker("PV")), std::string::npos);
    EXPECT_EQ(Shown(*doc).find(QuestionMarker("TAG")), std::string::npos);
    doc->SetModifiedFlag(TRUE);
    ASSERT_EQ(doc->OnFileSave(), S_OK);
    EXPECT_EQ(Stored(kPidCode), stored);
    EXPECT_TRUE(host.Errors().empty());
}

// The template editor changes the code of a template that links of the open
// block are made from: the links show the new code; changes that concern
// nothing the editor shows leave it as it was.
TEST_F(OutsideChangeTest, AChangedTemplateRerendersTheLinksAndOtherNoticesChangeNothing)
{
    CQuillDoc* doc = Open(kSeqS1);
    const std::string before = Shown(*doc);
    const std::string title = doc->GetTitle();
    CQuillController& controller = *doc->GetCodeView()->GetQuillController();
    // These notices go straight to the callback, with no other process and no polling, so each
    // one's effect can be checked at once.
    const struct {
        std::uint16_t category;
        std::uint16_t event;
        std::string oid;
    } kNothing[] = {{1, 1, kS1Code}, {3, 2, kS1Code}, {1, 8, kS1Code}, {2, 2, kNotes}, {1, 4, kNotes}};
    for (const auto& notice : kNothing) {
        CQuillController::NotificationCallback(*store, notice.category, notice.event, notice.oid);
        EXPECT_EQ(Shown(*doc), before) << notice.category << "/" << notice.event;
        EXPECT_EQ(doc->GetTitle(), title);
    }
    // An identifier that cannot be read ends in a report to the user and a return of 0, not in an
    // exception.
    EXPECT_EQ(controller.OnOutsideChange(1, 2, "not an identifier"), 0);
    EXPECT_EQ(Reports(IDS_DATABASE_ACTION_FAILED), 1);
    ASSERT_TRUE(OtherProcess(path, [] {
                    Handle(kPidCode)->SetCode("NEW_PID_CODE;\r\n");
                    // Done in the same transaction as the new code, so the template is not marked
                    // invalid while the old code is still the stored one.
                    COidHandle<CpoSTTemplate>(Handle("1-000-0000-00000020"))->SetTemplateInvalid();
                }).Done());
    EXPECT_TRUE(HearUntil([&] { return Shown(*doc).find("NEW_PID_CODE;") != std::string::npos; }));
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(OutsideChangeTest, ADeletionWithUnsavedChangesIsToldBeforeTheEditorCloses)
{
    CQuillDoc* doc = Open(kNotes);
    // A second editor stays open, so the count of 1 awaited below means that the notes' editor
    // alone has closed.
    Open(kRampCode);
    // Changed without a lock (a modified editor's lock keeps others from
    // deleting the object).
    Show(*doc, "unsaved");
    ASSERT_TRUE(doc->IsModified());
    ASSERT_TRUE(OtherProcess(path, [] { Handle(kNotes)->Delete(); }).Done());
    EXPECT_TRUE(HearUntil([&] { return codeTemplate->GetDocuments().size() == 1; }));
    // Guards the index in the next check, which wants the message as the very first entry of the
    // log.
    ASSERT_FALSE(host.Log().empty());
    EXPECT_NE(host.Log()[0].find("was deleted by another editor"), std::string::npos);
}

TEST_F(OutsideChangeTest, ARefusedLockNamesTheHolderAndTheEditorIsEditableAfterTheRelease)
{
    CQuillDoc* doc = Open(kNotes);
    const std::string shown = Shown(*doc);
    // The lock is taken in the child's transaction and outlasts it while the child waits; the last
    // argument releases it when Finish lets the child go.
    OtherProcess holder(path, [] { LockInOther(kNotes); }, true,
                        [] { CpoMiniLocksMngr::GetInstance()->EditorMiniUnLock(&otherEditor); });
    ASSERT_TRUE(holder.Done());
    Type(*doc, "x");
    EXPECT_TRUE(doc->IsReadOnly());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(Shown(*doc), shown) << "a key that could never be saved is not taken";
    ASSERT_EQ(host.Errors().size(), 1u);
    // The child runs as the same user as the test, so the holder's name is known here; its process
    // number is left unchecked.
    EXPECT_NE(host.Errors()[0].text.find(objsvc::CurrentUser() + " (process "), std::string::npos);
    holder.Finish();  // the holder's editor closes and releases the object
    EXPECT_TRUE(HearUntil([&] { return doc->IsReadOnly() == FALSE; }));
    Type(*doc, "y");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(Shown(*doc), "y" + shown) << "the refused key left the caret where it was";
}

// The holder saves, then lets the object go: the editor kept read-only takes
// the stored text, its caret where it was, so that its first save is not
// refused as changed elsewhere.
TEST_F(OutsideChangeTest, AfterTheHolderSavedTheReleasedEditorShowsTheStoredText)
{
    CQuillDoc* doc = Open(kNotes);
    const std::string shown = Shown(*doc);
    CQuillController& controller = *doc->GetCodeView()->GetQuillController();
    controller.MoveCaret(1, 2, FALSE);
    OtherProcess holder(path, [] { LockInOther(kNotes); }, true, [] {
        objsvc::RunTransaction("Other", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("Other"),
                               [](CTransToken&) { Handle(kNotes)->SetCode("saved elsewhere\r\n" + std::string(40, '-')); });
        CpoMiniLocksMngr::GetInstance()->EditorMiniUnLock(&otherEditor);
    });
    ASSERT_TRUE(holder.Done());
    Type(*doc, "x");
    ASSERT_TRUE(doc->IsReadOnly());
    holder.Finish();
    EXPECT_TRUE(HearUntil([&] { return doc->IsReadOnly() == FALSE; }));
    EXPECT_EQ(Shown(*doc).rfind("saved elsewhere\r\n", 0), 0u) << Shown(*doc);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(controller.GetCaretLine(), 1);
    EXPECT_EQ(controller.GetCaretCol(), 2);
    Type(*doc, "y");
    EXPECT_EQ(doc->OnFileSave(), S_OK) << "the first save is not refused";
    EXPECT_EQ(Stored(kNotes), "saved elsewhere\r\n--y" + std::string(38, '-'));
}

// Delete and Backspace refused for the lock leave the caret where it was too.
TEST_F(OutsideChangeTest, ARefusedDeletionLeavesTheCaretInPlace)
{
    CQuillDoc* doc = Open(kNotes);
    const std::string shown = Shown(*doc);
    OtherProcess holder(path, [] { LockInOther(kNotes); }, true,
                        [] { CpoMiniLocksMngr::GetInstance()->EditorMiniUnLock(&otherEditor); });
    ASSERT_TRUE(holder.Done());
    CQuillController* controller = doc->GetCodeView()->GetQuillController();
    // Column 3 leaves Backspace something to delete: had the refused key moved the caret, it would
    // now stand at column 2.
    controller->MoveCaret(0, 3, TRUE);
    controller->DeleteBack();
    ASSERT_TRUE(doc->IsReadOnly());
    EXPECT_EQ(Shown(*doc), shown);
    EXPECT_EQ(controller->GetCaret(), SECEditLineCol(0, 3));
    holder.Finish();
    EXPECT_TRUE(HearUntil([&] { return doc->IsReadOnly() == FALSE; }));
    Type(*doc, "y");
    EXPECT_EQ(Shown(*doc), shown.substr(0, 3) + "y" + shown.substr(3));
}

TEST_F(OutsideChangeTest, ALockOfAKilledProcessDoesNotBlockTheObject)
{
    CQuillDoc* refused = Open(kFicCode);
    // Two locks for two cases: kFicCode is already open here and gets refused, kNotes is opened
    // only after the holder is dead. No release function is given, since the process is killed.
    OtherProcess holder(path, [] { LockInOther(kNotes); LockInOther(kFicCode); }, true);
    ASSERT_TRUE(holder.Done());
    Type(*refused, "a");
    ASSERT_TRUE(refused->IsReadOnly());
    holder.Kill();
    // Nothing is polled between the kill and this key, so the key itself has to make the editor
    // try for the lock again.
    Type(*refused, "b");
    EXPECT_TRUE(refused->IsModified()) << "the editor kept read-only looks again when the user types";
    EXPECT_FALSE(refused->IsReadOnly());
    CQuillDoc* doc = Open(kNotes);
    Type(*doc, "z");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FALSE(doc->IsReadOnly());
    EXPECT_EQ(doc->OnFileSave(), S_OK);
}

// Taking the stored text keeps the user's place in it: the caret stays where
// it was, clamped to the reloaded text.
TEST_F(OutsideChangeTest, ASaveNeverOverwritesATextSavedElsewhereSinceItWasRead)
{
    CQuillDoc* doc = Open(kNotes);
    // The change is deliberately not polled for: the editor goes on with the text it read before,
    // and the conflict comes up only on saving.
    ASSERT_TRUE(OtherProcess(path, [] { Handle(kNotes)->SetCode("saved elsewhere"); }).Done());
    Type(*doc, "mine, typed over a longer line");
    host.QueueMessageBoxAnswer(IDNO);
    EXPECT_EQ(doc->OnFileSave(), E_FAIL);
    EXPECT_EQ(Stored(kNotes), "saved elsewhere");
    EXPECT_TRUE(doc->IsModified()) << "the text is kept, to be saved elsewhere";
    // No kept the typed text; Yes takes the stored one. Both answers make OnFileSave return
    // E_FAIL, because in neither case was the user's text written.
    host.QueueMessageBoxAnswer(IDYES);
    EXPECT_EQ(doc->OnFileSave(), E_FAIL);
    EXPECT_EQ(Shown(*doc), "saved elsewhere") << "reloaded";
    EXPECT_FALSE(doc->IsModified());
    // Typing 30 characters left the caret at column 30; the reloaded line "saved elsewhere" has
    // 15, so the caret is clamped to its end, and the "!" typed next lands there.
    EXPECT_EQ(doc->GetCodeView()->GetQuillController()->GetCaret(), SECEditLineCol(0, 15));
    Type(*doc, "!");
    // Succeeds because the reload made the stored text the one this editor last read.
    EXPECT_EQ(doc->OnFileSave(), S_OK);
    EXPECT_EQ(Stored(kNotes), "saved elsewhere!");
}

}  // namespace
}  // namespace quill::document::test
