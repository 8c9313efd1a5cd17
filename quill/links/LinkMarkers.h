// The marker bytes that frame links and question markers in code text, and the
// other fixed pieces that every link text function shares.
#pragma once

#include "platform/base/CodeMarkers.h"

#include <cstddef>
#include <string_view>

namespace quill::links {

using codetext::kLinkEnd;
using codetext::kLinkStart;
using codetext::kQuestionMarker;

// Line end of code text.
constexpr std::string_view kCrLf = "\r\n";

// The identifier string of no object; stored for links and questions that
// cannot be resolved.
constexpr std::string_view kNullOidString = "0-000-0000-00000000";
// Length of every identifier string.
constexpr std::size_t kOidStringLength = 19;

// Length words of a stored link record.
constexpr std::string_view kShortWord = "SHORT";
constexpr std::string_view kLongWord = "LONG";

// True for the bytes that trailing white space trimming removes (the ASCII
// blanks only; bytes 0x80 and above are always text).
constexpr bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// `text` without its trailing white space.
constexpr std::string_view TrimRight(std::string_view text)
{
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace quill::links
