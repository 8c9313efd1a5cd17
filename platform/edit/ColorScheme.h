// The colours the edit views draw with where the language configuration has
// none of its own: a light scheme and a dark one, which the host picks after
// the desktop's palette. Colour entries still at their built-in colour take
// the scheme's colour for them, so that keywords stay readable on either
// background; colours the user chose are drawn as chosen.
#pragma once

#include "platform/base/WinTypes.h"

#include <string_view>

namespace secedit {

struct ColorScheme {
    COLORREF text;
    COLORREF window;
    COLORREF readOnlyWindow;  // the background of code that may not be changed
    COLORREF bookmarkWindow;
    COLORREF gutterWindow;
    COLORREF gutterText;
    COLORREF currentLineGutterWindow;
    COLORREF currentLineGutterText;
    COLORREF currentLineWindow;  // the caret's line across the view
    COLORREF pairWindow;
    COLORREF diagnosticGutterWindow;
    COLORREF diagnosticUnderline;
    COLORREF caret;
    COLORREF whitespace;  // shown blanks and tabs
};

const ColorScheme& LightScheme();
const ColorScheme& DarkScheme();

// The scheme every view draws with now (light until the host says otherwise).
const ColorScheme& CurrentScheme();
void UseDarkScheme(bool dark);
bool IsDarkScheme();

// The colour a built-in colour entry (by its name) is drawn with in the
// current scheme: `colour` itself unless it is the entry's built-in colour.
COLORREF SchemeColor(std::string_view entryName, COLORREF colour);

}  // namespace secedit
