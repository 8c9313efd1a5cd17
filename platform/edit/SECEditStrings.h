// The messages and command ids of the editing component. Texts are looked up
// in the application's string table first (so the program can hold them with
// its other strings) and fall back to the component's own texts.
#pragma once

#include "platform/base/WinTypes.h"

#include <string>
#include <string_view>

namespace secedit {

// Message ids.
constexpr UINT IDS_FILE_READ_ONLY = 22600;
constexpr UINT IDS_STRING_NOT_FOUND = 22601;
constexpr UINT IDS_SEARCH_FINISHED = 22602;
constexpr UINT IDS_REPLACE_READ_ONLY = 22603;
constexpr UINT IDS_LINE_TOO_LONG = 22604;
constexpr UINT IDS_REPLACED_IN_SELECTION = 22605;
constexpr UINT IDS_REPLACED_IN_DOCUMENT = 22606;
constexpr UINT IDS_UNTITLED = 22607;
constexpr UINT IDS_PAGE_NUMBER = 22608;
constexpr UINT IDS_NO_COMMENTS = 22609;
constexpr UINT IDS_COMMENT_END_INSIDE = 22610;

// The text of message `id`.
std::string LoadMessage(UINT id);
// Message `id` with "%1" replaced by `text`.
std::string FormatMessage(UINT id, std::string_view text);
// Message `id` with "%d" replaced by `number`.
std::string FormatMessage(UINT id, int number);

} // namespace secedit
