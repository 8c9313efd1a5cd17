// Several editors on one object, in this process or others: telling the user
// who holds an object whose lock was refused and keeping the document
// read-only meanwhile, refusing a save that would overwrite another editor's
// save, and the message of a deletion that takes unsaved changes with it.
#include "quill/document/QuillDoc.h"

#include "platform/base/TextHash.h"

#include "platform/afx/MessageBox.h"
#include "platform/corvo/CorvoEdit.h"
#include "quill/document/DocSource.h"
#include "quill/document/HolderText.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"
#include "quill/resources/StringTable.h"
#include "platform/objsvc/Store.h"

using quill::document::FormatMessageText;
using quill::document::HolderText;
using quill::document::kDocSource;

namespace {

// Who holds `object` against `owner`, when someone does.
std::optional<objsvc::LockHolder> HolderOf(const COidHandleBase& object, const void* owner)
{
    std::optional<objsvc::LockHolder> holder;
    quill::RunTransaction("LockHolder", objsvc::TransMode::Write, QUILL_HERE(kDocSource),
                          [&](CTransToken&) { holder = objsvc::LockHolderOf(object, owner); });
    return holder;
}

}  // namespace

// A collision between two versions of one object's text is out of reach in
// practice.
std::uint64_t CQuillDoc::StoredTextHash(std::string_view text) { return textdigest::TextHash(text); }

// Runs inside the save's transaction, after the locks.
bool CQuillDoc::StoredTextUnchanged() const
{
    std::string stored;
    if (m_codeObject.NotNull())
        CCorvoEdit::ReadFile(m_codeObject, stored);
    return StoredTextHash(stored) == m_storedHash;
}

void CQuillDoc::BecomeReadOnlyByLock()
{
    const std::optional<objsvc::LockHolder> holder = HolderOf(m_refusedObject, this);
    if (!holder || IsReadOnly())
        return;
    m_heldBy = HolderText(*holder);
    quill::ReportText(QUILL_HERE(kDocSource), FormatMessageText(quill::IDS_OBJECT_HELD, {GetTitle(), m_heldBy}));
    m_readOnlyByLock = true;
    CCorvoDoc::SetReadOnly(true);
    m_model->SetReadOnly(TRUE);
}

bool CQuillDoc::IsHolderGone()
{
    return m_refusedObject.IsNull() || !HolderOf(m_refusedObject, this);
}

void CQuillDoc::SetServerLost(bool lost)
{
    if (lost == m_serverLost)
        return;
    m_serverLost = lost;
    if (lost)
        m_readOnlyBeforeLoss = IsReadOnly();
    CCorvoDoc::SetReadOnly(lost || m_readOnlyBeforeLoss);
    m_model->SetReadOnly(IsReadOnly() ? TRUE : FALSE);
}

void CQuillDoc::EndReadOnlyByLock()
{
    m_readOnlyByLock = false;
    CCorvoDoc::SetReadOnly(false);
}

void CQuillDoc::CatchUpWithHolder()
{
    bool unchanged = true;
    quill::RunTransaction("CatchUpWithHolder", objsvc::TransMode::Read, QUILL_HERE(kDocSource),
                          [&](CTransToken&) { unchanged = StoredTextUnchanged(); });
    if (unchanged)
        return;
    SaveCaretPosition();
    if (!IsModified()) {
        Reload();
        return;
    }
    m_saveRefusal = SaveRefusal::Changed;
    TellSaveRefused();
    m_saveRefusal = SaveRefusal::None;
}

std::string CQuillDoc::ReadOnlyReason() const
{
    if (m_readOnlyByLock)
        return FormatMessageText(quill::IDS_READ_ONLY_HELD, {GetTitle(), m_heldBy});
    if (m_serverLost)
        return quill::LoadString(quill::IDS_READ_ONLY_SERVER_LOST);
    if (IsReadOnly() && objsvc::CurrentStore().IsReadOnly())
        return quill::LoadString(objsvc::CurrentStore().Db().Login().empty() ? quill::IDS_READ_ONLY_DATABASE
                                                                              : quill::IDS_READ_ONLY_LOGIN);
    bool objectReadOnly = false;
    quill::RunTransaction("GetReadOnly", objsvc::TransMode::Read, QUILL_HERE(kDocSource), [&](CTransToken&) {
        const COidHandle<CpoPObject> object = ReadOnlyDecider();
        objectReadOnly = object.NotNull() && object->IsReadOnly();
    });
    if (objectReadOnly)
        return quill::LoadString(quill::IDS_READ_ONLY_OBJECT);
    if (!UserMayWrite())
        return quill::LoadString(quill::IDS_READ_ONLY_NO_WRITE_RIGHT);
    return IsReadOnly() ? quill::LoadString(quill::IDS_READ_ONLY_OBJECT) : std::string();
}

void CQuillDoc::TellDeletedWithChanges()
{
    AfxMessageBox(FormatMessageText(quill::IDS_DELETED_WITH_CHANGES, {GetTitle()}).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

// A refused save says why. When another editor saved first, the user may
// take the stored text (losing the changes) or keep the text to save it
// elsewhere; the document stays modified either way until it is reloaded.
void CQuillDoc::TellSaveRefused()
{
    if (m_saveRefusal == SaveRefusal::Held) {
        const std::optional<objsvc::LockHolder> holder = HolderOf(m_refusedObject, this);
        if (holder)
            quill::ReportText(QUILL_HERE(kDocSource),
                              FormatMessageText(quill::IDS_SAVE_REFUSED_HELD, {GetTitle(), HolderText(*holder)}));
        return;
    }
    if (m_saveRefusal != SaveRefusal::Changed)
        return;
    const std::string text = FormatMessageText(quill::IDS_SAVE_REFUSED_CHANGED, {GetTitle()});
    if (AfxMessageBox(text.c_str(), MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
        Reload();
}

// Throws the unsaved changes away and shows the stored text again. The user
// keeps the place: the caret taken by the refused save comes back, clamped to
// the stored text and off its protected parts.
void CQuillDoc::Reload()
{
    DiscardNewQuestions();
    DeleteNewReferences();
    SetModifiedFlag(FALSE);
    m_references = {};
    m_newReferences = {};
    m_loaded = 0;
    OnNewDocument();
    RestoreCaretPosition();
}
