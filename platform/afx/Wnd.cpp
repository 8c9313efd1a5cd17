/*
 * Implements windows as plain objects in a parent and child tree, with the host UI told of changes
 * it has to show. A created window's handle is the object's own address, and a null m_hWnd means
 * not created or already destroyed. Input enters through AfxDeliverMessage or AfxDeliverKeystroke,
 * is offered to PreTranslateMessage up the parent chain, and then runs synchronously through
 * SendMessage, WindowProc and OnWndMsg, with DefWindowProc as fallback. Parent, child and
 * process-wide pointers do not own their windows, so Detach has to clear them before a window goes
 * away.
 */
#include "platform/afx/Wnd.h"

#include "platform/afx/DrawSurface.h"
#include "platform/afx/HostUi.h"
#include "platform/afx/MessageBox.h"

#include <algorithm>

namespace {

// These three pointers do not own their windows; ForgetWindow resets them when a window detaches.
CWnd* focusWnd = nullptr;
CWnd* foregroundWnd = nullptr;
CWnd* mainWnd = nullptr;

// Clears every process-wide reference to a window that goes away.
void ForgetWindow(CWnd* wnd)
{
    if (focusWnd == wnd)
        focusWnd = nullptr;
    if (foregroundWnd == wnd)
        foregroundWnd = nullptr;
    if (mainWnd == wnd)
        mainWnd = nullptr;
}

}  // namespace

// The state exists from construction, so text or size can be set before Create. It is held by
// shared pointer because SubclassDlgItem lets two objects use one state.
CWnd::CWnd() : m_state(std::make_shared<afx::WindowState>()) {}

CWnd::~CWnd()
{
    // Children are orphaned, not deleted. Clearing their parent pointers keeps their own later
    // Detach from reaching into this destroyed object.
    Detach();
    for (CWnd* child : m_children)
        child->m_pParent = nullptr;
}

// Leaves the parent and the process-wide references.
void CWnd::Detach()
{
    if (m_pParent != nullptr)
        m_pParent->RemoveChild(this);
    m_pParent = nullptr;
    ForgetWindow(this);
    // The host is told only while the handle is set, so the destructor's Detach after an earlier
    // DestroyWindow does not report the window twice.
    if (m_hWnd != nullptr)
        afx::AfxWindowDestroyed(*this);
    m_hWnd = nullptr;
}

void CWnd::RemoveChild(CWnd* child)
{
    // A window that is not in the list is simply not found. That happens for objects attached by
    // SubclassDlgItem, which sets their parent without listing them as children.
    m_children.erase(std::remove(m_children.begin(), m_children.end(), child), m_children.end());
}

BOOL CWnd::Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                  const CRect& rect, CWnd* pParentWnd, UINT nID, void* pContext)
{
    m_state->text = lpszWindowName != nullptr ? lpszWindowName : "";
    m_state->style = dwStyle;
    m_state->rect = rect;
    m_state->id = nID;
    m_state->enabled = (dwStyle & WS_DISABLED) == 0;
    // Parent and handle are set before WM_CREATE so that its handler already sees a live window in
    // the tree.
    SetParent(pParentWnd);
    m_hWnd = this;
    CREATESTRUCT cs{pParentWnd, nID, dwStyle, rect, lpszWindowName, pContext};
    // The create record lives on this stack frame, so a handler must not keep its address. A
    // result of -1 refuses creation: the window leaves the tree again and the handle returns to
    // null.
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        Detach();
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    // WM_DESTROY reaches the parent before its children are destroyed, so its handler can still
    // use them.
    SendMessage(WM_DESTROY);
    // A copy is walked because each destroyed child removes itself from m_children.
    std::vector<CWnd*> children = m_children;
    for (CWnd* child : children)
        child->DestroyWindow();
    Detach();
    // This must stay the last use of the object, since an override may delete it, as is customary
    // in MFC.
    PostNcDestroy();
    return TRUE;
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    CWnd* old = m_pParent;
    if (old != nullptr)
        old->RemoveChild(this);
    m_pParent = pWndNewParent;
    if (m_pParent != nullptr)
        m_pParent->AddChild(this);
    return old;
}

CWnd* CWnd::GetTopLevelParent() const
{
    const CWnd* wnd = this;
    while (wnd->m_pParent != nullptr)
        wnd = wnd->m_pParent;
    return const_cast<CWnd*>(wnd);
}

