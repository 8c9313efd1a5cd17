// CWnd: a window of the component. There is no windowing system underneath: a
// window keeps its own state (text, enabled, visible, rectangle), its parent and
// children, and receives the messages the host delivers through its message map.
#pragma once

#include "platform/afx/CmdTarget.h"
#include "platform/afx/WindowState.h"

#include <memory>
#include <string>
#include <vector>

class CDC;
class CFont;
class CMenu;

// Scroll bars of a window.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
// Scroll requests (the low word of WM_HSCROLL and WM_VSCROLL).
constexpr UINT SB_LINEUP = 0;
constexpr UINT SB_LINEDOWN = 1;
constexpr UINT SB_PAGEUP = 2;
constexpr UINT SB_PAGEDOWN = 3;
constexpr UINT SB_THUMBPOSITION = 4;
constexpr UINT SB_THUMBTRACK = 5;

// The range (nMin..nMax), the page and the position of a scroll bar.
struct SCROLLINFO {
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
};

class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;

    // Creates the window: records its state, joins the parent and sends WM_CREATE.
    // Fails (and leaves the window uncreated) when OnCreate answers -1.
    virtual BOOL Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                        const CRect& rect, CWnd* pParentWnd, UINT nID, void* pContext = nullptr);
    virtual BOOL DestroyWindow();
    virtual void PostNcDestroy() {}
    BOOL IsCreated() const { return m_hWnd != nullptr; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    // Family.
    CWnd* GetParent() const { return m_pParent; }
    CWnd* SetParent(CWnd* pWndNewParent);
    CWnd* GetOwner() const { return m_pOwner != nullptr ? m_pOwner : m_pParent; }
    void SetOwner(CWnd* pOwner) { m_pOwner = pOwner; }
    CWnd* GetTopLevelParent() const;
    CWnd* GetDescendantWindow(UINT nID) const;
    virtual CWnd* GetDlgItem(int nID) const;
    const std::vector<CWnd*>& GetChildren() const { return m_children; }
    UINT GetDlgCtrlID() const { return m_state->id; }
    void SetDlgCtrlID(UINT nID) { m_state->id = nID; }

    // Focus and activation.
    CWnd* SetFocus();
    static CWnd* GetFocus();
    BOOL SetForegroundWindow();
    static CWnd* GetForegroundWindow();
    CWnd* SetActiveWindow();

    // Visible state.
    void GetWindowText(std::string& text) const { text = m_state->text; }
    std::string GetWindowText() const { return m_state->text; }
    int GetWindowTextLength() const { return static_cast<int>(m_state->text.size()); }
    virtual void SetWindowText(const char* lpszString);
    void SetWindowText(const std::string& text) { SetWindowText(text.c_str()); }
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const { return m_state->enabled; }
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const { return m_state->visible; }
    DWORD GetStyle() const { return m_state->style; }
    void ModifyStyle(DWORD remove, DWORD add) { m_state->style = (m_state->style & ~remove) | add; }

    // Geometry. The window rectangle is in its parent's client coordinates.
    void MoveWindow(const CRect& rect, BOOL bRepaint = TRUE);
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;

    // Painting. The host repaints invalidated windows; the count lets tests see it.
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void UpdateWindow() {}
    int GetInvalidateCount() const { return m_invalidateCount; }
    // The part of the window invalidated last (the whole client area for Invalidate).
    CRect GetLastInvalidRect() const { return m_lastInvalid; }

    // Scroll bars: the host shows them and sends WM_HSCROLL or WM_VSCROLL when
    // the user moves one.
    void SetScrollInfo(int nBar, const SCROLLINFO& info);
    SCROLLINFO GetScrollInfo(int nBar) const { return m_scroll[nBar == SB_VERT ? 1 : 0]; }
    // A drawing surface for measuring and drawing into this window; the caller owns it.
    std::unique_ptr<CDC> GetDC();
    CFont* GetFont() const { return m_pFont; }
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE) { m_pFont = pFont; }

    // A message box owned by this window; a null caption is "Error".
    int MessageBox(const char* lpszText, const char* lpszCaption = nullptr, UINT nType = 0);

    // The main frame's menu for a frame; null for other windows.
    virtual CMenu* GetMenu() const { return nullptr; }
    void DrawMenuBar();

    // Messages.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Offers pMsg to PreTranslateMessage of pWnd and each of its parents up to
    // (not including) pStop; answers whether one of them consumed it.
    static BOOL WalkPreTranslateTree(CWnd* pStop, MSG* pMsg);

    // Default handlers of window messages; derived classes call them as their base's.
    int OnCreate(LPCREATESTRUCT) { return 0; }
    void OnDestroy() {}
    void OnSetFocus(CWnd*) {}
    void OnKillFocus(CWnd*) {}
    void OnActivate(UINT, CWnd*, BOOL) {}
    BOOL OnNcActivate(BOOL) { return TRUE; }
    void OnKeyDown(UINT, UINT, UINT) {}
    void OnKeyUp(UINT, UINT, UINT) {}
    void OnChar(UINT, UINT, UINT) {}
    void OnMouseMove(UINT, CPoint) {}
    void OnLButtonDown(UINT, CPoint) {}
    void OnLButtonUp(UINT, CPoint) {}
    void OnLButtonDblClk(UINT, CPoint) {}
    void OnRButtonDown(UINT, CPoint) {}
    void OnRButtonUp(UINT, CPoint);
    void OnContextMenu(CWnd*, CPoint) {}

    // Shares the state of dialog control nID of pParent: from then on this object
    // is that control (what DDX_Control does).
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);

    afx::WindowState& State() { return *m_state; }
    const afx::WindowState& State() const { return *m_state; }

    HWND m_hWnd = nullptr;  // this window once created, null before and after

protected:
    void AttachState(std::shared_ptr<afx::WindowState> state) { m_state = std::move(state); }
    void AddChild(CWnd* child) { m_children.push_back(child); }
    void RemoveChild(CWnd* child);
    virtual CWnd* FindSubclassed(UINT) const { return nullptr; }

private:
    void Detach();

    std::shared_ptr<afx::WindowState> m_state;
    CWnd* m_pParent = nullptr;
    CWnd* m_pOwner = nullptr;
    std::vector<CWnd*> m_children;  // not owned; a child leaves when it is destroyed
    CFont* m_pFont = nullptr;
    int m_invalidateCount = 0;
    CRect m_lastInvalid;
    SCROLLINFO m_scroll[2];  // horizontal, vertical
};

// Delivers one input message as the host's message loop does: the pre-translation
// chain first, then the window itself. Answers the window's result (0 when consumed).
LRESULT AfxDeliverMessage(MSG& msg);

// Delivers one keystroke as a keyboard and the message loop do: the key-down
// message (a consumed one ends the keystroke), then the typed character when ch is
// not 0, then the key-up message.
void AfxDeliverKeystroke(HWND wnd, UINT virtualKey, unsigned char ch);

namespace afx {
// The virtual key that types ch on a keyboard; never one of the arrow or editing keys.
UINT VirtualKeyOfChar(unsigned char ch);
}

CWnd* AfxGetMainWnd();
void AfxSetMainWnd(CWnd* pWnd);
