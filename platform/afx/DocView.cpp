#include "platform/afx/DocView.h"

#include "platform/afx/CmdUI.h"
#include "platform/afx/DocTemplate.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/RecordingSurface.h"
#include "platform/afx/Resources.h"
#include "platform/afx/StatusBar.h"

#include <algorithm>

namespace {
// Set by the CWinApp constructor, so AfxGetApp answers the application made last; null before the
// first one and after that one is destroyed.
CWinApp* theApp = nullptr;

// Without a separator find answers npos, and substr then returns the whole text.
std::string FirstField(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}
}  // namespace

// ---- CDocument ----

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::~CDocument()
{
    // Views that outlive the document must not reach back into it; with a null pointer ~CView
    // skips RemoveView.
    for (CView* view : m_viewList)
        view->m_pDocument = nullptr;
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
}

BOOL CDocument::OnNewDocument()
{
    // The flag is cleared after DeleteContents, so an override that marks the document modified
    // while emptying it leaves no trace.
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const char*)
{
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const char*)
{
    SetModifiedFlag(FALSE);
    return TRUE;
}

std::vector<CFrameWnd*> CDocument::GetFrames() const
{
    std::vector<CFrameWnd*> frames;
    for (CView* view : m_viewList) {
        CFrameWnd* frame = view->GetParentFrame();
        if (frame != nullptr && std::find(frames.begin(), frames.end(), frame) == frames.end())
            frames.push_back(frame);
    }
    return frames;
}

void CDocument::UpdateFrameTitles()
{
    for (CFrameWnd* frame : GetFrames())
        frame->OnUpdateFrameTitle(TRUE);
}

