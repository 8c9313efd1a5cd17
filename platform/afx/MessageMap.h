// Command tables ("message maps"): static tables that map command ids, control
// notifications and window messages to member functions of a CCmdTarget class.
// Each table names the table of its base class, so a lookup that finds nothing in
// a class's own table goes on in its base's, up to CCmdTarget.
//
//   class CMyView : public CView { ... DECLARE_MESSAGE_MAP() };
//   BEGIN_MESSAGE_MAP(CMyView, CView)
//       ON_COMMAND(ID_EDIT_FIND, OnEditFind)
//       ON_UPDATE_COMMAND_UI(ID_EDIT_FIND, OnUpdateEditFind)
//       ON_WM_CHAR()
//   END_MESSAGE_MAP()
#pragma once

#include "platform/afx/Messages.h"

class CCmdTarget;
class CCmdUI;

// Routing codes of CCmdTarget::OnCmdMsg.
constexpr int CN_COMMAND = 0;
// Stored in an entry's unsigned nCode as 0xFFFFFFFF, which keeps update entries apart from command
// entries with the same id.
constexpr int CN_UPDATE_COMMAND_UI = -1;

// Control notification codes carried in the high word of WM_COMMAND's WPARAM.
constexpr UINT BN_CLICKED = 0;
constexpr UINT BN_DOUBLECLICKED = 5;
constexpr UINT EN_CHANGE = 0x0300;
constexpr UINT EN_KILLFOCUS = 0x0200;
// Codes are distinct only within one kind of control: CBN_SELCHANGE and LBN_SELCHANGE are both 1.
// An entry therefore needs the control's id as well as the code.
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT CBN_EDITCHANGE = 5;
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;

// Header of every WM_NOTIFY notification.
struct NMHDR {
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};

// WM_NOTIFY codes of list controls.
constexpr UINT NM_CLICK = static_cast<UINT>(-2);
// Negative codes wrap to the top of the unsigned range, here 0xFFFFFFFD, far from the small
// WM_COMMAND codes above.
constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);
constexpr UINT LVN_ITEMCHANGED = static_cast<UINT>(-101);
constexpr UINT LVN_COLUMNCLICK = static_cast<UINT>(-108);
constexpr UINT LVN_KEYDOWN = static_cast<UINT>(-155);

// What OnCmdMsg passes as pExtra for a WM_NOTIFY notification.
struct AFX_NOTIFY {
    // Where the handler writes its answer to the notification.
    LRESULT* pResult = nullptr;
    NMHDR* pNMHDR = nullptr;
};

// The decoded arguments of one command, update request or window message,
// handed to an entry's thunk.
struct AfxCallArgs {
    // Which fields must be set depends on the entry's thunk: id for range and EX commands, cmdUI
    // for updates, notify for notifications, wParam and lParam for messages. Thunks that store an
    // answer write through result without a null test.
    UINT id = 0;
    CCmdUI* cmdUI = nullptr;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    AFX_NOTIFY* notify = nullptr;
    LRESULT* result = nullptr;
};

// Calls the member function an entry names; answers whether the call handled it.
using AfxThunk = BOOL (*)(CCmdTarget*, const AfxCallArgs&);

// One row of a table. Rows are plain constants, and the typed handler is hidden behind pfn, so
// handlers of different signatures fit in one array.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // WM_COMMAND, WM_NOTIFY or a window message; 0 ends the table
    UINT nCode;     // control notification, or CN_COMMAND / CN_UPDATE_COMMAND_UI
    UINT nID;       // first command or control id (0 for window messages)
    UINT nLastID;   // last id of a range; equals nID otherwise
    AfxThunk pfn;
};

struct AFX_MSGMAP {
    // A function rather than a pointer to the table, because each table is a static local to its
    // class's GetThisMessageMap. A lookup calls it to step up to the base.
    const AFX_MSGMAP* (*pfnGetBaseMap)();  // null only for CCmdTarget's own table
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// What a handler probe (OnCmdMsg with handler info) reports.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
    const AFX_MSGMAP_ENTRY* pEntry = nullptr;
};

