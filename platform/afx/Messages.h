// Window messages: identifiers, virtual key codes and the MSG record that the
// host delivers to a window. Input reaches the component only as these records.
#pragma once

#include "platform/afx/AfxTypes.h"
#include "platform/afx/Geometry.h"

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_NCACTIVATE = 0x0086;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_MOUSEHWHEEL = 0x020E;
constexpr UINT WM_USER = 0x0400;

// Activation states of WM_ACTIVATE.
constexpr UINT WA_INACTIVE = 0;
constexpr UINT WA_ACTIVE = 1;
constexpr UINT WA_CLICKACTIVE = 2;

// Mouse key state flags carried in WPARAM of mouse messages.
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_RBUTTON = 0x0002;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;
// The Alt key held (this framework's own flag; column selection by mouse).
constexpr UINT MK_ALT = 0x0080;

// Virtual key codes.
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_MENU = 0x12;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_ADD = 0x6B;       // keypad +
constexpr UINT VK_SUBTRACT = 0x6D;  // keypad -
constexpr UINT VK_DIVIDE = 0x6F;    // keypad /
constexpr UINT VK_F1 = 0x70;
constexpr UINT VK_F2 = 0x71;
constexpr UINT VK_F3 = 0x72;
// The punctuation keys of a US keyboard, by what they type unshifted.
constexpr UINT VK_OEM_1 = 0xBA;       // ;
constexpr UINT VK_OEM_PLUS = 0xBB;    // =
constexpr UINT VK_OEM_COMMA = 0xBC;   // ,
constexpr UINT VK_OEM_MINUS = 0xBD;   // -
constexpr UINT VK_OEM_PERIOD = 0xBE;  // .
constexpr UINT VK_OEM_2 = 0xBF;       // /
constexpr UINT VK_OEM_4 = 0xDB;       // [
constexpr UINT VK_OEM_5 = 0xDC;       // backslash
constexpr UINT VK_OEM_6 = 0xDD;       // ]
// The key of any typed character that has no key code of its own.
constexpr UINT VK_OEM_TYPED = 0xDF;
constexpr UINT VK_F4 = 0x73;

// One message for one window, as the host delivers it.
struct MSG {
    HWND hwnd = nullptr;
    UINT message = WM_NULL;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    CPoint pt;
};
using LPMSG = MSG*;

struct CREATESTRUCT {
    HWND hwndParent = nullptr;
    UINT id = 0;
    DWORD style = 0;
    CRect rect;
    const char* lpszName = nullptr;
    void* lpCreateParams = nullptr;  // a CCreateContext for frames and views
};
using LPCREATESTRUCT = CREATESTRUCT*;

// Builders of the input messages a host sends; the key-data bits carry the repeat
// count in the low word, as WM_KEYDOWN and WM_CHAR expect.
namespace afx {
MSG MakeKeyMessage(HWND wnd, UINT message, UINT virtualKey, UINT repeat = 1);
MSG MakeCharMessage(HWND wnd, unsigned char ch, UINT repeat = 1);
MSG MakeMouseMessage(HWND wnd, UINT message, CPoint client, UINT keyFlags = 0);
MSG MakeContextMenuMessage(HWND wnd, CPoint screen);
}
