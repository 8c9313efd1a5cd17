// Locking on the first change, saving with the stored-form conversions,
// writing the text back, the save prompt and closing.
#include "quill/document/QuillDoc.h"

#include "platform/afx/MessageBox.h"
#include "platform/afx/Resources.h"
#include "platform/afx/WaitCursor.h"
#include "platform/corvo/CorvoEdit.h"
#include "platform/objsvc/Parameters.h"
#include "platform/objsvc/Rights.h"
#include "platform/objsvc/SecMgr.h"
#include "platform/objsvc/Status.h"
#include "platform/objsvc/VersionSystem.h"
#include "quill/document/DocSource.h"
#include "quill/resources/EditorName.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"

using quill::document::kDocSource;

namespace {

constexpr const char* kSourceCodeCompiled = "SourceCodeCompiled";
constexpr int kSFCEditorMode = 0x800;

// Lock modes of the version system.
HRESULT LockForEdit(const COidHandleBase& object, const void* owner)
{
    return CVersionSystem::GetInstance()->LockObject(object, owner, 1, 0, 0);
}

HRESULT LockForSaving(const COidHandleBase& object, const void* owner)
{
    return CVersionSystem::GetInstance()->LockObject(object, owner, 0, 1, 0);
}

// Associates two objects with each other in the version system.
void AssociateBothWays(const COidHandle<CpoPObject>& a, const COidHandle<CpoPObject>& b)
{
    a->GetVersionInfo().AddAssociatedObject(b);
    b->GetVersionInfo().AddAssociatedObject(a);
}

// Marks a SEQ block as not compiled, when it keeps that state.
void MarkNotCompiled(const COidHandle<CpoPObject>& block)
{
    if (block->GetParameter(kSourceCodeCompiled))
        block->SetParameter(kSourceCodeCompiled, "0");
}

}  // namespace

// What a save changes in the document before it knows whether it succeeds,
// so that a failed save gives the user back exactly what was shown.
struct CQuillDoc::SavedForms {
    std::string text;
    quill::links::ReferenceTable references;
    quill::links::ReferenceTable newReferences;
    std::vector<std::string> newQuestionNames;
    COidHandle<CpoPObject> codeObject;
    int codeObjectExists = 1;
    std::string objectOid;
};

CQuillDoc::SavedForms CQuillDoc::SaveForms() const
{
    return {ReadModelText(), m_references, m_newReferences, m_newQuestionNames,
            m_codeObject, m_codeObjectExists, m_objectOid};
}

void CQuillDoc::RestoreForms(const SavedForms& forms)
{
    if (ReadModelText() != forms.text)
        ReplaceModelText(forms.text);
    m_references = forms.references;
    m_newReferences = forms.newReferences;
    m_newQuestionNames = forms.newQuestionNames;
    m_codeObject = forms.codeObject;
    m_codeObjectExists = forms.codeObjectExists;
    m_objectOid = forms.objectOid;
}

void CQuillDoc::SetModifiedFlag(BOOL bModified)
{
    if (bModified && IsReadOnly())
        return;
    if (bModified && m_loaded && !LockForChange()) {
        BecomeReadOnlyByLock();
        return;
    }
    if (!bModified)
        UnlockMiniLocks();
    m_bModified = bModified;
    m_model->SetModified(FALSE);
}

// Takes the locks of the first change; false when one was refused.
bool CQuillDoc::LockForChange()
{
    bool refused = false;
    quill::RunTransaction("CSetModifiedFlag", objsvc::TransMode::Write, QUILL_HERE(kDocSource),
                          [&](CTransToken& token) {
                              refused = !LockObjectsForChange();
                              if (refused)
                                  token.Abort();
                          });
    return !refused;
}

// Locks one object for this document; a refusal is remembered, so that the
// user can be told who holds the object.
bool CQuillDoc::TakeLock(const COidHandleBase& object, bool forSave)
{
    if ((forSave ? LockForSaving(object, this) : LockForEdit(object, this)) != OBJSVC_S_REFUSED)
        return true;
    m_refusedObject = COidHandle<CpoPObject>(object.GetOid());
    return false;
}

// Locks every object connected to `object` under `point`, in listing order;
// false at the first refusal.
bool CQuillDoc::LockConnected(const COidHandleBase& object, const char* point)
{
    std::vector<COidHandle<CpoPObject>> connected;
    COidHandle<CpoPObject>(object)->GetConnectedObjects(point, connected);
    for (const COidHandle<CpoPObject>& other : connected)
        if (!TakeLock(other, false))
            return false;
    return true;
}

