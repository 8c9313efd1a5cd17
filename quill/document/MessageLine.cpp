#include "quill/document/MessageLine.h"

#include <optional>

namespace quill::document {

namespace {

// Larger line numbers are all past the end of any text.
constexpr int kLargestLine = 1 << 30;

// The text after the first `open` up to the next `close`; nothing when
// either is missing.
std::optional<std::string_view> Between(std::string_view text, char open, char close)
{
    std::size_t start = text.find(open);
    if (start == std::string_view::npos)
        return std::nullopt;
    std::size_t end = text.find(close, start + 1);
    if (end == std::string_view::npos)
        return std::nullopt;
    return text.substr(start + 1, end - start - 1);
}

// The decimal number at the start of `token`; 0 when it has none.
int LeadingNumber(std::string_view token)
{
    int number = 0;
    for (char c : token) {
        if (c < '0' || c > '9')
            break;
        // Checked before it grows, so that it never passes what an int holds.
        if (number > (kLargestLine - (c - '0')) / 10)
            return kLargestLine;
        number = number * 10 + (c - '0');
    }
    return number;
}

}  // namespace

std::optional<int> MessageLineIndex(std::string_view message)
{
    std::optional<std::string_view> token = message.find('<') != std::string_view::npos
                                                ? Between(message, '<', '>')
                                                : Between(message, '(', ')');
    if (!token)
        return std::nullopt;
    int line = LeadingNumber(*token);
    return line > 0 ? line - 1 : 0;
}

}  // namespace quill::document
