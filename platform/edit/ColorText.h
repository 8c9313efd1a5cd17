// Colours as text: six hexadecimal digits, red first ("FF8000"), as the
// language configuration file and the colour dialog write them.
#pragma once

#include "platform/base/WinTypes.h"

#include <string>

namespace secedit {

std::string ColorToHex(COLORREF colour);
// False (and `colour` unchanged) for anything but six hexadecimal digits.
bool ParseHexColor(const std::string& text, COLORREF& colour);

} // namespace secedit