bool CQuillDoc::LockObjectsForChange()
{
    if (m_codeObject.NotNull() && !TakeLock(m_codeObject, false))
        return false;
    if (m_codeObject.NotNull() && !m_templateOid.empty()) {
        COidHandleBase templ;
        if (SUCCEEDED(templ.DeStringify(m_templateOid)) && !TakeLock(templ, false))
            return false;
        return LockConnected(m_codeObject, kCnxQuestions) && LockConnected(m_codeObject, kCnxReferences);
    }
    if (m_codeObject.NotNull() && m_seqBlock.NotNull())
        return TakeLock(m_seqBlock, false);
    return true;
}

void CQuillDoc::UnlockMiniLocks()
{
    quill::RunTransaction("UnlockMiniLocks", objsvc::TransMode::Write, QUILL_HERE(kDocSource), [&](CTransToken&) {
        CpoMiniLocksMngr* locks = CpoMiniLocksMngr::GetInstance();
        if (locks == nullptr)
            return;
        locks->SetReleaseScope(2);
        locks->EditorMiniUnLock(this);
    });
}

bool CQuillDoc::UserMayWrite() const
{
    return CSecMgr::GetInstance()->ValidateAccess(objsvc::kRightWrite, ReadOnlyDecider(), 0) == S_OK;
}

HRESULT CQuillDoc::OnFileSave()
{
    if (IsReadOnly() || !UserMayWrite())
        return E_FAIL;
    const bool wasModified = IsModified();
    const SavedForms before = SaveForms();
    m_saveRefusal = SaveRefusal::None;
    // Taken before anything can refuse, so that a refused save puts the
    // caret back where it was.
    SaveCaretPosition();
    int attempt = 0;
    bool done = quill::RunTransaction("OnFileSave", objsvc::TransMode::Write, QUILL_HERE(kDocSource),
                                      [&](CTransToken& token) {
                                          if (attempt++ > 0)
                                              RestoreForms(before);
                                          if (!SaveInTransaction())
                                              token.Abort();
                                      });
    m_saving = 0;
    if (!done) {
        // Nothing was written: the user's text stays as shown, and unsaved.
        RestoreForms(before);
        RestoreCaretPosition();
        if (wasModified)
            m_bModified = TRUE;
        TellSaveRefused();
        return E_FAIL;
    }
    m_storedHash = m_writtenHash;
    SetModifiedFlag(FALSE);
    m_modifiedLinks.Forget();
    RestoreCaretPosition();
    m_model->FreeUndoBuffers();
    return S_OK;
}

// Inside a write transaction: a SEQ block without a code object gets one.
void CQuillDoc::MakeMissingCodeObject()
{
    if (m_codeObjectExists)
        return;
    if (COidHandle<CpoSEQ> block(m_seqBlock); block.NotNull()) {
        m_codeObject = block->GetNewCodeObject();
        m_codeObjectExists = 1;
        m_objectOid = m_codeObject.Stringify();
    }
}

bool CQuillDoc::EnsureCodeObject()
{
    if (m_codeObjectExists)
        return true;
    // Nothing is written for a document that may not be changed.
    if (IsReadOnly())
        return false;
    const COidHandle<CpoPObject> codeObject = m_codeObject;
    const std::string objectOid = m_objectOid;
    bool done = quill::RunTransaction("CreateCodeObject", objsvc::TransMode::Write, QUILL_HERE(kDocSource),
                                      [&](CTransToken& token) {
                                          m_codeObject = codeObject;
                                          m_codeObjectExists = 0;
                                          m_objectOid = objectOid;
                                          MakeMissingCodeObject();
                                          if (m_bModified && !LockObjectsForChange())
                                              token.Abort();
                                      });
    if (done)
        return m_codeObjectExists != 0;
    m_codeObject = codeObject;
    m_codeObjectExists = 0;
    m_objectOid = objectOid;
    return false;
}

// The body of the save's transaction; false when a lock was refused.
bool CQuillDoc::SaveInTransaction()
{
    MakeMissingCodeObject();
    if (!LockForSave()) {
        m_saveRefusal = SaveRefusal::Held;
        return false;
    }
    // Another editor saved since this one read the text: writing now would
    // throw that save away.
    if (!StoredTextUnchanged()) {
        m_saveRefusal = SaveRefusal::Changed;
        return false;
    }
    m_saving = 1;
    if (ConvertsOnSave())
        ToStoredForm();
    if (FAILED(WriteFile(m_codeObject))) {
        quill::ReportMessage(QUILL_HERE(kDocSource), quill::IDS_DATABASE_ACTION_FAILED);
        return false;
    }
    const std::string written = ReadModelText();
    m_writtenHash = StoredTextHash(written);
    if (ConvertsOnSave()) {
        ToDisplayedForm();
        KeepShownLinkLines(written);
    }
    UnlockMiniLocks();
    return true;
}

