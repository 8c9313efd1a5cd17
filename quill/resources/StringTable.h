// The component's string table: every message, menu item text, prompt and
// caption that the component shows, looked up by its resource number.
#pragma once

#include "platform/base/WinTypes.h"

#include <span>
#include <string>
#include <string_view>

namespace quill {

// One entry of the string table. The text is single-byte and may hold line
// breaks, tabs and trailing spaces exactly as they are shown.
struct StringEntry {
    UINT id;
    std::string_view text;
};

// Every entry of the table, ordered by ascending id (each id once).
std::span<const StringEntry> StringTableEntries();

// The text of string `id`, or empty text when the table has no such string
// (as a string resource that is absent loads as empty text).
std::string LoadString(UINT id);

} // namespace quill
