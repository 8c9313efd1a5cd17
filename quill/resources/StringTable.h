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

// The text of string `id` in the component's own table; empty when it has
// no such string.
std::string_view OwnString(UINT id);

// The text of string `id` as the resources in use give it: the current
// resource module and the framework's resource chain first, then the
// component's own table, so that every message is still shown when the
// resource module is missing. Empty text when no one has the string.
std::string LoadString(UINT id);

} // namespace quill