// The locks and associations a save needs, and the SEQ block's editor
// parameters; false when a lock was refused.
bool CQuillDoc::LockForSave()
{
    if (!TakeLock(m_codeObject, true))
        return false;
    const bool versioning = CVersionSystem::GetInstance()->IsEnabled() && m_codeObject->IsVersionable();
    if (m_codeObject.NotNull() && !m_templateOid.empty()) {
        COidHandle<CpoPObject> templ;
        if (SUCCEEDED(templ.DeStringify(m_templateOid)) && templ.NotNull() && templ->IsVersionable()) {
            if (!TakeLock(templ, true))
                return false;
            if (versioning)
                AssociateBothWays(templ, m_codeObject);
        }
    }
    COidHandle<CpoPObject> block;
    if (SUCCEEDED(block.DeStringify(m_seqBlockOid)) && block.NotNull()) {
        if (!TakeLock(block, true))
            return false;
        if (versioning)
            AssociateBothWays(block, m_codeObject);
        SetSEQEditorParameters(block);
    }
    return true;
}

// Names this editor as the block's editor and marks the block not compiled.
void CQuillDoc::SetSEQEditorParameters(const COidHandle<CpoPObject>& block)
{
    std::unique_ptr<CParameterFacadeCollection> pfc = GetPFCManager()->GetPFC(block, 0);
    CParameterFacade* editor = pfc->LookupOrAdd("SelectedEditor");
    editor->SetTextValue(quill::kEditorName, 1, 1, 0);
    editor->Commit(0, 0, 0, 0);
    if (CParameterFacade* sfc = pfc->Lookup("SFC Editor")) {
        sfc->Update(kSFCEditorMode);
        sfc->Commit(0, 0, 0, 0);
    }
    if (CParameterFacade* compiled = pfc->Lookup(kSourceCodeCompiled)) {
        compiled->SetTextValue("0", 1, 1, 0);
        compiled->Commit(0, 0, 0, 0);
    }
    pfc->Release();
}

HRESULT CQuillDoc::WriteFile(const COidHandle<CpoPObject>& codeObject)
{
    const std::string text = ReadModelText();
    if (!m_textObjectOid.empty())
        return CCorvoEdit::WriteFile(codeObject, text);
    bool blockUnreadable = false;
    bool done = quill::RunTransaction("WriteFile", objsvc::TransMode::Write, QUILL_HERE(kDocSource),
                                      [&](CTransToken&) { blockUnreadable = !MarkDependentsChanged(); });
    if (!done && !blockUnreadable)
        quill::ReportMessage(QUILL_HERE(kDocSource), quill::IDS_SET_BLOCK_INVALID_FAILED);
    return CCorvoEdit::WriteFile(codeObject, text);
}

// Marks the template to be validated again and the SEQ block not compiled;
// false when the SEQ block identifier does not read (message 225).
bool CQuillDoc::MarkDependentsChanged()
{
    if (!m_templateOid.empty()) {
        COidHandle<CpoSTTemplate> templ;
        if (templ.DeStringify(m_templateOid) == E_FAIL)
            quill::ReportMessage(QUILL_HERE(kDocSource), quill::IDS_DATABASE_ACTION_FAILED);
        else if (templ.NotNull())
            templ->SetTemplateInvalid();
    }
    if (m_seqBlockOid.empty())
        return true;
    COidHandle<CpoPObject> block;
    if (block.DeStringify(m_seqBlockOid) == E_FAIL) {
        quill::ReportMessage(QUILL_HERE(kDocSource), quill::IDS_DATABASE_ACTION_FAILED);
        return false;
    }
    MarkNotCompiled(block);
    return true;
}

BOOL CQuillDoc::SaveModified()
{
    if (IsReadOnly() || !IsModified())
        return TRUE;
    const std::string name = m_seqBlock.NotNull() ? m_seqBlockName : m_codeObjectName;
    std::string prompt = AfxLoadString(AFX_IDP_ASK_TO_SAVE);
    if (std::size_t at = prompt.find("%1"); at != std::string::npos)
        prompt.replace(at, 2, name);
    switch (AfxMessageBox(prompt.c_str(), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        return OnFileSave() == S_OK;
    case IDNO:
        DiscardNewQuestions();
        m_modifiedLinks.RestoreAll();
        DeleteNewReferences();
        SetModifiedFlag(FALSE);
        return TRUE;
    default:
        return FALSE;
    }
}

void CQuillDoc::OnCloseDocument()
{
    CWaitCursor wait;
    if (!IsReadOnly() && IsModified() && !CTransMgr::IsAborting() && !SaveModified())
        return;
    UnlockMiniLocks();
    CCorvoDoc::OnCloseDocument();
}

void CQuillDoc::CloseWithoutSaving()
{
    CDocument::SetModifiedFlag(FALSE);
    m_model->SetModified(FALSE);
    OnCloseDocument();
}
