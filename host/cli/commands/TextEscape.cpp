/*
 * Converts single-byte text to and from a printable form with backslash escapes. EscapeText and
 * EscapeLine share Escape and differ only in whether line feed and tab stay as they are;
 * UnescapeText reverses both. TerminalLine is one-way, since it leaves backslashes single.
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

std::string Hex(unsigned char c)
{
    static const char kHex[] = "0123456789ABCDEF";
    return std::string("\\x") + kHex[c >> 4] + kHex[c & 0xF];
}

std::string Escape(const std::string& text, bool keepLineFeedAndTab)
{
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if ((keepLineFeedAndTab && (c == '\n' || c == '\t')) || (c >= 0x20 && c <= 0x7E))
            out += static_cast<char>(c);
        else
            out += Hex(c);
    }
    return out;
}

}  // namespace

std::string EscapeText(const std::string& text) { return Escape(text, true); }

std::string EscapeLine(const std::string& text) { return Escape(text, false); }

std::string TerminalLine(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // Read as unsigned, bytes from 0x80 up are not below 0x20 and pass unchanged; a signed char
    // would make them negative and have them escaped.
    for (unsigned char c : text) {
        if (c == '\n' || c == '\r')
            out += ' ';
        else if (c < 0x20 || c == 0x7F)
            out += Hex(c);
        else
            out += static_cast<char>(c);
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
        // An escape takes four characters, i to i + 3, so the length is tested before the digits
        // are read. \x41 gives 4 * 16 + 1 = 65, the letter A.
        if (i + 3 >= text.size() || text[i + 1] != 'x' || HexValue(text[i + 2]) < 0 || HexValue(text[i + 3]) < 0)
            return std::nullopt;
        out += static_cast<char>(HexValue(text[i + 2]) * 16 + HexValue(text[i + 3]));
        i += 3;
    }
    return out;
}

}  // namespace cli
