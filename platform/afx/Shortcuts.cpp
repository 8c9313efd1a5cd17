/*
 * Translates between command ids, key presses and written key names by way of one constant table.
 * In one direction KeysOfPress spells a press and ShortcutCommand parses that spelling and finds
 * the row's command; in the other ShortcutKeys finds a command's spelling and WithShortcut appends
 * it to a label. The names KeyName returns therefore have to agree, apart from case, with those in
 * the table, or a press cannot reach its row. Lookups scan from the top, so row order decides when
 * a command or a key combination appears twice.
 */
#include "platform/afx/Shortcuts.h"

#include "platform/afx/Messages.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace afx {
namespace {

// The command ids are those of the framework (AfxRes.h), of the text
// component and of the editor and hosts' own menus.
constexpr Shortcut kShortcuts[] = {
    {"Ctrl+O", 32800, "File", "Open a configuration database"},
    {"Ctrl+S", 0xE103, "File", "Save"},
    {"Ctrl+P", 0xE107, "File", "Print"},
    {"Ctrl+F4", 0xE102, "File", "Close the window"},
    {"Alt+F4", 0xE141, "File", "Exit"},
    {"Ctrl+Z", 0xE12B, "Edit", "Undo"},
    {"Ctrl+Y", 0xE12C, "Edit", "Redo"},
    {"Ctrl+Shift+Z", 0xE12C, "Edit", "Redo"},
    {"Ctrl+X", 0xE123, "Edit", "Cut"},
    {"Shift+Del", 0xE123, "Edit", "Cut"},
    {"Ctrl+C", 0xE122, "Edit", "Copy"},
    {"Ctrl+Ins", 0xE122, "Edit", "Copy"},
    {"Ctrl+V", 0xE125, "Edit", "Paste"},
    {"Shift+Ins", 0xE125, "Edit", "Paste"},
    {"Ctrl+A", 0xE12A, "Edit", "Select all"},
    {"Ctrl+F", 0xE124, "Edit", "Find"},
    {"Ctrl+H", 33010, "Edit", "Find and replace"},
    {"Ctrl+Shift+F", 33024, "Edit", "Find in Configuration"},
    {"Ctrl+Shift+H", 33027, "Edit", "Replace in Configuration"},
    {"Ctrl+W", 33011, "Edit", "Where Used: the links of a template or question"},
    {"Ctrl+G", 33023, "Edit", "Go to line"},
    {"F3", 34110, "Edit", "Find the next match of the last search"},
    {"Shift+F3", 34111, "Edit", "Find the previous match of the last search"},
    {"Ctrl+F3", 34112, "Edit", "Find the next match of the word at the caret"},
    {"Ctrl+Shift+\\", 34113, "Edit", "Go to the matching bracket or keyword"},
    {"Ctrl+F2", 1062, "Edit", "Toggle a bookmark on the caret's line"},
    {"F2", 1063, "Edit", "Next bookmark"},
    {"Shift+F2", 1064, "Edit", "Previous bookmark"},
    {"Alt+Left", 33025, "Edit", "Back to where you were before the last jump"},
    {"Ctrl+/", 34100, "Edit", "Comment or uncomment the selected lines (or the selection in a line)"},
    {"Ctrl+Num /", 34100, "Edit", "Comment or uncomment the selected lines (or the selection in a line)"},
    {"Ctrl+Shift+K", 34101, "Edit", "Delete the selected lines"},
    {"Alt+Up", 34102, "Edit", "Move the selected lines up"},
    {"Alt+Down", 34103, "Edit", "Move the selected lines down"},
    {"Ctrl+Shift+D", 34104, "Edit", "Duplicate the selected lines"},
    {"Ctrl+J", 34105, "Edit", "Join the selected lines (or the caret's line and the next)"},
    {"Ctrl+Shift+U", 34106, "Edit", "Upper case"},
    {"Ctrl+U", 34107, "Edit", "Lower case"},
    {"Ctrl+Backspace", 34108, "Edit", "Delete the word before the caret"},
    {"Ctrl+Del", 34109, "Edit", "Delete the word after the caret"},
    {"Shift+Tab", 0, "Edit", "Outdent the selected lines (or the caret's line)"},
    {"Ctrl+Space", 0, "Edit", "Complete the word at the caret (also after a '.' typed)"},
    {"F12", 33041, "Edit", "Go to the declaration of the name at the caret (also Ctrl+click)"},
    {"Shift+F12", 33051, "Edit", "Find references: every read and write of the name at the caret, on the References tab"},
    {"Ctrl+R, Ctrl+R", 0, "Edit", "Rename the variable, step or action at the caret everywhere (Edit > Rename Symbol...)"},
    {"Ctrl++", 34120, "View", "Zoom in"},
    {"Ctrl+Shift++", 34120, "View", "Zoom in"},
    {"Ctrl+Num +", 34120, "View", "Zoom in"},
    {"Ctrl+-", 34121, "View", "Zoom out"},
    {"Ctrl+Num -", 34121, "View", "Zoom out"},
    {"Ctrl+0", 34122, "View", "Zoom back to the font's own size"},
    {"Ctrl+Shift+[", 34124, "View", "Fold the block at the caret (IF, CASE, FOR, WHILE, REPEAT, VAR, STEP, ..., a comment)"},
    {"Ctrl+Shift+]", 34125, "View", "Unfold the block at the caret"},
    {"Shift+F7", 1014, "Tools", "Syntax Check"},
    {"F7", 1015, "Tools", "Syntax Check and Compile"},
    {"F5", 32803, "Tools", "Simulate the SEQ block in a window of its own"},
    {"Shift+F10", 0, "Edit", "The context menu of the code"},
    {"F1", 0xE146, "Help", "Vedra Help"},
    {"Shift+F1", 33021, "Help", "What's This"},
};

// One key combination taken apart, so that spellings differing in case or modifier order compare
// equal. The defaulted comparison covers all three flags as well as the key, which keeps Ctrl+F
// apart from Ctrl+Shift+F.
struct Parsed {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    std::string key;  // upper case
    bool operator==(const Parsed&) const = default;
};

std::string Upper(std::string_view text)
{
    std::string upper(text);
    // The lambda takes unsigned char because toupper is undefined for negative values, which a
    // plain char above 127 may have.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

// Strips known modifiers from the front until the rest is the key. "Ctrl+Num +" loses "Ctrl+",
// then stops at "Num ", which is no modifier, and keeps "NUM +" as the key. "Ctrl+R, Ctrl+R"
// likewise becomes Ctrl with the key "R, CTRL+R", so a single Ctrl+R does not match that row.
Parsed Parse(std::string_view keys)
{
    Parsed parsed;
    while (true) {
        // Searching from index 1 lets a plus sign be the key itself: "Ctrl++" loses "Ctrl+", and
        // the remaining "+" is not taken for a separator.
        const std::size_t plus = keys.find('+', 1);
        if (plus == std::string_view::npos)
            break;
        const std::string modifier = Upper(keys.substr(0, plus));
        if (modifier == "CTRL")
            parsed.ctrl = true;
        else if (modifier == "ALT")
            parsed.alt = true;
        else if (modifier == "SHIFT")
            parsed.shift = true;
        else
            break;
        keys.remove_prefix(plus + 1);
    }
    parsed.key = Upper(keys);
    return parsed;
}

// Names a key by its virtual key code, not by a character. The two overlap: 0x6B is the keypad
// plus here but 'k' as a character, so a lower-case letter must be converted before the call. Keys
// not handled below, such as Return and Escape, give an empty name.
std::string KeyName(UINT vk)
{
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return std::string(1, static_cast<char>(vk));
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal + a
    // string temporary.
    if (vk >= VK_F1 && vk < VK_F1 + 24)
        return std::string("F").append(std::to_string(vk - VK_F1 + 1));
    // Punctuation is named by its unshifted character, with Shift reported separately, except that
    // the = key is called "+". That is why zooming in has both a "Ctrl++" and a "Ctrl+Shift++"
    // row.
    switch (vk) {
    case VK_LEFT: return "Left";
    case VK_RIGHT: return "Right";
    case VK_UP: return "Up";
    case VK_DOWN: return "Down";
    case VK_HOME: return "Home";
    case VK_END: return "End";
    case VK_PRIOR: return "PgUp";
    case VK_NEXT: return "PgDown";
    case VK_SPACE: return "Space";
    case VK_DELETE: return "Del";
    case VK_INSERT: return "Ins";
    case VK_BACK: return "Backspace";
    case VK_TAB: return "Tab";
    case VK_OEM_1: return ";";
    case VK_OEM_PLUS: return "+";
    case VK_OEM_COMMA: return ",";
    case VK_OEM_MINUS: return "-";
    case VK_OEM_PERIOD: return ".";
    case VK_OEM_2: return "/";
    case VK_OEM_4: return "[";
    case VK_OEM_5: return "\\";
    case VK_OEM_6: return "]";
    case VK_ADD: return "Num +";
    case VK_SUBTRACT: return "Num -";
    case VK_DIVIDE: return "Num /";
    default: return {};
    }
}

}  // namespace

// The span refers to a constant array with static lifetime, so callers may keep it.
std::span<const Shortcut> ShortcutTable() { return kShortcuts; }

std::string_view ShortcutKeys(UINT command)
{
    // Several rows carry command 0, so without this test an item with no command would be given
    // the keys of the first of them, "Shift+Tab".
    if (command == 0)
        return {};
    // The first row wins: 0xE123 yields "Ctrl+X" and not "Shift+Del". The preferred spelling of a
    // command must therefore come first in the table.
    for (const Shortcut& s : kShortcuts) {
        if (s.command == command)
            return s.keys;
    }
    return {};
}

UINT ShortcutCommand(std::string_view keys)
{
    // Both sides go through Parse, so "shift+ctrl+z" finds the "Ctrl+Shift+Z" row and returns
    // 0xE12C.
    const Parsed pressed = Parse(keys);
    for (const Shortcut& s : kShortcuts) {
        if (Parse(s.keys) == pressed)
            return s.command;
    }
    // A row with command 0 gives the same result as no row, so a caller cannot tell the two apart
    // from this value.
    return 0;
}

std::string KeysOfPress(UINT virtualKey, bool ctrl, bool alt, bool shift)
{
    std::string key = KeyName(virtualKey);
    // A key without a name yields nothing at all, not a bare "Ctrl+", so a modifier pressed alone
    // matches no row.
    if (key.empty())
        return key;
    return std::string(ctrl ? "Ctrl+" : "") + (alt ? "Alt+" : "") + (shift ? "Shift+" : "") + key;
}

std::string WithShortcut(const std::string& text, UINT command)
{
    const std::string_view keys = ShortcutKeys(command);
    // An existing tab means the label already has its own key column. Otherwise "Undo" with 0xE12B
    // becomes "Undo", a tab, "Ctrl+Z".
    if (keys.empty() || text.find('\t') != std::string::npos)
        return text;
    return text + '\t' + std::string(keys);
}

}  // namespace afx
