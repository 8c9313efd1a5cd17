/*
 * Decides whether a document may be edited and keeps one reference to the host's output window,
 * fetched on first request and dropped by the destructor at the latest.
 */
#include "platform/corvo/CorvoDoc.h"

#include "platform/corvo/HalvEditor.h"
#include "platform/objsvc/Objects.h"
#include "platform/objsvc/Rights.h"
#include "platform/objsvc/SecMgr.h"

IMPLEMENT_DYNAMIC(CCorvoDoc, CDocument)

CCorvoDoc::~CCorvoDoc() { ReleaseOutputWindow(); }

void CCorvoDoc::SetReadOnly(const COidHandleBase& object)
{
    CSecMgr* security = CSecMgr::GetInstance();
    if (object.IsNull()) {
        m_readOnly = !security->HasRight(objsvc::kRightWrite);
        return;
    }
    COidHandle<CpoPObject> handle(object);
    // A read-only object settles the answer without the access check; otherwise any result but
    // S_OK makes the document read-only.
    m_readOnly = handle->IsReadOnly() || security->ValidateAccess(objsvc::kRightWrite, object, 0) != S_OK;
}

IHalvOutputWindow* CCorvoDoc::GetOutputWindow()
{
    if (m_output != nullptr)
        return m_output;
    IHalvCorvo* app = corvo::GetCorvoApplication();
    // After a failure the member stays null, so the next call asks the host again.
    if (app == nullptr || FAILED(app->GetOutputWindow(&m_output)))
        m_output = nullptr;
    return m_output;
}

void CCorvoDoc::ReleaseOutputWindow()
{
    if (m_output != nullptr)
        m_output->Release();
    m_output = nullptr;
}