// Searches depth first: a match deep under the first child wins over a second direct child with
// the same id. The window itself is not tested.
CWnd* CWnd::GetDescendantWindow(UINT nID) const
{
    for (CWnd* child : m_children) {
        if (child->GetDlgCtrlID() == nID)
            return child;
        if (CWnd* found = child->GetDescendantWindow(nID))
            return found;
    }
    return nullptr;
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    // A subclassed match takes precedence over a child with the same id. Unlike
    // GetDescendantWindow, the search below covers direct children only.
    if (CWnd* sub = FindSubclassed(static_cast<UINT>(nID)))
        return sub;
    for (CWnd* child : m_children) {
        if (child->GetDlgCtrlID() == static_cast<UINT>(nID))
            return child;
    }
    return nullptr;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    CWnd* control = pParent != nullptr ? pParent->GetDlgItem(static_cast<int>(nID)) : nullptr;
    // One expression serves two cases: no such control gives FALSE, and a control already attached
    // to this object gives TRUE.
    if (control == nullptr || control == this)
        return control == this;
    // From here both objects use one state, so text or a check mark set through either is seen by
    // the other. This object's former state is released.
    m_state = control->m_state;
    m_pParent = pParent;
    m_hWnd = this;
    return TRUE;
}

CWnd* CWnd::SetFocus()
{
    CWnd* old = focusWnd;
    if (old == this)
        return old;
    // The pointer changes before the messages go out, so GetFocus called in either handler already
    // returns the new window. The loser is notified first, and each message carries the other
    // window in wParam.
    focusWnd = this;
    if (old != nullptr)
        old->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(this));
    SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(old));
    return old;
}

CWnd* CWnd::GetFocus() { return focusWnd; }

BOOL CWnd::SetForegroundWindow()
{
    // The foreground is recorded as a top-level window, so activating a child brings up its
    // outermost parent.
    foregroundWnd = GetTopLevelParent();
    return TRUE;
}

CWnd* CWnd::GetForegroundWindow() { return foregroundWnd; }

CWnd* CWnd::SetActiveWindow()
{
    CWnd* old = foregroundWnd;
    SetForegroundWindow();
    return old;
}

void CWnd::SetWindowText(const char* lpszString)
{
    m_state->text = lpszString != nullptr ? lpszString : "";
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    // The return value is the former disabled state, as in Win32: TRUE means the window was
    // disabled before the call.
    BOOL wasDisabled = !m_state->enabled;
    m_state->enabled = bEnable != FALSE;
    return wasDisabled;
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    BOOL wasVisible = m_state->visible;
    m_state->visible = nCmdShow != SW_HIDE;
    // The host hears only of real changes; showing a visible window again is silent.
    if (wasVisible != m_state->visible)
        afx::AfxGetHostUi().WindowVisibilityChanged(*this);
    return wasVisible;
}

void CWnd::MoveWindow(const CRect& rect, BOOL bRepaint)
{
    m_state->rect = rect;
    if (bRepaint)
        Invalidate();
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    *lpRect = CRect(CPoint(), m_state->rect.Size());
    // The rectangle starts at the origin and is moved by the window's own offset and those of its
    // ancestors. A 30 by 40 window at (10, 20) in a parent at (100, 50) becomes (110, 70) to (140,
    // 110).
    ClientToScreen(lpRect);
}

void CWnd::GetClientRect(LPRECT lpRect) const { *lpRect = CRect(CPoint(), m_state->rect.Size()); }

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    // Each rectangle is relative to its parent, so adding the offsets up to the root gives screen
    // coordinates. The window's own corner doubles as its client origin.
    for (const CWnd* wnd = this; wnd != nullptr; wnd = wnd->m_pParent)
        lpPoint->Offset(wnd->m_state->rect.left, wnd->m_state->rect.top);
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    CPoint origin;
    ClientToScreen(&origin);
    lpRect->OffsetRect(origin.x, origin.y);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    CPoint origin;
    ClientToScreen(&origin);
    lpPoint->Offset(-origin.x, -origin.y);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    CPoint origin;
    ClientToScreen(&origin);
    lpRect->OffsetRect(-origin.x, -origin.y);
}

void CWnd::Invalidate(BOOL)
{
    ++m_invalidateCount;
    // The last invalid area is kept in client coordinates, here the full client rectangle.
    GetClientRect(&m_lastInvalid);
    afx::AfxGetHostUi().InvalidateWindow(*this);
}

// A null rectangle is the whole window.
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    if (lpRect == nullptr) {
        Invalidate(bErase);
        return;
    }
    ++m_invalidateCount;
    m_lastInvalid = *lpRect;
    afx::AfxGetHostUi().InvalidateWindowRect(*this, *lpRect);
}

void CWnd::SetScrollInfo(int nBar, const SCROLLINFO& info)
{
    SCROLLINFO& bar = m_scroll[nBar == SB_VERT ? 1 : 0];
    // Equal values return early, which spares the host an update when a view sets the same range
    // again.
    if (bar.nMin == info.nMin && bar.nMax == info.nMax && bar.nPage == info.nPage && bar.nPos == info.nPos)
        return;
    bar = info;
    afx::AfxGetHostUi().ScrollInfoChanged(*this);
}

std::unique_ptr<CDC> CWnd::GetDC() { return afx::AfxGetHostUi().CreateSurface(*this); }