namespace afx::detail {

// An unchecked downcast: t must really be a T. This holds when the table was reached through the
// object's own GetMessageMap, since the tables found there belong to its class or its bases.
template <class T>
T* Target(CCmdTarget* t) { return static_cast<T*>(t); }

// F is a template argument, so each handler gets a thunk of its own with the common AfxThunk
// signature. The handler returns nothing, so running it counts as handling the command.
template <class T, auto F>
BOOL CallCommand(CCmdTarget* t, const AfxCallArgs&) { (Target<T>(t)->*F)(); return TRUE; }
// Passes the id that arrived, not the range's first: for a range 100 to 109 and command 104 the
// handler gets 104.
template <class T, auto F>
BOOL CallCommandRange(CCmdTarget* t, const AfxCallArgs& a) { (Target<T>(t)->*F)(a.id); return TRUE; }
// Here the handler decides: when it answers FALSE, the command is reported as not handled.
template <class T, auto F>
BOOL CallCommandEx(CCmdTarget* t, const AfxCallArgs& a) { return (Target<T>(t)->*F)(a.id); }
template <class T, auto F>
BOOL CallUpdate(CCmdTarget* t, const AfxCallArgs& a) { (Target<T>(t)->*F)(a.cmdUI); return TRUE; }
// The id is not passed separately, so a handler for a range has to tell its items apart through
// cmdUI.
template <class T, auto F>
BOOL CallUpdateRange(CCmdTarget* t, const AfxCallArgs& a) { (Target<T>(t)->*F)(a.cmdUI); return TRUE; }
template <class T, auto F>
BOOL CallNotify(CCmdTarget* t, const AfxCallArgs& a)
{
    (Target<T>(t)->*F)(a.notify->pNMHDR, a.notify->pResult);
    // Handled whatever the handler wrote to pResult; the two answers are separate.
    return TRUE;
}
// For handlers that take the raw parameters. Their return value becomes the message's result,
// while the thunk's own TRUE only says that the message was handled.
template <class T, auto F>
BOOL CallMessage(CCmdTarget* t, const AfxCallArgs& a)
{
    *a.result = (Target<T>(t)->*F)(a.wParam, a.lParam);
    return TRUE;
}

// Window-message handlers with the framework's fixed names and signatures.
template <class T>
BOOL CallOnCreate(CCmdTarget* t, const AfxCallArgs& a)
{
    *a.result = Target<T>(t)->OnCreate(reinterpret_cast<LPCREATESTRUCT>(a.lParam));
    // A failing OnCreate, which answers -1, still counts as handled; the failure travels in the
    // result.
    return TRUE;
}
// Nothing is written to result, so it keeps the value it had before the call.
template <class T>
BOOL CallOnDestroy(CCmdTarget* t, const AfxCallArgs&) { Target<T>(t)->OnDestroy(); return TRUE; }
template <class T>
BOOL CallOnSetFocus(CCmdTarget* t, const AfxCallArgs& a)
{
    // The parameter is read as a CWnd pointer, not as a window handle, so whoever sends this
    // message must put a CWnd pointer or null there.
    Target<T>(t)->OnSetFocus(reinterpret_cast<CWnd*>(a.wParam));
    return TRUE;
}
template <class T>
BOOL CallOnKillFocus(CCmdTarget* t, const AfxCallArgs& a)
{
    Target<T>(t)->OnKillFocus(reinterpret_cast<CWnd*>(a.wParam));
    return TRUE;
}
template <class T>
BOOL CallOnActivate(CCmdTarget* t, const AfxCallArgs& a)
{
    // The parameters are reordered: the low word of wParam goes first, the other window from
    // lParam second, and the high word last. A wParam of 0x00010002 gives 2 and 1.
    Target<T>(t)->OnActivate(LOWORD(a.wParam), reinterpret_cast<CWnd*>(a.lParam), HIWORD(a.wParam));
    return TRUE;
}
template <class T>
BOOL CallOnNcActivate(CCmdTarget* t, const AfxCallArgs& a)
{
    *a.result = Target<T>(t)->OnNcActivate(static_cast<BOOL>(a.wParam));
    return TRUE;
}
// Shared by key down, key up and character messages, whose handlers have the same signature.
template <class T, auto F>
BOOL CallKey(CCmdTarget* t, const AfxCallArgs& a)
{
    // The low word is the repeat count and the high word the key flags: 0xC01E0001 is passed on as
    // 1 and 0xC01E.
    auto data = static_cast<std::uintptr_t>(a.lParam);
    (Target<T>(t)->*F)(static_cast<UINT>(a.wParam), LOWORD(data), HIWORD(data));
    return TRUE;
}
// Coordinates are taken as signed 16-bit values, so a point left of or above the origin stays
// negative: a low word of 0xFFFB is x = -5.
template <class T, auto F>
BOOL CallMouse(CCmdTarget* t, const AfxCallArgs& a)
{
    (Target<T>(t)->*F)(static_cast<UINT>(a.wParam), CPoint(GET_X_LPARAM(a.lParam), GET_Y_LPARAM(a.lParam)));
    return TRUE;
}
template <class T>
BOOL CallOnContextMenu(CCmdTarget* t, const AfxCallArgs& a)
{
    // A menu asked for from the keyboard carries -1 in both coordinates, and the signed reading
    // keeps that as the point (-1, -1).
    Target<T>(t)->OnContextMenu(reinterpret_cast<CWnd*>(a.wParam),
                                CPoint(GET_X_LPARAM(a.lParam), GET_Y_LPARAM(a.lParam)));
    return TRUE;
}

}  // namespace afx::detail