void CDocument::OnCloseDocument()
{
    // Views leave while their frames go; the document must outlive that.
    BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    const std::vector<CFrameWnd*> frames = GetFrames();
    for (CFrameWnd* frame : frames)
        frame->DestroyWindow();
    m_bAutoDelete = autoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

// TRUE means closing may go on. Yes answers the result of the save, so a failed save answers FALSE
// like Cancel; No answers TRUE and leaves the modified flag set.
BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    std::string prompt;
    AfxFormatString1(prompt, AFX_IDP_ASK_TO_SAVE, m_strTitle.empty() ? "Untitled" : m_strTitle.c_str());
    switch (AfxMessageBox(prompt.c_str(), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL: return FALSE;
    case IDYES: return DoFileSave();
    default: return TRUE;
    }
}

BOOL CDocument::DoFileSave() { return OnSaveDocument(m_strPathName.c_str()); }

void CDocument::SetTitle(const char* lpszTitle)
{
    m_strTitle = lpszTitle != nullptr ? lpszTitle : "";
    UpdateFrameTitles();
}

void CDocument::SetPathName(const char* lpszPathName, BOOL)
{
    m_strPathName = lpszPathName != nullptr ? lpszPathName : "";
    // The title is the part after the last separator of either kind: for "dir/a.txt" cut is 3 and
    // the title starts at 4, "a.txt". A path without a separator is its own title.
    size_t cut = m_strPathName.find_last_of("\\/");
    std::string title = cut == std::string::npos ? m_strPathName : m_strPathName.substr(cut + 1);
    SetTitle(title.c_str());
}

void CDocument::AddView(CView* pView)
{
    m_viewList.push_back(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

// Does nothing for a view that is not in the list. OnChangedViewList comes last because it may
// delete the document, after which the caller must not use it.
void CDocument::RemoveView(CView* pView)
{
    auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
    if (it == m_viewList.end())
        return;
    m_viewList.erase(it);
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    if (m_viewList.empty() && m_bAutoDelete)
        OnCloseDocument();
}

// Positions are one-based indexes; null ends the walk.
POSITION CDocument::GetFirstViewPosition() const
{
    return m_viewList.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t{1});
}

// With two views, position 1 answers the first view and moves on to 2; position 2 answers the
// second and becomes null. A position left beyond the end of a shortened list answers null and
// ends the walk.
CView* CDocument::GetNextView(POSITION& rPosition) const
{
    auto index = reinterpret_cast<std::uintptr_t>(rPosition);
    if (index == 0 || index > m_viewList.size()) {
        rPosition = nullptr;
        return nullptr;
    }
    CView* view = m_viewList[index - 1];
    rPosition = index < m_viewList.size() ? reinterpret_cast<POSITION>(index + 1) : nullptr;
    return view;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // Walks a copy, so an OnUpdate that adds or removes a view does not upset the loop. The sender
    // is skipped; a null sender updates every view.
    for (CView* view : std::vector<CView*>(m_viewList)) {
        if (view != pSender)
            view->OnUpdate(pSender, lHint, pHint);
    }
}

// ---- CView ----

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CView::~CView()
{
    // FALSE keeps the frame from calling OnActivateView on a view that is already being destroyed.
    if (CFrameWnd* frame = GetParentFrame(); frame != nullptr && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr, FALSE);
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
}

int CView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The cast is unchecked: whoever creates a view must pass a CCreateContext or null as the
    // creation parameter.
    auto* context = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
    if (context != nullptr && context->m_pCurrentDoc != nullptr)
        context->m_pCurrentDoc->AddView(this);
    return 0;
}

// With m_bAutoDelete set the view must have been made with new, and nothing may use it after this
// call.
void CView::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

CFrameWnd* CView::GetParentFrame() const
{
    // Starts at the parent and climbs past windows that are not frames; a view with no frame above
    // it answers null.
    for (CWnd* wnd = GetParent(); wnd != nullptr; wnd = wnd->GetParent()) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(wnd))
            return frame;
    }
    return nullptr;
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*)
{
    // The old view gets this call with FALSE and the new one with TRUE; only the new one takes the
    // focus.
    if (bActivate && pActivateView == this)
        SetFocus();
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The document is asked only when neither the view nor its base class handled the command, so
    // a view can override a document's handler.
    return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CView::RunPrintJob(afx::PrintMode mode) { return PrintJobOf(mode, nullptr); }

BOOL CView::PrintText(const std::string& text, afx::PrintMode mode) { return PrintJobOf(mode, &text); }

BOOL CView::PrintJobOf(afx::PrintMode mode, const std::string* text)
{
    CPrintInfo info;
    info.m_bDirect = mode == afx::PrintMode::Direct;
    info.m_bPreview = mode == afx::PrintMode::Preview;
    if (!OnPreparePrinting(&info))
        return FALSE;
    afx::RecordingSurface dc;
    dc.SetPrinting(TRUE);
    OnBeginPrinting(&dc, &info);
    afx::PrintJob job{mode, m_pDocument != nullptr ? m_pDocument->GetTitle() : GetWindowText(),
                     text != nullptr ? *text : GetPrintText()};
    bool printed = afx::AfxGetHostUi().Print(job);
    OnEndPrinting(&dc, &info);
    return printed;
}

void CView::OnFilePrint() { RunPrintJob(afx::PrintMode::Print); }
void CView::OnFilePrintDirect() { RunPrintJob(afx::PrintMode::Direct); }
void CView::OnFilePrintPreview() { RunPrintJob(afx::PrintMode::Preview); }

// ---- CFrameWnd ----

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CFrameWnd::~CFrameWnd()
{
    if (AfxGetMainWnd() == this)
        AfxSetMainWnd(nullptr);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    CREATESTRUCT cs{pParentWnd, nIDResource, dwDefaultStyle, CRect(0, 0, 640, 480), nullptr, pContext};
    if (!PreCreateWindow(cs))
        return FALSE;
    m_menu.LoadMenu(nIDResource);
    std::string title = FirstField(AfxLoadString(nIDResource));
    // Of what PreCreateWindow may change in cs, only the style and the rectangle are carried on.
    // The context travels as the creation parameter to OnCreate, which makes the view.
    return Create(nullptr, title.c_str(), cs.style, cs.rect, pParentWnd, nIDResource, pContext);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    auto* context = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
    // Answering -1 refuses the creation, so a view that cannot be made fails the whole frame.
    return OnCreateClient(lpCreateStruct, context) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // A frame without a view class is valid and simply starts with no view.
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr)
        return TRUE;
    return CreateView(pContext) != nullptr;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    auto* view = dynamic_cast<CView*>(pContext->m_pNewViewClass->CreateObject());
    if (view == nullptr)
        return nullptr;
    CRect client;
    GetClientRect(&client);
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, this, nID, pContext)) {
        delete view;
        return nullptr;
    }
    // Set only after Create succeeded; before that the failure path above deletes the view.
    view->m_bAutoDelete = TRUE;
    // A view whose creation handler did not join the document joins it here.
    if (pContext->m_pCurrentDoc != nullptr && view->GetDocument() == nullptr)
        pContext->m_pCurrentDoc->AddView(view);
    pContext->m_pLastView = view;
    return view;
}