int CWnd::MessageBox(const char* lpszText, const char* lpszCaption, UINT nType)
{
    return AfxMessageBoxWithCaption(lpszText, lpszCaption, nType);
}

void CWnd::DrawMenuBar()
{
    if (CMenu* menu = GetMenu())
        afx::AfxGetHostUi().MainMenuChanged(*menu);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return WindowProc(message, wParam, lParam);
}

// Without a message queue a posted message is handled at once, after the caller's
// own work on the message it is handling has been set up.
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    SendMessage(message, wParam, lParam);
    return TRUE;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // FALSE from OnWndMsg means unhandled. A handler found in the map can also return it to pass
    // the message on to the default handling.
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Commands and notifications are routed by id and code, not looked up by message number. A
    // handled WM_COMMAND leaves the result at 0.
    if (message == WM_COMMAND)
        return OnCommand(wParam, lParam);
    if (message == WM_NOTIFY)
        return OnNotify(wParam, lParam, pResult);
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message);
    if (entry == nullptr)
        return FALSE;
    AfxCallArgs args;
    args.wParam = wParam;
    args.lParam = lParam;
    args.result = pResult;
    return entry->pfn(this, args);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_RBUTTONUP)
        OnRButtonUp(static_cast<UINT>(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
    return 0;
}

// An unhandled right-button release asks for the context menu at the screen point.
void CWnd::OnRButtonUp(UINT, CPoint point)
{
    ClientToScreen(&point);
    // The message goes to this window itself, with the point packed into two 16-bit halves of
    // lParam.
    SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(this), MAKELPARAM(point.x, point.y));
}

// A menu pick or accelerator (no control in lParam) is checked against its update
// rule first; a control's notification goes straight to the handlers.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word is the id and the high word the code: 0x030003E9 is code 0x0300 from control
    // 1001.
    UINT id = LOWORD(wParam);
    int code = HIWORD(wParam);
    if (code == CN_COMMAND && lParam == 0)
        return AfxExecuteCommand(this, id);
    return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    AFX_NOTIFY notify{pResult, header};
    // WM_NOTIFY in the high word keeps notification codes apart from command codes with the same
    // low word: code -2 becomes 0x004EFFFE.
    return OnCmdMsg(static_cast<UINT>(header->idFrom),
                    static_cast<int>(MAKELONG(header->code, WM_NOTIFY)), &notify, nullptr);
}

BOOL CWnd::WalkPreTranslateTree(CWnd* pStop, MSG* pMsg)
{
    // The target is asked first, then each parent; the first TRUE consumes the message. pStop
    // itself is not asked, and a null pStop lets the walk reach the root.
    for (CWnd* wnd = pMsg->hwnd; wnd != nullptr && wnd != pStop; wnd = wnd->m_pParent) {
        if (wnd->PreTranslateMessage(pMsg))
            return TRUE;
    }
    return FALSE;
}

LRESULT AfxDeliverMessage(MSG& msg)
{
    if (msg.hwnd == nullptr)
        return 0;
    // A consumed message returns 0, the same as a missing window or a handler's own 0.
    if (CWnd::WalkPreTranslateTree(nullptr, &msg))
        return 0;
    return msg.hwnd->SendMessage(msg.message, msg.wParam, msg.lParam);
}

void AfxDeliverKeystroke(HWND wnd, UINT virtualKey, unsigned char ch)
{
    if (wnd == nullptr)
        return;
    MSG down = afx::MakeKeyMessage(wnd, WM_KEYDOWN, virtualKey);
    // The walk is done here because AfxDeliverMessage does not report whether the message was
    // consumed. If key-down is consumed, neither the character nor key-up follows, so an
    // accelerator does not also type its letter.
    if (CWnd::WalkPreTranslateTree(nullptr, &down))
        return;
    wnd->SendMessage(down.message, down.wParam, down.lParam);
    if (ch != 0) {
        MSG typed = afx::MakeCharMessage(wnd, ch);
        AfxDeliverMessage(typed);
    }
    MSG up = afx::MakeKeyMessage(wnd, WM_KEYUP, virtualKey);
    AfxDeliverMessage(up);
}

namespace afx {

// Letters map to their upper-case code, so 'a' gives 0x41, and digits map to themselves.
// Punctuation such as ';' gives VK_OEM_TYPED, for which KeysOfPress has no name.
UINT VirtualKeyOfChar(unsigned char ch)
{
    if (ch >= 'a' && ch <= 'z')
        return ch - 'a' + 'A';
    if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))
        return ch;
    switch (ch) {
    case ' ': return VK_SPACE;
    case '\r': return VK_RETURN;
    case '\t': return VK_TAB;
    case '\b': return VK_BACK;
    default: return VK_OEM_TYPED;
    }
}

}  // namespace afx

CWnd* AfxGetMainWnd() { return mainWnd; }
// Ownership stays with the caller; the pointer is reset when that window detaches.
void AfxSetMainWnd(CWnd* pWnd) { mainWnd = pWnd; }
