// The code views' colours follow the desktop's palette: a dark palette gives
// the dark scheme. VEDRA_PALETTE=dark gives the whole window a dark palette
// on a desktop that offers none.
#pragma once

class QApplication;

namespace vedra {

// Sets the dark palette when VEDRA_PALETTE asks for it, picks the scheme that
// suits the palette, and picks it again (repainting) whenever the palette changes.
void FollowPalette(QApplication& app);

// Whether a palette's window colour is dark.
bool IsDarkPalette();

}  // namespace vedra
