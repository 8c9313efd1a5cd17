// The keyboard shortcuts of the configurator and its editors, in one table
// that everything reads: the menus show an item's keys after a tab, the
// hosts and the text component run a command from its keys, and Help >
// Keyboard Shortcuts lists the table. A key that a window handles itself,
// with no command behind it (Ctrl+Space, Ctrl+click, ...), has command 0.
//
// Keys are written as the menus show them: modifiers in the order Ctrl,
// Alt, Shift, then the key ("Ctrl+Shift+F", "Shift+F7", "Alt+Left", "F2").
// To add a shortcut, add a row to the table in Shortcuts.cpp.
#pragma once

#include "platform/afx/AfxTypes.h"

#include <span>
#include <string>
#include <string_view>

namespace afx {

struct Shortcut {
    const char* keys;
    UINT command;        // 0: no command; the window that has the focus handles the keys
    const char* group;   // the heading Help > Keyboard Shortcuts lists it under ("File", "Edit", ...)
    const char* action;  // what the keys do, in the user's words
};

// Every shortcut, in the order Help > Keyboard Shortcuts lists them.
std::span<const Shortcut> ShortcutTable();

// The keys of `command`, empty when it has none (the first row wins).
std::string_view ShortcutKeys(UINT command);
// The command `keys` run (modifiers in any order, case ignored); 0 when
// they run none.
UINT ShortcutCommand(std::string_view keys);
// The keys a key press makes: "Ctrl+Shift+F2" for F2 with Ctrl and Shift
// held; empty for a key without a name here.
std::string KeysOfPress(UINT virtualKey, bool ctrl, bool alt, bool shift);

// A menu item's text with its command's keys after a tab; a text with a tab
// of its own, or a command without keys, is kept as it is.
std::string WithShortcut(const std::string& text, UINT command);

}  // namespace afx
