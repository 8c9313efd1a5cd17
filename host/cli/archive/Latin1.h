// Single-byte text in JSON documents. Every byte b of a single-byte string
// travels as the character U+00b, so any byte 0x00..0xFF survives a round
// trip through UTF-8 JSON unchanged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace archive {

// The UTF-8 form of single-byte text (one or two UTF-8 bytes per byte).
std::string Latin1ToUtf8(std::string_view bytes);

// The single-byte text of a UTF-8 string whose characters all lie in
// U+0000..U+00FF. On a character outside that range (or a malformed
// sequence) returns nothing and sets `badOffset` to the character's
// position, counted in characters from the start.
std::optional<std::string> Utf8ToLatin1(std::string_view utf8, std::size_t& badOffset);

}  // namespace archive
