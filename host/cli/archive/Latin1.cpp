/*
 * Converts between single-byte text and the UTF-8 that JSON needs, one character per byte in both
 * directions. Nothing is kept between calls.
 */
#include "host/cli/archive/Latin1.h"

namespace archive {

// Widens each byte from 0x80 up to two: 0xE9 gives 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
std::string Latin1ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (unsigned char b : bytes) {
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            continue;
        }
        out.push_back(static_cast<char>(0xC0 | (b >> 6)));
        out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
    return out;
}

std::optional<std::string> Utf8ToLatin1(std::string_view utf8, std::size_t& badOffset)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            continue;
        }
        // Only the two-byte sequences C2 80..C3 BF encode U+0080..U+00FF.
        const bool twoByteLatin1 = (lead == 0xC2 || lead == 0xC3) && i + 1 < utf8.size()
                                   && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80;
        if (!twoByteLatin1) {
            // Each decoded character added one byte, so the output size is the character position:
            // C3 A9 E2 82 AC stops at 1, not at byte 2.
            badOffset = out.size();
            return std::nullopt;
        }
        const auto next = static_cast<unsigned char>(utf8[++i]);
        // Undoes the split: C3 A9 gives 0xC0 | 0x29 = 0xE9.
        out.push_back(static_cast<char>(((lead & 0x03) << 6) | (next & 0x3F)));
    }
    return out;
}

}  // namespace archive
