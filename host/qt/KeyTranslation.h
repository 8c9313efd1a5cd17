// Qt keys as the virtual key codes the component's windows expect.
#pragma once

#include "platform/afx/AfxTypes.h"

class QKeyEvent;

namespace vedra {

// The virtual key code of a Qt key; 0 for a key that has none. Punctuation
// keys get the code of the key that types them unshifted on a US keyboard, so
// that Ctrl+= and Ctrl+plus, or Ctrl+/ and Ctrl+?, are one chord each.
UINT VirtualKeyOf(int qtKey);
// The same for a key press, telling the keypad's keys apart.
UINT VirtualKeyOf(const QKeyEvent& event);
// The character a key press types, as WM_CHAR carries it (Tab, Return and
// Backspace included); -1 when it types none or one beyond the single-byte
// range. A chord with Ctrl or Alt types nothing, except Ctrl and Alt together
// with a printable character (how some systems report AltGr).
int TypedCharOf(const QKeyEvent& event);

}  // namespace vedra
