/*
 * Each builder fills an MSG by position, so the initialisers must keep the field order declared in
 * the header; time is left at zero.
 */
#include "platform/afx/Messages.h"

namespace afx {

MSG MakeKeyMessage(HWND wnd, UINT message, UINT virtualKey, UINT repeat)
{
    // Repeat counts wrap at 16 bits: 65537 is stored as 1.
    return MSG{wnd, message, virtualKey, static_cast<LPARAM>(repeat & 0xFFFF), 0, CPoint()};
}

MSG MakeCharMessage(HWND wnd, unsigned char ch, UINT repeat)
{
    return MSG{wnd, WM_CHAR, ch, static_cast<LPARAM>(repeat & 0xFFFF), 0, CPoint()};
}

MSG MakeMouseMessage(HWND wnd, UINT message, CPoint client, UINT keyFlags)
{
    return MSG{wnd, message, keyFlags, MAKELPARAM(client.x, client.y), 0, client};
}

MSG MakeContextMenuMessage(HWND wnd, CPoint screen)
{
    return MSG{wnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(wnd), MAKELPARAM(screen.x, screen.y), 0, screen};
}

}  // namespace afx