// Ends in a private section, so members declared after it are private unless the class says
// otherwise. GetThisMessageMap is protected so that a derived class's table can name it as its
// base.
#define DECLARE_MESSAGE_MAP()                                  \
protected:                                                     \
    static const AFX_MSGMAP* GetThisMessageMap();              \
public:                                                        \
    const AFX_MSGMAP* GetMessageMap() const override;          \
private:

// Two functions are needed: the virtual one finds the table of the object's actual class, the
// static one names the table of one fixed class and so can link a table to its base. ThisClass and
// TheBaseClass are what the entry macros and END_MESSAGE_MAP refer to, so those work only between
// this macro and the end of the table.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                   \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                              \
    {                                                                            \
        using ThisClass = theClass;                                              \
        using TheBaseClass = baseClass;                                          \
        static const AFX_MSGMAP_ENTRY messageEntries[] = {

// The all-zero row is the end mark. The array's length is stored nowhere, so a search relies on
// this row to stop.
#define END_MESSAGE_MAP()                                                        \
            {0, 0, 0, 0, nullptr}};                                              \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &messageEntries[0]}; \
        return &messageMap;                                                      \
    }

// The casts are required: a brace initializer does not accept a negative constant such as
// CN_UPDATE_COMMAND_UI for an unsigned field. The comma at the end lets entries follow one another
// without separators.
#define AFX_CMD_ENTRY(msg, code, first, last, thunk) \
    {static_cast<UINT>(msg), static_cast<UINT>(code), static_cast<UINT>(first), static_cast<UINT>(last), thunk},

// The thunk stands in parentheses because the comma between its template arguments would otherwise
// split it into two macro arguments. The member pointer is formed inside the class, so the handler
// may be protected or private, but its name must not be overloaded.
#define ON_COMMAND(id, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id, (&::afx::detail::CallCommand<ThisClass, &ThisClass::memberFxn>))
#define ON_COMMAND_EX(id, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id, (&::afx::detail::CallCommandEx<ThisClass, &ThisClass::memberFxn>))
#define ON_COMMAND_RANGE(idFirst, idLast, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, idFirst, idLast, (&::afx::detail::CallCommandRange<ThisClass, &ThisClass::memberFxn>))
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, (&::afx::detail::CallUpdate<ThisClass, &ThisClass::memberFxn>))
#define ON_UPDATE_COMMAND_UI_RANGE(idFirst, idLast, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, idFirst, idLast, (&::afx::detail::CallUpdateRange<ThisClass, &ThisClass::memberFxn>))
// Handlers take no arguments, as for ON_COMMAND. With BN_CLICKED the code is 0, the same as
// CN_COMMAND, so a button click and a command with one id yield identical entries.
#define ON_CONTROL(code, id, memberFxn) \
    AFX_CMD_ENTRY(WM_COMMAND, code, id, id, (&::afx::detail::CallCommand<ThisClass, &ThisClass::memberFxn>))
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_NOTIFY(code, id, memberFxn) \
    AFX_CMD_ENTRY(WM_NOTIFY, code, id, id, (&::afx::detail::CallNotify<ThisClass, &ThisClass::memberFxn>))
