// Saving: the locks of the first change, the save flow of each kind, refused
// locks (another editor of this process or of another process), failed
// saves, the save prompt's three answers and closing.
#include "tests/quill/document/DocFixture.h"

#include "platform/afx/CmdUI.h"
#include "platform/afx/MessageBox.h"
#include "platform/objsvc/Settings.h"
#include "quill/editing/QuillController.h"
#include "quill/resources/StringIds.h"
#include "tests/support/OtherProcessLock.h"

#include <algorithm>

namespace quill::document::test {
namespace {

// Locks `oid` for `owner` as another editor's first change does.
HRESULT LockFor(const std::string& oid, const void* owner)
{
    COidHandle<CpoPObject> handle;
    handle.DeStringify(oid);
    // Starting from a failure keeps a transaction that never runs its body from looking like a
    // granted lock. The answer of LockObject leaves the transaction through the captured variable.
    HRESULT hr = E_FAIL;
    objsvc::RunTransaction("DocTest", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("DocTest"),
                           [&](CTransToken&) { hr = CVersionSystem::GetInstance()->LockObject(handle, owner, 1, 0, 0); });
    return hr;
}

// Locks go by owner and no object is named here. A document is the owner of its own locks, so
// passing its pointer takes them away without the document's doing.
void ReleaseLocks(const void* owner)
{
    CpoMiniLocksMngr::GetInstance()->EditorMiniUnLock(owner);
}

std::optional<std::string> Parameter(const std::string& oid, const std::string& name)
{
    // Stays empty when the read never runs, and an empty optional compares unequal to any expected
    // string.
    std::optional<std::string> value;
    objsvc::RunTransaction("DocTest", objsvc::TransMode::Read, std::nullopt, OBJSVC_HERE("DocTest"),
                           [&](CTransToken&) {
                               COidHandle<CpoPObject> object;
                               object.DeStringify(oid);
                               value = object->GetParameter(name);
                           });
    return value;
}

// Adds to the document fixture a second lock owner and a way to open a document that is already
// changed and holds its locks.
class DocSaveTest : public DocTest {
protected:
    // Opens `oid` and changes its text as a user would: the first change
    // takes the locks.
    CQuillDoc* OpenChanged(const std::string& oid, const std::string& addition = "(* changed *)\r\n")
    {
        CQuillDoc* doc = Open(oid);
        doc->GetModel()->InsertText(SECEditLineCol(0, 0), addition);
        // Text put straight into the model already counts as a change. This call is made as well
        // because it asks for the locks, and a lock held elsewhere makes it fail.
        doc->SetModifiedFlag(TRUE);
        return doc;
    }
    // Only its address is used, as the identity of a second lock owner; the value is never read.
    int otherEditor = 0;
};

TEST_F(DocSaveTest, TheFirstChangeLocksAndTheSaveReleases)
{
    CQuillDoc* doc = OpenChanged(kSeqS1);
    EXPECT_TRUE(doc->IsModified());
    // Opening the block edits text that is stored in its code object, so both objects have to be
    // locked. A refused probe leaves nothing locked for the other editor and does not disturb the
    // save that follows.
    EXPECT_EQ(LockFor(kS1Code, &otherEditor), OBJSVC_S_REFUSED);
    EXPECT_EQ(LockFor(kSeqS1, &otherEditor), OBJSVC_S_REFUSED);
    ASSERT_EQ(doc->OnFileSave(), S_OK);
    EXPECT_FALSE(doc->IsModified());
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // "starts with" and anything else gives npos.
    EXPECT_EQ(Stored(kS1Code).rfind("(* changed *)\r\n", 0), 0u);
    // A probe that succeeds takes the lock for the other editor, so these two can only come after
    // the save.
    EXPECT_EQ(LockFor(kS1Code, &otherEditor), S_OK);
    EXPECT_EQ(LockFor(kSeqS1, &otherEditor), S_OK);
}

TEST_F(DocSaveTest, TemplateCodeLocksTemplateQuestionsAndLinks)
{
    CQuillDoc* doc = OpenChanged(kPidCode);
    // One change to template code has to hold five objects, not just the code. The identifier is
    // printed with a failure to show which of them was left open.
    for (const std::string& oid : {kPidCode, std::string("1-000-0000-00000020"), std::string("1-000-0000-00000022"),
                                   std::string("1-000-0000-00000023"), kRampLink})
        EXPECT_EQ(LockFor(oid, &otherEditor), OBJSVC_S_REFUSED) << oid;
    ASSERT_EQ(doc->OnFileSave(), S_OK);
    // Starts as true so that the check below fails if the read never gets to ask the template.
    bool valid = true;
    objsvc::RunTransaction("DocTest", objsvc::TransMode::Read, std::nullopt, OBJSVC_HERE("DocTest"),
                           [&](CTransToken&) {
                               COidHandle<CpoSTTemplate> templ;
                               templ.DeStringify("1-000-0000-00000020");
                               valid = templ->IsValid();
                           });
    EXPECT_FALSE(valid) << "every save of template code asks for a new validation";
}

TEST_F(DocSaveTest, ARefusedLockLeavesTheDocumentUnchanged)
{
    ASSERT_EQ(LockFor(kS1Code, &otherEditor), S_OK);
    CQuillDoc* doc = Open(kSeqS1);
    // No text is inserted first, so the flag is the only possible source of a change, and the
    // refused lock has to keep it down.
    doc->SetModifiedFlag(TRUE);
    EXPECT_FALSE(doc->IsModified()) << "the first change could not take the locks";
}

TEST_F(DocSaveTest, SaveRefusedByAnotherEditorOfThisProcess)
{
    const std::string stored = Stored(kS1Code);
    CQuillDoc* doc = OpenChanged(kSeqS1);
    // Taken after the change and before the save: a refused save has to bring back this displayed
    // form, with its links, and not leave the form meant for storage.
    const std::string shown = Shown(*doc);
    // The first change took the locks, so the other editor could not get one yet. Releasing them
    // here makes a changed document without locks, and the refusal is then met inside OnFileSave
    // instead of at the first change.
    ReleaseLocks(doc);
    ASSERT_EQ(LockFor(kS1Code, &otherEditor), S_OK);
    auto* controller = dynamic_cast<CQuillController*>(doc->GetCodeView()->GetController());
    ASSERT_NE(controller, nullptr);
    controller->MoveCaret(1, 4);
    EXPECT_EQ(doc->OnFileSave(), E_FAIL);
    EXPECT_EQ(controller->GetCaret(), SECEditLineCol(1, 4)) << "the caret stays where it was";
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(Shown(*doc), shown);
    // The block's two links must still be known to the document, or a later save could not match
    // the shown link text to its records.
    EXPECT_EQ(doc->GetReferences().Size(), 2u);
    EXPECT_EQ(Stored(kS1Code), stored);
    ASSERT_EQ(host.Errors().size(), 1u) << "a refused save says so, naming the holder";
    EXPECT_NE(host.Errors()[0].text.find("in another editor window"), std::string::npos);
}

// A SEQ block gets its code object when a link goes in, but never for a user
// who may not write.
TEST_F(DocSaveTest, TheCodeObjectIsMadeOnDemandOnlyForAWriter)
{
    // The setting lasts until it is cleared, so it is cleared before the second half, which opens
    // the block afresh as a user who may write.
    objsvc::SetSetting("USER", "viewer");
    CQuillDoc* doc = Open(kSeqS2);
    EXPECT_FALSE(doc->EnsureCodeObject());
    EXPECT_EQ(doc->CodeObjectExists(), 0);
    objsvc::ClearSetting("USER");
    CloseQuietly(doc);

    doc = Open(kSeqS2);
    ASSERT_TRUE(doc->EnsureCodeObject());
    EXPECT_EQ(doc->CodeObjectExists(), 1);
    // Once the code object exists, the document gives that object's identifier as its own instead
    // of the block's.
    EXPECT_EQ(doc->GetObjectOid(), doc->GetCodeObject().Stringify());
    EXPECT_TRUE(Exists(doc->GetObjectOid()));
}

TEST_F(DocSaveTest, SaveRefusedByAnotherProcess)
{
    const std::string stored = Stored(kRampCode);
    CQuillDoc* doc = Open(kRampCode);
    Show(*doc, "changed " + QuestionMarker("RATE"));
    // The lock arrives after the text was replaced and before the flag is set. The document
    // therefore already differs from the store when its own request is refused, unlike in the test
    // where only the flag is set.
    testsupport::OtherProcessLock other(path, kRampCode);
    ASSERT_TRUE(other.Locked());
    doc->SetModifiedFlag(TRUE);
    EXPECT_TRUE(doc->IsModified()) << "the model's own change stays";
    EXPECT_EQ(doc->OnFileSave(), E_FAIL);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(Shown(*doc), "changed " + QuestionMarker("RATE"));
    EXPECT_EQ(Stored(kRampCode), stored);
}

TEST_F(DocSaveTest, ReadOnlyDocumentsAreNeitherChangedNorSaved)
{
    const std::string stored = Stored(kLockedCode);
    CQuillDoc* doc = Open(kLockedCode);
    doc->SetModifiedFlag(TRUE);
    EXPECT_FALSE(doc->IsModified());
    // Replaces the text without going through the flag, so the save has something different to
    // write and must still refuse it.
    Show(*doc, "changed");
    EXPECT_EQ(doc->OnFileSave(), E_FAIL);
    EXPECT_EQ(Stored(kLockedCode), stored);
    // TRUE means that the caller may go on closing. For a read-only document this comes without a
    // prompt, even though the shown text differs from the stored one.
    EXPECT_EQ(doc->SaveModified(), TRUE) << "nothing to ask";
    EXPECT_TRUE(host.MessageBoxes().empty());
}

TEST_F(DocSaveTest, FirstSaveOfASEQBlockMakesItsCodeObject)
{
    // Both parameters get values that the save has to change. Without them, the "0" and "2048"
    // expected below could not be told from values that were there before.
    Write([&] {
        Handle(kSeqS2)->SetParameter("SourceCodeCompiled", "1");
        Handle(kSeqS2)->SetParameter("SFC Editor", "1");
    });
    CQuillDoc* doc = OpenChanged(kSeqS2, "STEP A:\r\n");
    ASSERT_EQ(doc->OnFileSave(), S_OK);
    EXPECT_EQ(doc->CodeObjectExists(), 1);
    ASSERT_TRUE(doc->GetCodeObject().NotNull());
    EXPECT_EQ(doc->GetObjectOid(), doc->GetCodeObject().Stringify());
    // The empty block is shown as the header "(* S2 *)" and the new line goes in at position 0,0,
    // so the stored text is "STEP A:" followed by the header.
    EXPECT_EQ(Stored(doc->GetCodeObject().Stringify()), "STEP A:\r\n(* S2 *)\r\n") << "the header line is stored too";
    EXPECT_EQ(Parameter(kSeqS2, "SelectedEditor"), "Quill Editor");
    EXPECT_EQ(Parameter(kSeqS2, "SourceCodeCompiled"), "0");
    EXPECT_EQ(Parameter(kSeqS2, "SFC Editor"), "2048");
    EXPECT_EQ(doc->GetTitle(), "S2 SEQL Code");
}

TEST_F(DocSaveTest, AFailedSaveKeepsEverythingAsShown)
{
    // A failure after the text was turned into its stored form.
    const std::string stored = Stored(kS1Code);
    CQuillDoc* doc = OpenChanged(kSeqS1);
    const std::string shown = Shown(*doc);
    // The hook is called with the name of each transaction, and throwing from it makes that one
    // step fail while the steps before it have already run.
    objsvc::SetTransactionFaultHook([](const std::string& name, int) {
        if (name == "WriteFile")
            throw CObjectStoreException("disk full");
    });
    EXPECT_EQ(doc->OnFileSave(), E_FAIL);
    EXPECT_TRUE(doc->IsModified());
    // The saving state has to end on the failing path too, not only after a success.
    EXPECT_FALSE(doc->IsSaving());
    EXPECT_EQ(Shown(*doc), shown);
    EXPECT_EQ(doc->GetReferences().Size(), 2u);
    EXPECT_EQ(Stored(kS1Code), stored);
    EXPECT_FALSE(host.Errors().empty()) << "the failure is told";
    EXPECT_EQ(LockFor(kS1Code, &otherEditor), OBJSVC_S_REFUSED) << "the change keeps its locks";

    // The same document is saved again without the fault. Success with the same shown text proves
    // that the failed attempt left nothing half converted.
    objsvc::SetTransactionFaultHook(nullptr);
    EXPECT_EQ(doc->OnFileSave(), S_OK);
    EXPECT_EQ(Shown(*doc), shown);
}

TEST_F(DocSaveTest, ADeadlockInsideTheSaveStartsTheWholeSaveAgain)
{
    CQuillDoc* doc = OpenChanged(kSeqS1);
    const std::string shown = Shown(*doc);
    int writes = 0;
    objsvc::SetTransactionFaultHook([&](const std::string& name, int) {
        // The counter moves only for "WriteFile" because the name is tested first. The first write
        // throws and the second passes, which gives the two writes expected below. Unlike a plain
        // store error, a deadlock is retried and not reported as a failed save.
        if (name == "WriteFile" && ++writes == 1)
            throw CDeadlockException("busy");
    });
    EXPECT_EQ(doc->OnFileSave(), S_OK);
    EXPECT_EQ(writes, 2);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(Shown(*doc), shown);
    // The added line must stand once, directly before the old first line. A second run that
    // started from the half-converted text of the first would not give this.
    EXPECT_EQ(Stored(kS1Code).rfind("(* changed *)\r\n" "(* Monitor", 0), 0u);
    // Error records without text are accepted; only a record with text would have told the user
    // something.
    for (const hostui::ErrorRecord& error : host.Errors())
        EXPECT_TRUE(error.text.empty()) << error.text;
}

TEST_F(DocSaveTest, ConversionOrderAtLoadAndSave)
{
    std::vector<std::string> names;
    objsvc::SetTransactionFaultHook([&](const std::string& name, int) {
        // Repeats in a row are folded, so the list shows stages and not counts: ReadReference,
        // ReadReference, UpdateTRLs is kept as two entries.
        if (names.empty() || names.back() != name)
            names.push_back(name);
    });
    CQuillDoc* doc = Open(kPidCode);
    // A copy, because the hook goes on adding to `names` while the document is saved.
    const std::vector<std::string> load(names);
    auto position = [](const std::vector<std::string>& list, const std::string& name, std::size_t from = 0) {
        // A name that is not found gives the size of the list, which is also a valid place to
        // start the next search.
        return std::find(list.begin() + from, list.end(), name) - list.begin();
    };
    EXPECT_LT(position(load, "CQuillDocOnNewDocument"), position(load, "ReadReference"));
    EXPECT_LT(position(load, "ReadReference"), position(load, "UpdateTRLs"));
    EXPECT_LT(position(load, "UpdateTRLs"), position(load, "NamesOids"));

    names.clear();
    // The document was not changed, yet the save runs through all its stages and succeeds.
    ASSERT_EQ(doc->OnFileSave(), S_OK);
    // Each search starts where the previous one ended. One missing stage gives the list's size,
    // and all later searches then give it too, so the single comparison at the end proves the
    // whole chain.
    const std::size_t cleanup = position(names, "CQuillDocOidsToNames");
    const std::size_t toOids = position(names, "NamesOids", cleanup);
    const std::size_t update = position(names, "UpdateTRLs", toOids);
    const std::size_t write = position(names, "WriteFile", update);
    const std::size_t toNames = position(names, "NamesOids", write);
    const std::size_t shown = position(names, "ReadReference", toNames);
    const std::size_t updateAgain = position(names, "UpdateTRLs", shown);
    EXPECT_EQ(position(names, "OnFileSave"), 0);
    EXPECT_LT(updateAgain, names.size());
}

TEST_F(DocSaveTest, SaveCommandIsEnabledForChangedEditableDocuments)
{
    CQuillDoc* doc = Open(kFicCode);
    CCmdUI state(ID_FILE_SAVE);
    doc->OnUpdateFileSave(&state);
    EXPECT_FALSE(state.m_bEnabled);
    doc->GetModel()->InsertText(SECEditLineCol(0, 0), "x");
    doc->OnUpdateFileSave(&state);
    EXPECT_TRUE(state.m_bEnabled);
    // Sends the command the way a menu does; the stored text checked next shows that it reached
    // the save.
    EXPECT_TRUE(doc->OnCmdMsg(ID_FILE_SAVE, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(Stored(kFicCode).substr(0, 2), "x(");
}

TEST_F(DocSaveTest, CaretComesBackAfterTheSave)
{
    CQuillDoc* doc = OpenChanged(kFicCode);
    auto* controller = dynamic_cast<CQuillController*>(doc->GetCodeView()->GetController());
    ASSERT_NE(controller, nullptr);
    const int last = doc->GetModel()->GetLineCount() - 1;
    controller->MoveCaret(last, 0);
    ASSERT_EQ(doc->OnFileSave(), S_OK);
    EXPECT_EQ(controller->GetCaret(), SECEditLineCol(last, 0));

    controller->MoveCaret(3, 5);  // inside the link block
    // The save rebuilds the shown link text, and the caret cannot be put back inside it. It keeps
    // column 5 and goes to a line after the block.
    ASSERT_EQ(doc->OnFileSave(), S_OK);
    EXPECT_EQ(controller->GetCaretCol(), 5) << "in its own column, as the Down key moves";
    EXPECT_GT(controller->GetCaretLine(), 3) << "moved below the block";
}

// Adds nothing to the fixture; it gives the prompt tests a suite name of their own.
struct PromptTest : DocSaveTest {};

TEST_F(PromptTest, YesSaves)
{
    CQuillDoc* doc = OpenChanged(kSeqS1);
    // The answer has to be queued before the call, since the prompt is asked and answered inside
    // SaveModified.
    host.QueueMessageBoxAnswer(IDYES);
    EXPECT_EQ(doc->SaveModified(), TRUE);
    ASSERT_EQ(host.MessageBoxes().size(), 1u);
    EXPECT_EQ(host.MessageBoxes()[0].text, "Save changes to S1?");
    // The low four bits hold the set of buttons and the higher ones the icon and other options, so
    // 0x23, a question icon with Yes, No and Cancel, gives 3.
    EXPECT_EQ(host.MessageBoxes()[0].type & 0xF, MB_YESNOCANCEL);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(Stored(kS1Code).rfind("(* changed *)", 0), 0u);
}

TEST_F(PromptTest, NoDiscardsWhatWasMadeSinceTheSave)
{
    const std::string stored = Stored(kRampCode);
    CQuillDoc* doc = OpenChanged(kRampCode);
    std::string question;
    std::string link;
    // The question and the link are made in a transaction of their own that is finished before the
    // prompt. Answering No therefore cannot rely on a rollback and has to undo them one by one.
    Write([&] {
        auto made = objsvc::CreateObject(snap::kClassQuestion, "ST Substitution Question", "NEWQ", 0, {});
        Handle(kRampCode)->GetConnectionParam(kCnxQuestions).Connect(made->GetConnectionParam(kCnxCode));
        question = made.Stringify();
        COidHandle<CpoSTReference> original;
        original.DeStringify(kFicLink);
        link = original->Copy(Handle(kRampCode)).Stringify();
    });
    // These two lists tell the document what was made since the last save; the question is listed
    // by name and the link by identifier.
    doc->GetNewQuestionNames().push_back("NEWQ");
    doc->GetNewReferences().Append("COPY", link, true);
    host.QueueMessageBoxAnswer(IDNO);
    EXPECT_EQ(doc->SaveModified(), TRUE);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(Exists(link));
    // The two are undone differently: the copied link is deleted, while the question stays in the
    // store and only loses its connection to this code.
    EXPECT_TRUE(Exists(question));
    std::vector<COidHandle<CpoPObject>> connected;
    objsvc::RunTransaction("DocTest", objsvc::TransMode::Read, std::nullopt, OBJSVC_HERE("DocTest"),
                           [&](CTransToken&) { Handle(kRampCode)->GetConnectedObjects(kCnxQuestions, connected); });
    EXPECT_EQ(connected.size(), 2u) << "the new question's connection is removed";
    EXPECT_EQ(Stored(kRampCode), stored);
    EXPECT_EQ(LockFor(kRampCode, &otherEditor), S_OK) << "the locks are released";
}

TEST_F(PromptTest, CancelKeepsTheDocumentOpenWithItsLocks)
{
    CQuillDoc* doc = OpenChanged(kSeqS1);
    host.QueueMessageBoxAnswer(IDCANCEL);
    doc->OnCloseDocument();
    ASSERT_EQ(codeTemplate->GetDocuments().size(), 1u);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(LockFor(kS1Code, &otherEditor), OBJSVC_S_REFUSED);

    host.QueueMessageBoxAnswer(IDNO);
    // After this the checks ask only the template and the store, because the document has been
    // closed and `doc` must not be used again.
    EXPECT_TRUE(doc->OnCmdMsg(ID_FILE_CLOSE, CN_COMMAND, nullptr, nullptr)) << "the Close command";
    EXPECT_TRUE(codeTemplate->GetDocuments().empty());
    EXPECT_EQ(LockFor(kS1Code, &otherEditor), S_OK);
}

TEST_F(PromptTest, AFailedSaveCancelsTheClose)
{
    CQuillDoc* doc = OpenChanged(kSeqS1);
    objsvc::SetTransactionFaultHook([](const std::string& name, int) {
        // Fails the outermost transaction of the save, before any text is converted. Yes was
        // answered, but closing now would lose the user's text, so the document has to stay open
        // and changed.
        if (name == "OnFileSave")
            throw CObjectStoreException("disk full");
    });
    host.QueueMessageBoxAnswer(IDYES);
    doc->OnCloseDocument();
    EXPECT_EQ(codeTemplate->GetDocuments().size(), 1u);
    EXPECT_TRUE(doc->IsModified());
}

}  // namespace
}  // namespace quill::document::test
