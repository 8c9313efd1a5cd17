// Single-byte text as the commands print and read it: every byte outside
// 0x20 to 0x7E other than line feed and tab is written \xHH, a backslash \\.
#pragma once

#include <optional>
#include <string>

namespace cli {

std::string EscapeText(const std::string& text);
// The same for text that must stay on one line (a name in a header line):
// line feed and tab are written \x0A and \x09 too.
std::string EscapeLine(const std::string& text);
// A message for the terminal: line breaks become spaces, and every other
// control byte is written \xHH, so that no stored text can move the cursor,
// clear the screen or fake a line; other bytes pass unchanged.
std::string TerminalLine(const std::string& text);
// The bytes an escaped text stands for; nothing when an escape is malformed
// (a backslash not followed by a backslash or by x and two hex digits).
std::optional<std::string> UnescapeText(const std::string& text);

}  // namespace cli