// Window messages are matched by message number alone, so code and ids stay 0.
#define ON_MESSAGE(message, memberFxn) \
    AFX_CMD_ENTRY(message, 0, 0, 0, (&::afx::detail::CallMessage<ThisClass, &ThisClass::memberFxn>))

// Takes no handler name: the thunk calls OnCreate by name from outside the class, so that member
// must be public. The same goes for the entries below down to ON_WM_CONTEXTMENU.
#define ON_WM_CREATE() AFX_CMD_ENTRY(WM_CREATE, 0, 0, 0, &::afx::detail::CallOnCreate<ThisClass>)
#define ON_WM_DESTROY() AFX_CMD_ENTRY(WM_DESTROY, 0, 0, 0, &::afx::detail::CallOnDestroy<ThisClass>)
#define ON_WM_SETFOCUS() AFX_CMD_ENTRY(WM_SETFOCUS, 0, 0, 0, &::afx::detail::CallOnSetFocus<ThisClass>)
#define ON_WM_KILLFOCUS() AFX_CMD_ENTRY(WM_KILLFOCUS, 0, 0, 0, &::afx::detail::CallOnKillFocus<ThisClass>)
#define ON_WM_ACTIVATE() AFX_CMD_ENTRY(WM_ACTIVATE, 0, 0, 0, &::afx::detail::CallOnActivate<ThisClass>)
#define ON_WM_NCACTIVATE() AFX_CMD_ENTRY(WM_NCACTIVATE, 0, 0, 0, &::afx::detail::CallOnNcActivate<ThisClass>)
#define ON_WM_CONTEXTMENU() AFX_CMD_ENTRY(WM_CONTEXTMENU, 0, 0, 0, &::afx::detail::CallOnContextMenu<ThisClass>)
// From here on the handler is passed as a member pointer again, so it need not be public; only its
// name is fixed.
#define ON_WM_KEYDOWN() \
    AFX_CMD_ENTRY(WM_KEYDOWN, 0, 0, 0, (&::afx::detail::CallKey<ThisClass, &ThisClass::OnKeyDown>))
#define ON_WM_KEYUP() \
    AFX_CMD_ENTRY(WM_KEYUP, 0, 0, 0, (&::afx::detail::CallKey<ThisClass, &ThisClass::OnKeyUp>))
#define ON_WM_CHAR() \
    AFX_CMD_ENTRY(WM_CHAR, 0, 0, 0, (&::afx::detail::CallKey<ThisClass, &ThisClass::OnChar>))
#define ON_WM_MOUSEMOVE() \
    AFX_CMD_ENTRY(WM_MOUSEMOVE, 0, 0, 0, (&::afx::detail::CallMouse<ThisClass, &ThisClass::OnMouseMove>))
#define ON_WM_LBUTTONDOWN() \
    AFX_CMD_ENTRY(WM_LBUTTONDOWN, 0, 0, 0, (&::afx::detail::CallMouse<ThisClass, &ThisClass::OnLButtonDown>))
#define ON_WM_LBUTTONUP() \
    AFX_CMD_ENTRY(WM_LBUTTONUP, 0, 0, 0, (&::afx::detail::CallMouse<ThisClass, &ThisClass::OnLButtonUp>))
#define ON_WM_LBUTTONDBLCLK() \
    AFX_CMD_ENTRY(WM_LBUTTONDBLCLK, 0, 0, 0, (&::afx::detail::CallMouse<ThisClass, &ThisClass::OnLButtonDblClk>))
#define ON_WM_RBUTTONDOWN() \
    AFX_CMD_ENTRY(WM_RBUTTONDOWN, 0, 0, 0, (&::afx::detail::CallMouse<ThisClass, &ThisClass::OnRButtonDown>))
#define ON_WM_RBUTTONUP() \
    AFX_CMD_ENTRY(WM_RBUTTONUP, 0, 0, 0, (&::afx::detail::CallMouse<ThisClass, &ThisClass::OnRButtonUp>))
