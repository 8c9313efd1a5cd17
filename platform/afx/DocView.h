// Documents, views and frames: a document holds the data of one open object, its
// views show it in frames. Commands go from the main frame to the active frame,
// its active view, the view's document, the frame and the application.
#pragma once

#include "platform/afx/AfxRes.h"
#include "platform/afx/HostUi.h"
#include "platform/afx/Menu.h"
#include "platform/afx/Wnd.h"

#include <string>
#include <vector>

class CDocTemplate;
class CDocument;
class CFrameWnd;
class CStatusBar;
class CView;

struct __POSITION;
using POSITION = __POSITION*;

// What a frame needs to create its view for a document.
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override;

    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(const char* lpszPathName);
    virtual BOOL OnSaveDocument(const char* lpszPathName);
    // Destroys every frame of the document, then the document when it is auto-deleted.
    virtual void OnCloseDocument();
    // Asks whether to save a modified document: TRUE to go on, FALSE to cancel.
    virtual BOOL SaveModified();
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame) { return SaveModified(); }
    virtual void DeleteContents() {}
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetTitle(const char* lpszTitle);
    // The frames that show the document's views, in the order of the views.
    std::vector<CFrameWnd*> GetFrames() const;
    // Titles every frame again (a document in several windows numbers them).
    void UpdateFrameTitles();
    const std::string& GetTitle() const { return m_strTitle; }
    // Stores the path and titles the document with its last component.
    virtual void SetPathName(const char* lpszPathName, BOOL bAddToMRU = TRUE);
    const std::string& GetPathName() const { return m_strPathName; }

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& rPosition) const;
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    // Called when a view joins or leaves; an auto-deleted document without views closes.
    virtual void OnChangedViewList();

    BOOL m_bAutoDelete = TRUE;
    CDocTemplate* m_pDocTemplate = nullptr;

protected:
    // The save used by the save prompt; OnSaveDocument with the path.
    virtual BOOL DoFileSave();

    std::string m_strTitle;
    std::string m_strPathName;
    BOOL m_bModified = FALSE;
    std::vector<CView*> m_viewList;
};

struct CPrintInfo {
    BOOL m_bDirect = FALSE;   // print without the print dialog
    BOOL m_bPreview = FALSE;  // show a preview instead of printing
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    std::string m_strPageDesc;
};

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView() = default;
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const;
    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) { Invalidate(); }
    virtual void OnDraw(CDC* pDC) {}
    // Called on the view that loses and the one that gains activation.
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void PostNcDestroy() override;

    // Printing: the standard print, direct print and print preview commands.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {}
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {}
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo) { OnDraw(pDC); }
    // The text a print job carries; the window text unless a view knows better.
    virtual std::string GetPrintText() { return GetWindowText(); }
    BOOL DoPreparePrinting(CPrintInfo* pInfo) { return TRUE; }
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();
    // Prints through the host UI; answers whether the host printed.
    BOOL RunPrintJob(afx::PrintMode mode);
    // Prints a text that is not the view's own (it never enters the view, so
    // the view's text, caret and undo history stay as they are) the way the
    // view prints its own.
    BOOL PrintText(const std::string& text, afx::PrintMode mode = afx::PrintMode::Print);

    int OnCreate(LPCREATESTRUCT lpCreateStruct);

    BOOL m_bAutoDelete = FALSE;  // set for views a document template made: destroyed with the window

    DECLARE_MESSAGE_MAP()

protected:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;

private:
    // A print job of the given text, or of the view's own when there is none.
    BOOL PrintJobOf(afx::PrintMode mode, const std::string* text);
};

class CFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CFrameWnd)
public:
    CFrameWnd() = default;
    ~CFrameWnd() override;

    // Creates the frame titled with the first field of string nIDResource, with the
    // menu nIDResource when there is one, and its view from the context.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = 0, CWnd* pParentWnd = nullptr,
                           CCreateContext* pContext = nullptr);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs) { return TRUE; }
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void PostNcDestroy() override;

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CFrameWnd* GetActiveFrame() { return this; }
    virtual CDocument* GetActiveDocument();
    virtual void ActivateFrame(int nCmdShow = -1);
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);

    CMenu* GetMenu() const override;
    // A menu shown in place of the frame's own (an MDI child's shared menu); null: the own menu.
    void SetSharedMenu(CMenu* pMenu);
    CStatusBar* GetMessageBar() const { return m_pStatusBar; }
    void SetMessageBar(CStatusBar* pBar) { m_pStatusBar = pBar; }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // What the host's menu bar does: run the update rules of a popup as it opens,
    // and run a picked command (dropped when its rule disables it).
    void UpdateMenuPopup(CMenu* pPopup);
    BOOL ExecuteMenuCommand(UINT nID) { return AfxExecuteCommand(this, nID); }
    // What the host does when idle: the update rules of the status bar panes.
    void OnIdleUpdateCmdUI();
    // Closes the frame as its close box does: asks the document, then closes it.
    virtual void OnClose();

    BOOL m_bAutoDelete = FALSE;  // set for frames a document template made
    BOOL m_bAutoMenuEnable = TRUE;

    DECLARE_MESSAGE_MAP()

protected:
    CMenu m_menu;
    CMenu* m_pSharedMenu = nullptr;
    CView* m_pViewActive = nullptr;
    CStatusBar* m_pStatusBar = nullptr;
};

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIFrameWnd)
public:
    ~CMDIFrameWnd() override;
    CFrameWnd* GetActiveFrame() override;
    CMDIChildWnd* MDIGetActive() const { return m_pActiveChild; }
    // Makes the child the active one: its view is activated and its shared menu shown.
    void MDIActivate(CMDIChildWnd* pChild);
    const std::vector<CMDIChildWnd*>& GetMDIChildren() const { return m_children; }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

private:
    friend class CMDIChildWnd;
    void AddMDIChild(CMDIChildWnd* pChild);
    void RemoveMDIChild(CMDIChildWnd* pChild);

    std::vector<CMDIChildWnd*> m_children;
    CMDIChildWnd* m_pActiveChild = nullptr;
};

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIChildWnd)
public:
    ~CMDIChildWnd() override;
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = 0, CWnd* pParentWnd = nullptr,
                   CCreateContext* pContext = nullptr) override;
    CMDIFrameWnd* GetMDIFrame() const { return m_pMDIFrame; }
    void MDIActivate();
    void ActivateFrame(int nCmdShow = -1) override;
    BOOL DestroyWindow() override;
    // The menu the main frame shows while this child is active.
    CMenu* m_pMenuShared = nullptr;

private:
    friend class CMDIFrameWnd;
    CMDIFrameWnd* m_pMDIFrame = nullptr;
};

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(const char* lpszAppName = nullptr);
    ~CWinApp() override;
    void AddDocTemplate(CDocTemplate* pTemplate);
    const std::vector<CDocTemplate*>& GetDocTemplates() const { return m_templates; }
    CWnd* m_pMainWnd = nullptr;
    std::string m_pszAppName;

private:
    std::vector<CDocTemplate*> m_templates;  // owned
};

CWinApp* AfxGetApp();
