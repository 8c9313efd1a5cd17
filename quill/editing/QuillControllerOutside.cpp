// Changes of objects made elsewhere (another editor, another tool, another
// process on the same database): the notification callback hands each one to
// every live controller, and each controller brings its document and text up
// to date.
#include "quill/editing/QuillController.h"

#include "platform/objsvc/Connections.h"
#include "platform/objsvc/Objects.h"
#include "platform/objsvc/Status.h"
#include "platform/objsvc/Store.h"
#include "quill/document/QuillDoc.h"
#include "quill/editing/ControllerRegistry.h"
#include "quill/editing/QuillModel.h"
#include "quill/links/LinkMarkers.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"
#include "quill/resources/StringTable.h"

#include <optional>

namespace {

constexpr const char* kSource = "QuillController";

bool IsHandledCategory(std::uint16_t category)
{
    return category == objsvc::kCategoryObjects || category == objsvc::kCategoryLinks;
}

bool IsHandledEvent(std::uint16_t event)
{
    return event == objsvc::kEventCreated || event == objsvc::kEventModified || event == objsvc::kEventDeleted;
}

}  // namespace

// The registry may shrink while the change is handed round (a deletion closes
// an editor): its size is read again before every step.
int CQuillController::NotificationCallback(objsvc::Store& store, std::uint16_t category, std::uint16_t event,
                                           const std::string& oid)
{
    if (category == objsvc::kCategoryConnection) {
        OnConnectionChange(store, event, oid);
        return 0;
    }
    const std::vector<CQuillController*>& controllers = quill::ControllerRegistry::Controllers();
    for (std::size_t i = 0; i < controllers.size(); ++i) {
        CQuillController* controller = controllers[i];
        controller->OnOutsideChange(category, event, oid);
        if (i < controllers.size() && controllers[i] != controller)
            --i;  // this controller left; the next one has moved into its place
    }
    return 0;
}

int CQuillController::OnOutsideChange(std::uint16_t category, std::uint16_t event, const std::string& oid)
{
    COidHandle<CpoPObject> object;
    if (object.DeStringify(oid) == E_FAIL) {
        quill::ReportMessage(QUILL_HERE(kSource), quill::IDS_DATABASE_ACTION_FAILED);
        object = COidHandle<CpoPObject>();
    }
    if (!IsHandledCategory(category) || !IsHandledEvent(event))
        return 0;
    CQuillDoc* doc = GetDocument();
    if (doc == nullptr)
        return 0;
    if (event == objsvc::kEventDeleted) {
        OnObjectDeleted(*doc, oid);
        return 0;
    }
    if (event != objsvc::kEventModified)
        return 0;
    doc->SetLoaded(0);
    if (oid == doc->GetObjectOid() || oid == doc->GetSEQBlockOid())
        OnOwnObjectModified(*doc, object);
    if (!OnQuestionModified(*doc, oid))
        OnLinkTemplateModified(*doc, oid);
    doc->SetLoaded(1);
    return 0;
}

// The edited object's new name and read-only state. A read-only document
// stays read-only, unless it was so only because another editor held the
// object and that editor has let it go.
void CQuillController::OnOwnObjectModified(CQuillDoc& doc, const COidHandleBase& object)
{
    std::string name;
    bool released = false;
    quill::RunTransaction("GetReadOnly", objsvc::TransMode::Read, QUILL_HERE(kSource), [&](CTransToken&) {
        name = CQuillDoc::ReadObjectName(object);
        const bool objectReadOnly = object.NotNull() && COidHandle<CpoPObject>(object)->IsReadOnly();
        released = !objectReadOnly && doc.IsReadOnlyByLock() && doc.IsHolderGone();
        if (released)
            doc.EndReadOnlyByLock();
        doc.CCorvoDoc::SetReadOnly(objectReadOnly || doc.IsReadOnly());
    });
    doc.SetPathTitle(name);
    doc.RefreshObjectNames();
    if (released)
        doc.CatchUpWithHolder();
}

// A question of the document given a new name: every marker of the old name
// gets the new one. False when `oid` is none of the document's questions.
bool CQuillController::OnQuestionModified(CQuillDoc& doc, const std::string& oid)
{
    const long index = doc.FindQuestion(oid);
    if (index < 0)
        return false;
    COidHandleBase question;
    question.DeStringify(oid);
    std::string newName;
    quill::RunTransaction("NotificationCallback", objsvc::TransMode::Read, QUILL_HERE(kSource),
                          [&](CTransToken&) { newName = CQuillDoc::ReadObjectName(question); });
    std::vector<std::string>& names = doc.GetQuestions().names;
    RenameQuestionInText(names[static_cast<std::size_t>(index)], newName);
    names[static_cast<std::size_t>(index)] = newName;
    return true;
}

