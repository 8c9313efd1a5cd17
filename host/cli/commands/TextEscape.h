// Single-byte text as the commands print and read it: every byte outside
// 0x20 to 0x7E other than line feed and tab is written \xHH, a backslash \\.
#pragma once

#include <optional>
#include <string>

namespace cli {

std::string EscapeText(const std::string& text);
// The bytes an escaped text stands for; nothing when an escape is malformed
// (a backslash not followed by a backslash or by x and two hex digits).
std::optional<std::string> UnescapeText(const std::string& text);

}  // namespace cli
