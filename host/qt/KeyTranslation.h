// Qt keys as the virtual key codes the component's windows expect.
#pragma once

#include "platform/afx/AfxTypes.h"

class QKeyEvent;

namespace vedra {

// The virtual key code of a Qt key; 0 for a key that has none.
UINT VirtualKeyOf(int qtKey);
// The character a key press types, as WM_CHAR carries it (control characters
// included: Tab, Return, Backspace, Ctrl+letter); -1 when it types none or one
// beyond the single-byte range.
int TypedCharOf(const QKeyEvent& event);

}  // namespace vedra
