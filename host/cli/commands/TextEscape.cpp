/*
 * Turns raw bytes into printable ASCII text and back, each way in one pass. The backslash is
 * escaped too, so text that already reads \x41 survives a round trip. Decoding takes hex digits of
 * either case and gives up the whole text at the first bad escape.
 */
#include "host/cli/commands/TextEscape.h"

namespace cli {
namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string EscapeText(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, because a negative char would index outside kHex below; byte 0xE9 gives digits 14
    // and 9, written \xE9.
    for (unsigned char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n' || c == '\t' || (c >= 0x20 && c <= 0x7E))
            out += static_cast<char>(c);
        else
            out += std::string("\\x") + kHex[c >> 4] + kHex[c & 0xF];
    }
    return out;
}

std::optional<std::string> UnescapeText(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            ++i;
            continue;
        }
        // The length test comes first and guards the reads after it.
        if (i + 3 >= text.size() || text[i + 1] != 'x' || HexValue(text[i + 2]) < 0 || HexValue(text[i + 3]) < 0)
            return std::nullopt;
        out += static_cast<char>(HexValue(text[i + 2]) * 16 + HexValue(text[i + 3]));
        i += 3;
    }
    return out;
}

}  // namespace cli
