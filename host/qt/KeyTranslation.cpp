/*
 * Maps Qt key events to the two things a window message needs: a virtual key code for key-down and
 * key-up, and a character for WM_CHAR. The event overload of VirtualKeyOf settles the keypad's
 * operators and leaves the rest to the plain table, while TypedCharOf works on its own from the
 * modifiers and the event's text.
 */
#include "host/qt/KeyTranslation.h"

#include "platform/afx/Messages.h"

#include <QKeyEvent>

namespace vedra {

UINT VirtualKeyOf(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<UINT>(key);  // the same codes as the virtual keys
    // Both ranges run without gaps, so the distance carries over: Key_F5 is 4 past Key_F1 and
    // gives VK_F1 + 4, which is VK_F5.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return VK_OEM_1;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return VK_OEM_PLUS;
    case Qt::Key_Comma:
    case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return VK_OEM_MINUS;
    case Qt::Key_Period:
    case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_Slash:
    case Qt::Key_Question: return VK_OEM_2;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return VK_OEM_6;
    default: return 0;
    }
}

UINT VirtualKeyOf(const QKeyEvent& event)
{
    const int key = event.key();
    // Only these three operators differ on the keypad. Its digits fall through and get the same
    // codes as the digit row.
    if (event.modifiers().testFlag(Qt::KeypadModifier)) {
        switch (key) {
        case Qt::Key_Plus: return VK_ADD;
        case Qt::Key_Minus: return VK_SUBTRACT;
        case Qt::Key_Slash: return VK_DIVIDE;
        default: break;
        }
    }
    return VirtualKeyOf(key);
}

int TypedCharOf(const QKeyEvent& event)
{
    const bool control = event.modifiers().testFlag(Qt::ControlModifier);
    const bool alt = event.modifiers().testFlag(Qt::AltModifier);
    const int key = event.key();
    if (!control && !alt) {
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            return '\t';
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return '\r';
        if (key == Qt::Key_Backspace)
            return '\b';
    } else if (control != alt) {
        // Exactly one of Ctrl and Alt is held: a chord, not typing. With both held the event's
        // text decides below.
        return -1;
    }
    const QString text = event.text();
    // The size test comes first because text[0] needs a character to exist; arrow keys have no
    // text. 'é' (0xE9) passes, the euro sign (0x20AC) is above 0xFF, and control characters and
    // DEL are turned down.
    if (text.size() != 1 || text[0].unicode() > 0xFF || text[0].unicode() < 0x20 || text[0].unicode() == 0x7F)
        return -1;
    return text[0].unicode();
}

}  // namespace vedra
