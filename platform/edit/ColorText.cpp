/*
 * Converts a COLORREF to six hexadecimal digits and back, with red as the first pair although a
 * COLORREF holds red in its lowest byte.
 */
#include "platform/edit/ColorText.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace secedit {

std::string ColorToHex(COLORREF colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

bool ParseHexColor(const std::string& text, COLORREF& colour)
{
    if (text.size() != 6)
        return false;
    // The digits are checked first because strtoul itself would accept blanks, a sign or a 0x
    // prefix.
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    const unsigned long value = std::strtoul(text.c_str(), nullptr, 16);
    colour = RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    return true;
}

} // namespace secedit
