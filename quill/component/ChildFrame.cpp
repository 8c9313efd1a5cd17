/*
 * Connects a child frame to the component's shared state. Creation and toolbar calls run under a
 * CSetResourceHandle for the component's resource module, while queries for the application,
 * output window and resource id are passed to the current editor. That editor may be absent, so
 * each of these queries has an answer for null. The version is read from the library file itself.
 */
#include "quill/component/ChildFrame.h"

#include "platform/afx/Environment.h"
#include "platform/hostsvc/ExecImageVersion.h"
#include "quill/component/ComponentIds.h"
#include "quill/component/ComponentState.h"
#include "quill/component/MyHalvEditor.h"
#include "quill/component/SetResourceHandle.h"

using quill::component::ProcessState;

IMPLEMENT_DYNCREATE(CChildFrame, CCorvoChildFrame)

BEGIN_MESSAGE_MAP(CChildFrame, CCorvoChildFrame)
    ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

// The longest module file name the version lookup takes.
constexpr DWORD kMaxModulePath = 261;

}  // namespace

// Members are initialised in the order the class declares them, so m_toolbarButtons must stay
// declared before m_toolbarButtonCount, which takes its size, here 2.
CChildFrame::CChildFrame()
    : m_toolbarName(quill::component::kEditorName),
      m_toolbarButtons{quill::ID_TOOLS_COMPILE, ID_APP_ABOUT},
      m_toolbarButtonCount(static_cast<int>(m_toolbarButtons.size()))
{
}

BOOL CChildFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // The guard is a named local so that it lives until the base class call has returned. An
    // unnamed temporary would end before that call.
    CSetResourceHandle guard(ProcessState().resourceModule);
    return CCorvoChildFrame::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

int CChildFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    CSetResourceHandle guard(ProcessState().resourceModule);
    // Any result of the base class other than -1 is turned into 0, so callers see just these two
    // values.
    return CCorvoChildFrame::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

void CChildFrame::AnnounceResources(IHalvCorvo* pCorvo)
{
    CSetResourceHandle guard(ProcessState().resourceModule);
    if (pCorvo != nullptr)
        pCorvo->AnnounceResources(GetResourceID());
}

void CChildFrame::CreateToolbars(IHalvCorvo* pCorvo)
{
    CSetResourceHandle guard(ProcessState().resourceModule);
    DefineToolbar(pCorvo, kToolbarControlId, 0, GetResourceID(), m_toolbarName, m_toolbarButtons.data(),
                  m_toolbarButtonCount);
}

void CChildFrame::GetToolbarInfo(std::vector<std::string>& names, std::vector<std::vector<UINT>>& buttonLists,
                                 std::vector<int>& counts)
{
    CSetResourceHandle guard(ProcessState().resourceModule);
    // One entry is appended to each list, so lists of equal length on entry stay matched by index.
    names.push_back(GetEditorDescription());
    buttonLists.push_back(m_toolbarButtons);
    counts.push_back(m_toolbarButtonCount);
}

HINSTANCE CChildFrame::GetResourceHandle() { return ProcessState().resourceModule; }

IHalvCorvo* CChildFrame::GetCorvoApplication()
{
    // The editor is looked up on each call instead of being stored in the frame, since the shared
    // pointer changes as editors come and go. Callers must expect null.
    CMyHalvEditor* editor = ProcessState().currentEditor;
    return editor != nullptr ? editor->GetCorvoApplication() : nullptr;
}

IHalvOutputWindow* CChildFrame::GetOutputWindow(const char* name)
{
    CMyHalvEditor* editor = ProcessState().currentEditor;
    return editor != nullptr ? editor->GetOutputWindow(name) : nullptr;
}

void CChildFrame::ReleaseOutputWindow()
{
    if (CMyHalvEditor* editor = ProcessState().currentEditor)
        editor->ReleaseOutputWindow();
}

UINT CChildFrame::GetResourceID()
{
    CMyHalvEditor* editor = ProcessState().currentEditor;
    // Without an editor the document template's id is used, so toolbar and resource calls still
    // have an id to work with.
    return editor != nullptr ? editor->GetResourceID() : quill::component::kDocTemplateResourceId;
}

CHalvEditor* CChildFrame::GetHalvEditor() { return ProcessState().currentEditor; }

std::string CChildFrame::GetEditorDescription() { return ProcessState().editorDescription; }

std::string CChildFrame::GetEditorVersion()
{
    char fileName[kMaxModulePath] = {};
    // Zero means that the file name could not be read, which gives an empty version.
    if (GetModuleFileNameA(ProcessState().extensionModule.hModule, fileName, kMaxModulePath) == 0)
        return {};
    std::vector<std::string> parts =
        CExecImageVersion::ParseVersionString(CExecImageVersion(fileName).GetFileVersion());
    // Only the first parsed part is returned; the check keeps front() from being called on an
    // empty list.
    return parts.empty() ? std::string() : parts.front();
}
