/*
 * Holds the two palettes and one process-wide flag that picks between them. CurrentScheme and
 * SchemeColor read the flag at each call, so a switch affects only what is asked for afterwards; a
 * reference taken earlier still names the old palette.
 */
#include "platform/edit/ColorScheme.h"

namespace secedit {
namespace {

// Values go by position, in the field order of ColorScheme. As all are COLORREF, a field added in
// the middle would shift the rest without a compile error.
constexpr ColorScheme kLight{
    RGB(0, 0, 0),       RGB(255, 255, 255), RGB(210, 210, 210), RGB(204, 232, 255), RGB(240, 240, 240),
    RGB(128, 128, 128), RGB(214, 214, 214), RGB(0, 0, 0),       RGB(242, 246, 252), RGB(255, 230, 140),
    RGB(240, 110, 110), RGB(220, 0, 0),     RGB(0, 0, 0),       RGB(170, 170, 170)};

constexpr ColorScheme kDark{
    RGB(220, 220, 220), RGB(30, 30, 30),    RGB(58, 58, 58),    RGB(38, 64, 96),    RGB(40, 40, 40),
    RGB(130, 130, 130), RGB(64, 64, 64),    RGB(230, 230, 230), RGB(42, 45, 52),    RGB(100, 84, 30),
    RGB(150, 50, 50),   RGB(240, 80, 80),   RGB(235, 235, 235), RGB(90, 90, 90)};

// The built-in entries' colours on a light background and on a dark one.
struct EntryColors {
    std::string_view name;
    COLORREF light;
    COLORREF dark;
};
constexpr EntryColors kEntries[] = {
    {"Keywords", RGB(0, 0, 255), RGB(86, 156, 214)},
    {"Data Types", RGB(0, 128, 128), RGB(78, 201, 176)},
    {"Comments", RGB(0, 128, 0), RGB(106, 170, 90)},
    {"Strings", RGB(163, 21, 21), RGB(214, 157, 133)},
    {"Numbers", RGB(128, 0, 128), RGB(190, 150, 220)},
    {"Reference Links", RGB(128, 0, 0), RGB(230, 140, 110)},
    {"Substitution Questions", RGB(255, 0, 255), RGB(255, 120, 255)},
};

bool g_dark = false;

}  // namespace

const ColorScheme& LightScheme() { return kLight; }
const ColorScheme& DarkScheme() { return kDark; }
const ColorScheme& CurrentScheme() { return g_dark ? kDark : kLight; }
void UseDarkScheme(bool dark) { g_dark = dark; }
bool IsDarkScheme() { return g_dark; }

COLORREF SchemeColor(std::string_view entryName, COLORREF colour)
{
    if (!g_dark)
        return colour;
    for (const EntryColors& entry : kEntries) {
        // Both must match: in the dark scheme Keywords at RGB(0, 0, 255) becomes RGB(86, 156,
        // 214), but at RGB(0, 0, 200) it comes back as given.
        if (entry.name == entryName && entry.light == colour)
            return entry.dark;
    }
    return colour;
}

}  // namespace secedit