void CFrameWnd::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* old = m_pViewActive;
    if (old == pViewNew)
        return;
    // Stored before the calls below, so a handler that asks for the active view already gets the
    // new one. Without bNotify neither view is told.
    m_pViewActive = pViewNew;
    if (!bNotify)
        return;
    if (old != nullptr)
        old->OnActivateView(FALSE, pViewNew, old);
    if (pViewNew != nullptr)
        pViewNew->OnActivateView(TRUE, pViewNew, old);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    // GetActiveFrame may answer another frame: an MDI main frame answers its active child, so this
    // finds the document the user works on.
    CFrameWnd* frame = GetActiveFrame();
    CView* view = frame != nullptr ? frame->GetActiveView() : nullptr;
    return view != nullptr ? view->GetDocument() : nullptr;
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
    SetForegroundWindow();
    // The view is told even if it was already the active one, since SetActiveView would skip an
    // unchanged view.
    if (m_pViewActive != nullptr)
        m_pViewActive->OnActivateView(TRUE, m_pViewActive, nullptr);
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    CView* first = nullptr;
    // A copy of the child list, since OnInitialUpdate may create or destroy child windows.
    for (CWnd* child : std::vector<CWnd*>(GetChildren())) {
        auto* view = dynamic_cast<CView*>(child);
        if (view == nullptr)
            continue;
        view->OnInitialUpdate();
        if (first == nullptr)
            first = view;
    }
    // Chosen without notice because ActivateFrame below tells the view. It must be set by then:
    // both the plain and the MDI way of activating look up the frame's active view. With
    // bMakeVisible FALSE no view is told.
    if (first != nullptr && m_pViewActive == nullptr)
        SetActiveView(first, FALSE);
    OnUpdateFrameTitle(TRUE);
    if (bMakeVisible)
        ActivateFrame();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL)
{
    CView* view = m_pViewActive;
    if (view == nullptr) {
        for (CWnd* child : GetChildren()) {
            if ((view = dynamic_cast<CView*>(child)) != nullptr)
                break;
        }
    }
    CDocument* doc = view != nullptr ? view->GetDocument() : nullptr;
    if (doc == nullptr)
        return;
    // A document in several windows numbers them: "Title:1", "Title:2".
    const std::vector<CFrameWnd*> frames = doc->GetFrames();
    const auto at = std::find(frames.begin(), frames.end(), this);
    if (frames.size() < 2 || at == frames.end()) {
        SetWindowText(doc->GetTitle());
        return;
    }
    SetWindowText(doc->GetTitle() + ":" + std::to_string(at - frames.begin() + 1));
}

CMenu* CFrameWnd::GetMenu() const
{
    // The shared menu replaces the frame's own until SetSharedMenu gets null; a frame with neither
    // answers null.
    if (m_pSharedMenu != nullptr)
        return m_pSharedMenu;
    return m_menu.GetSafeHmenu() != nullptr ? const_cast<CMenu*>(&m_menu) : nullptr;
}