// A template that one of the document's links is made from has changed: the
// links are read again from the database, all of them once.
void CQuillController::OnLinkTemplateModified(CQuillDoc& doc, const std::string& oid)
{
    bool matched = false;
    const COidHandle<CpoPObject>& code = doc.GetCodeObject();
    if (code.IsNull())
        return;
    quill::RunTransaction("NotificationCallback", objsvc::TransMode::Read, QUILL_HERE(kSource), [&](CTransToken&) {
        matched = false;
        std::vector<COidHandle<CpoPObject>> links;
        if (code->GetConnectedObjects(kCnxReferences, links) == OBJSVC_E_NOTFOUND)
            return;
        std::vector<COidStruct> oids;
        for (const COidHandle<CpoPObject>& link : links)
            oids.push_back(link.GetOid());
        objsvc::ReadObjectsAhead(oids);
        for (const COidHandle<CpoPObject>& link : links) {
            COidHandle<CpoSTReference> reference(link);
            if (reference.IsNull())
                continue;
            COidHandle<CpoSTTemplate> templ = reference->GetTemplate();
            if (templ.NotNull() && templ.Stringify() == oid) {
                matched = true;
                return;
            }
        }
    });
    if (!matched)
        return;
    doc.ConvertLinks(true);
    doc.ConvertLinks(false);
}

// The edited object is gone: the editor closes. Unsaved changes cannot go
// anywhere any more; the user is told so before the window goes.
void CQuillController::OnObjectDeleted(CQuillDoc& doc, const std::string& oid)
{
    if (oid != doc.GetObjectOid())
        return;
    if (!doc.IsReadOnly() && doc.IsModified())
        doc.TellDeletedWithChanges();
    doc.SetModifiedFlag(FALSE);
    doc.OnCloseDocument();
}

namespace {

// `text` with every marker of the question `oldName` naming `newName`;
// nothing when no marker names it. A marker without its closing byte is
// given one.
std::optional<std::string> RenamedMarkers(const std::string& text, const std::string& oldName,
                                          const std::string& newName)
{
    constexpr char kMarker = quill::links::kQuestionMarker;
    std::string renamed;
    renamed.reserve(text.size());
    bool changed = false;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find(kMarker, at);
        if (open == std::string::npos)
            break;
        renamed.append(text, at, open + 1 - at);
        const std::size_t close = text.find(kMarker, open + 1);
        const std::size_t end = close == std::string::npos ? text.size() : close;
        const std::string_view name(text.data() + open + 1, end - open - 1);
        if (name == oldName) {
            renamed += newName;
            changed = true;
        } else {
            renamed += name;
        }
        renamed += kMarker;
        at = close == std::string::npos ? text.size() : close + 1;
    }
    if (!changed)
        return std::nullopt;
    renamed.append(text, std::min(at, text.size()), std::string::npos);
    return renamed;
}

}  // namespace

void CQuillController::RenameQuestionInText(const std::string& oldName, const std::string& newName)
{
    if (oldName == newName)
        return;
    // The text a view mode keeps to show again when it is left (the
    // expanded view's) names the question too.
    if (std::string* kept = TextKeptByViewMode())
        if (std::optional<std::string> renamed = RenamedMarkers(*kept, oldName, newName))
            *kept = std::move(*renamed);
    std::string text;
    GetEditModel()->GetEditText(text);
    std::optional<std::string> renamed = RenamedMarkers(text, oldName, newName);
    if (!renamed)
        return;
    // The replacement keeps the document's own modified flag: it is not a
    // change the user made, and it must not hide one the user made.
    const BOOL modelModified = GetEditModel()->IsModified();
    GetEditModel()->SetEditText(*renamed);
    GetEditModel()->SetModified(modelModified);
}

// A lost connection is told once for every editor; each document then stays
// read-only, its text and modified state as they are, until the connection is
// back. A lock that could not be taken back is told in the editor it concerns.
void CQuillController::OnConnectionChange(objsvc::Store& store, std::uint16_t event, const std::string& oid)
{
    if (event == objsvc::kEventLost)
        quill::ReportText(QUILL_HERE(kSource), quill::LoadString(quill::IDS_SERVER_LOST) + store.Location().Shown());
    for (CQuillController* controller : quill::ControllerRegistry::Controllers())
        controller->OnConnectionChangeHere(event, oid);
}

void CQuillController::OnConnectionChangeHere(std::uint16_t event, const std::string& oid)
{
    CQuillDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    if (event == objsvc::kEventLockNotKept) {
        if (oid == doc->GetObjectOid() || oid == doc->GetSEQBlockOid())
            quill::ReportText(QUILL_HERE(kSource), quill::LoadString(quill::IDS_LOCK_NOT_KEPT) + doc->GetTitle());
        return;
    }
    const bool wasLost = doc->IsServerLost();
    doc->SetServerLost(event == objsvc::kEventLost);
    // The note that keys are refused while the server is away goes with it.
    if (wasLost && event == objsvc::kEventBack)
        ShowStatusText(std::string());
    if (CWnd* window = GetWindow())
        window->Invalidate(FALSE);
}
