#include "platform/edit/AutoClose.h"

#include "platform/lexis/LineScanner.h"

namespace secedit {
namespace {

bool IsQuote(char c) { return c == '\'' || c == '"'; }

// Where a partner may be added: before nothing, a blank or a mark that ends
// an expression.
bool FreeAfter(std::string_view line, int col)
{
    if (col >= static_cast<int>(line.size()))
        return true;
    const char next = line[static_cast<std::size_t>(col)];
    return next == ' ' || next == '\t' || next == ')' || next == ']' || next == ';' || next == ',';
}

}  // namespace

char ClosingOf(char open)
{
    switch (open) {
    case '(': return ')';
    case '[': return ']';
    case '\'': return '\'';
    case '"': return '"';
    default: return '\0';
    }
}

AutoCloseAction AutoCloseFor(std::string_view line, int col, char typed)
{
    if (col < 0 || col > static_cast<int>(line.size()))
        return AutoCloseAction::none;
    const bool closer = typed == ')' || typed == ']' || IsQuote(typed);
    if (closer && col < static_cast<int>(line.size()) && line[static_cast<std::size_t>(col)] == typed)
        return AutoCloseAction::stepOver;
    if (ClosingOf(typed) == '\0' || !FreeAfter(line, col))
        return AutoCloseAction::none;
    // A quote right after a word or another quote closes or doubles one.
    if (IsQuote(typed) && col > 0) {
        const char before = line[static_cast<std::size_t>(col - 1)];
        if (lexis::IsWordByte(before) || IsQuote(before))
            return AutoCloseAction::none;
    }
    return AutoCloseAction::pair;
}

bool InsideEmptyPair(std::string_view line, int col)
{
    if (col <= 0 || col >= static_cast<int>(line.size()))
        return false;
    const char open = line[static_cast<std::size_t>(col - 1)];
    return ClosingOf(open) != '\0' && line[static_cast<std::size_t>(col)] == ClosingOf(open);
}

}  // namespace secedit