void CFrameWnd::SetSharedMenu(CMenu* pMenu)
{
    m_pSharedMenu = pMenu;
    DrawMenuBar();
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The first handler to answer TRUE ends the route: the active view and its document, then this
    // frame, then the application.
    if (m_pViewActive != nullptr && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// The popup may change while its first items are updated (a view extends its
// menus then), so the count is read again at every step.
void CFrameWnd::UpdateMenuPopup(CMenu* pPopup)
{
    for (int i = 0; i < pPopup->GetMenuItemCount(); ++i) {
        UINT id = pPopup->GetMenuItemID(i);
        // Separators have id 0 and items that open a submenu answer -1, here 0xFFFFFFFF; neither
        // is a command to update.
        if (id == 0 || id == 0xFFFFFFFF)
            continue;
        CCmdUI state(id);
        state.m_pMenu = pPopup;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nIndexMax = static_cast<UINT>(pPopup->GetMenuItemCount());
        state.DoUpdate(this, m_bAutoMenuEnable);
    }
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
    if (m_pStatusBar != nullptr)
        m_pStatusBar->OnUpdateCmdUI(this, TRUE);
}

void CFrameWnd::OnClose()
{
    CDocument* doc = GetActiveDocument();
    if (doc == nullptr) {
        DestroyWindow();
        return;
    }
    // One of several windows of a document closes alone, asking nothing.
    if (doc->GetFrames().size() > 1) {
        DestroyWindow();
        doc->UpdateFrameTitles();
        return;
    }
    if (doc->CanCloseFrame(this))
        doc->OnCloseDocument();
}

// ---- CMDIFrameWnd, CMDIChildWnd ----

IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNAMIC(CMDIChildWnd, CFrameWnd)

// Children that outlive the main frame must not reach back into it.
CMDIFrameWnd::~CMDIFrameWnd()
{
    for (CMDIChildWnd* child : m_children)
        child->m_pMDIFrame = nullptr;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    return m_pActiveChild != nullptr ? static_cast<CFrameWnd*>(m_pActiveChild) : this;
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* pChild)
{
    CMDIChildWnd* old = m_pActiveChild;
    if (old == pChild)
        return;
    // The new child is stored first, so handlers called below see it as active. The old view is
    // told, then the menu is swapped, then the new view is told. A null child brings back the main
    // frame's own menu.
    m_pActiveChild = pChild;
    CView* oldView = old != nullptr ? old->GetActiveView() : nullptr;
    CView* newView = pChild != nullptr ? pChild->GetActiveView() : nullptr;
    if (oldView != nullptr)
        oldView->OnActivateView(FALSE, newView, oldView);
    SetSharedMenu(pChild != nullptr ? pChild->m_pMenuShared : nullptr);
    if (newView != nullptr)
        newView->OnActivateView(TRUE, newView, oldView);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The child's route ends at the application, so with an active child an application handler is
    // reached before this frame's own handlers.
    if (m_pActiveChild != nullptr && m_pActiveChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMDIFrameWnd::AddMDIChild(CMDIChildWnd* pChild) { m_children.push_back(pChild); }

void CMDIFrameWnd::RemoveMDIChild(CMDIChildWnd* pChild)
{
    std::erase(m_children, pChild);
    if (m_pActiveChild != pChild)
        return;
    // Cleared before the next child is activated, so MDIActivate sees no old child and does not
    // call the view of the one leaving. With A, B and C added in that order and C active, removing
    // C activates B; removing A changes only the list.
    m_pActiveChild = nullptr;
    SetSharedMenu(nullptr);
    if (!m_children.empty())
        MDIActivate(m_children.back());
}

CMDIChildWnd::~CMDIChildWnd()
{
    if (m_pMDIFrame != nullptr)
        m_pMDIFrame->RemoveMDIChild(this);
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // Document templates pass no parent, so their child frames land in the main window.
    if (pParentWnd == nullptr)
        pParentWnd = AfxGetMainWnd();
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle | WS_CHILD, pParentWnd, pContext))
        return FALSE;
    // Null when the parent is not an MDI frame; the child then activates as a window of its own.
    // It joins the list only after its creation succeeded.
    m_pMDIFrame = dynamic_cast<CMDIFrameWnd*>(pParentWnd);
    if (m_pMDIFrame != nullptr)
        m_pMDIFrame->AddMDIChild(this);
    if (pContext != nullptr && pContext->m_pNewDocTemplate != nullptr)
        m_pMenuShared = pContext->m_pNewDocTemplate->GetSharedMenu();
    return TRUE;
}

void CMDIChildWnd::MDIActivate()
{
    if (m_pMDIFrame != nullptr)
        m_pMDIFrame->MDIActivate(this);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
    if (m_pMDIFrame == nullptr) {
        SetForegroundWindow();
        return;
    }
    m_pMDIFrame->MDIActivate(this);
}

BOOL CMDIChildWnd::DestroyWindow()
{
    if (m_pMDIFrame != nullptr) {
        // Leaving the list before the window goes lets the next child become active while this one
        // is still whole. The null pointer then keeps the destructor from removing it a second
        // time.
        m_pMDIFrame->RemoveMDIChild(this);
        m_pMDIFrame = nullptr;
    }
    return CFrameWnd::DestroyWindow();
}

// ---- CWinApp ----

CWinApp::CWinApp(const char* lpszAppName) : m_pszAppName(lpszAppName != nullptr ? lpszAppName : "")
{
    theApp = this;
}

CWinApp::~CWinApp()
{
    // The application owns its templates. Each one's destructor clears the link in its remaining
    // documents, so those can still be deleted later.
    for (CDocTemplate* t : m_templates)
        delete t;
    // Another application object may have registered itself since; its entry stays.
    if (theApp == this)
        theApp = nullptr;
}

// Takes ownership: the template must be made with new and added once, since the destructor deletes
// every entry.
void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) { m_templates.push_back(pTemplate); }

CWinApp* AfxGetApp() { return theApp; }
