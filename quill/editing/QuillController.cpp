/*
 * Ties each code controller to the process-wide registry and the notification manager, and finds
 * the view, document and object it works on. Construction registers the controller and destruction
 * takes it out again; the first and last ones also set up and drop the shared subscriptions. The
 * lookups start from the viewport, so what they find depends on the controller being attached.
 */
#include "quill/editing/QuillController.h"

#include "platform/afx/Clipboard.h"
#include "platform/objsvc/NotificationMgr.h"
#include "platform/objsvc/Store.h"
#include "quill/links/LinkClipboardEditing.h"
#include "quill/links/LinkReader.h"
#include "quill/document/QuillDoc.h"
#include "quill/editing/ControllerRegistry.h"
#include "quill/editing/QuillModel.h"
#include "quill/editing/QuillView.h"

namespace {

// Notification categories the controllers hear, and the events of each
// (created, modified and deleted).
constexpr std::uint16_t kObjectCategory = 1;
constexpr std::uint16_t kCodeCategory = 2;
constexpr std::uint16_t kEveryEvent = 7;
constexpr std::uint16_t kEveryConnectionEvent = objsvc::kEventLost | objsvc::kEventBack | objsvc::kEventLockNotKept;

} // namespace

// The first live controller of the process subscribes to outside changes;
// the last one to go unsubscribes. Every kind reads link payloads from the
// clipboard in preference to plain text, so the link format is registered
// here for all of them.
CQuillController::CQuillController()
    : m_linkClipboardFormat(RegisterClipboardFormat(quill::links::kLinkClipboardFormatName))
{
    const bool first = quill::ControllerRegistry::Add(this);
    if (m_notificationWanted == 0 || m_registered != 0)
        return;
    // One subscription per category serves all controllers, because the static callback itself
    // passes a change on to every registered one.
    if (first) {
        GetNotificationManager()->Subscribe(&CQuillController::NotificationCallback, kObjectCategory, kEveryEvent);
        GetNotificationManager()->Subscribe(&CQuillController::NotificationCallback, kCodeCategory, kEveryEvent);
        GetNotificationManager()->Subscribe(&CQuillController::NotificationCallback, objsvc::kCategoryConnection,
                                            kEveryConnectionEvent);
    }
    m_registered = 1;
}

CQuillController::~CQuillController()
{
    if (m_registered == 0)
        return;
    // With A and B open, closing A leaves the subscriptions in place for B; closing B empties the
    // registry and drops them.
    if (quill::ControllerRegistry::Remove(this)) {
        GetNotificationManager()->Unsubscribe(&CQuillController::NotificationCallback, objsvc::kCategoryConnection);
        GetNotificationManager()->Unsubscribe(&CQuillController::NotificationCallback, kCodeCategory);
        GetNotificationManager()->Unsubscribe(&CQuillController::NotificationCallback, kObjectCategory);
    }
    m_registered = 0;
}

CQuillView* CQuillController::GetView() const
{
    // Gives null both without a viewport and when the viewport is not a code view, so callers must
    // test the result.
    return dynamic_cast<CQuillView*>(GetViewport());
}

CQuillDoc* CQuillController::GetDocument() const
{
    if (CQuillView* view = GetView()) {
        if (CQuillDoc* doc = view->GetQuillDocument())
            return doc;
    }
    // Without a view, or with a view that has no document, the model can still lead to the
    // document.
    auto* model = dynamic_cast<CQuillModel*>(GetEditModel());
    return model != nullptr ? model->GetDocument() : nullptr;
}

COidHandle<CpoPObject> CQuillController::GetObjectHandle() const
{
    if (CQuillView* view = GetView())
        return view->GetObjectHandle();
    return {};
}

bool CQuillController::IsDocumentReadOnly() const
{
    CQuillDoc* doc = GetDocument();
    // With no document the answer is false, so false alone does not prove that there is something
    // to edit.
    return doc != nullptr && doc->IsReadOnly();
}

bool CQuillController::HasRaisedQuestions(const std::string& oid)
{
    return quill::links::HasRaisedQuestions(oid);
}

int CQuillController::CutThroughSeparator(std::string& text, const std::string& separator)
{
    const auto position = text.find(separator);
    if (position == std::string::npos)
        return -1;
    // Only one character goes besides the text before it: "12;abc" cut at ";" returns 2 and leaves
    // "abc", while a longer separator would leave its remaining characters in front.
    text.erase(0, position + 1);
    return static_cast<int>(position);
}
