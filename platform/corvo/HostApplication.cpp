/*
 * Serves editors as their host: window, user and title requests are answered from what the host
 * program set or from the store and UI services, and opening an object is handed to the opener
 * callback. Announced resources and toolbars are only collected, for the host program to read
 * back. The output window is a member object that shares the host's reference count and passes its
 * calls on to the host UI, converting each BSTR to bytes.
 */
#include "platform/corvo/HostApplication.h"

#include "platform/afx/HostUi.h"
#include "platform/afx/MessageBox.h"
#include "platform/objsvc/Store.h"

namespace corvo {

HostApplication::HostApplication(CMDIFrameWnd* mainFrame) : m_mainFrame(mainFrame) {}

HostApplication::~HostApplication() = default;

HRESULT HostApplication::QueryInterface(REFIID riid, void** ppvObject)
{
    if (ppvObject == nullptr)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IHalvCorvo) {
        *ppvObject = static_cast<IHalvCorvo*>(this);
    } else if (riid == IID_IHalvOutputWindow) {
        *ppvObject = static_cast<IHalvOutputWindow*>(&m_output);
    } else {
        *ppvObject = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG HostApplication::AddRef() { return m_refs.Add(); }
// Lowers the count without deleting at zero, so whoever made the object must keep it until the
// editors have released it.
ULONG HostApplication::Release() { return m_refs.Drop(); }

HRESULT HostApplication::GetOutputWindow(IHalvOutputWindow** ppOutput)
{
    if (ppOutput == nullptr)
        return E_POINTER;
    *ppOutput = &m_output;
    // Counts for the output window too, as its Release drops this same count.
    AddRef();
    return S_OK;
}

HRESULT HostApplication::GetMainFrame(CMDIFrameWnd** ppFrame)
{
    if (ppFrame == nullptr)
        return E_POINTER;
    *ppFrame = m_mainFrame;
    // With no main frame set, the caller gets both a null pointer and E_FAIL.
    return m_mainFrame != nullptr ? S_OK : E_FAIL;
}

HRESULT HostApplication::OpenObject(const char* objectPath, const char* editorName)
{
    if (!m_opener || objectPath == nullptr)
        return E_FAIL;
    // A null editor name reaches the opener as an empty string, because std::string can't be built
    // from null.
    return m_opener(objectPath, editorName != nullptr ? editorName : "");
}

HRESULT HostApplication::CloseObject(const char*) { return E_NOTIMPL; }

HRESULT HostApplication::GetUserName(BSTR* pName)
{
    if (pName == nullptr)
        return E_POINTER;
    *pName = SysAllocStringFromBytes(objsvc::StoreUser());
    return S_OK;
}

HRESULT HostApplication::ShowHelp(UINT) { return E_NOTIMPL; }

HRESULT HostApplication::GetApplicationTitle(BSTR* pTitle)
{
    if (pTitle == nullptr)
        return E_POINTER;
    *pTitle = SysAllocStringFromBytes(afx::ApplicationTitle());
    return S_OK;
}

HRESULT HostApplication::AnnounceResources(UINT resourceId)
{
    m_resources.push_back(resourceId);
    return S_OK;
}

HRESULT HostApplication::DefineToolbar(const HalvToolbar& toolbar)
{
    // Stores a copy, so the caller's toolbar may go after the call; defining the same one twice
    // leaves two entries.
    m_toolbars.push_back(toolbar);
    return S_OK;
}

HRESULT HostApplication::OutputWindow::QueryInterface(REFIID riid, void** ppvObject)
{
    if (riid == IID_IHalvOutputWindow) {
        *ppvObject = static_cast<IHalvOutputWindow*>(this);
        AddRef();
        return S_OK;
    }
    // Other interfaces, IUnknown among them, are the host's to answer, so both objects give the
    // same IUnknown pointer, as COM identity requires.
    return m_owner.QueryInterface(riid, ppvObject);
}

HRESULT HostApplication::OutputWindow::AddTab(BSTR tabName, long)
{
    afx::AfxGetHostUi().AddOutputTab(BstrToBytes(tabName));
    return S_OK;
}

HRESULT HostApplication::OutputWindow::ClearTab(BSTR tabName)
{
    afx::AfxGetHostUi().ClearOutputTab(BstrToBytes(tabName));
    return S_OK;
}

HRESULT HostApplication::OutputWindow::SelectTab(BSTR tabName)
{
    afx::AfxGetHostUi().SelectOutputTab(BstrToBytes(tabName));
    return S_OK;
}

HRESULT HostApplication::OutputWindow::AddMessage(BSTR tabName, BSTR text, long number, BSTR target, BSTR editorName,
                                                  BSTR extra)
{
    afx::AfxGetHostUi().AddOutputLine({BstrToBytes(tabName), BstrToBytes(text), static_cast<int>(number),
                                       BstrToBytes(target), BstrToBytes(editorName), BstrToBytes(extra)});
    return S_OK;
}

}  // namespace corvo
