/*
 * Decides from the text of a single line whether it opens or closes a block, and what one indent
 * level consists of. Both tests trim the line and compare whole words with fixed keyword lists,
 * ignoring case. No state is kept between lines, so nesting is left to the caller.
 */
#include "platform/edit/AutoIndent.h"

#include <algorithm>
#include <cctype>

namespace secedit {
namespace {

// The words that end a line opening a block, and the words a line opening
// one starts with.
constexpr std::string_view kOpeningEnds[] = {"THEN", "DO", "OF", "ELSE", "REPEAT"};
constexpr std::string_view kOpeningStarts[] = {"VAR", "VAR_INPUT", "VAR_OUTPUT", "VAR_IN_OUT", "VAR_GLOBAL",
                                               "VAR_EXTERNAL", "VAR_TEMP", "STRUCT", "TYPE", "STEP",
                                               "INITIAL_STEP", "TRANSITION", "ACTION", "PROGRAM", "FUNCTION",
                                               "FUNCTION_BLOCK", "REPEAT"};
// ELSE is also in kOpeningEnds: it ends one branch and begins the next, so a line holding just
// ELSE passes both tests.
constexpr std::string_view kClosing[] = {"END_IF",   "END_CASE",       "END_FOR",    "END_WHILE",  "END_REPEAT",
                                         "END_VAR",  "END_STRUCT",     "END_TYPE",   "END_STEP",   "END_TRANSITION",
                                         "END_ACTION", "END_PROGRAM", "END_FUNCTION", "END_FUNCTION_BLOCK",
                                         "ELSE",     "ELSIF",          "UNTIL"};

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool SameWord(std::string_view a, std::string_view b)
{
    // Sizes are compared first because std::equal reads as many characters of b as a has. The
    // unsigned char casts matter since toupper is undefined for negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

std::string_view Trimmed(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // Semicolons are dropped only at the end, so "  END_IF; " becomes "END_IF".
    const std::size_t last = line.find_last_not_of(" \t;");
    return line.substr(first, last >= first ? last - first + 1 : 0);
}

std::string_view FirstWord(std::string_view text)
{
    std::size_t end = 0;
    while (end < text.size() && IsWordChar(text[end]))
        ++end;
    return text.substr(0, end);
}

std::string_view LastWord(std::string_view text)
{
    std::size_t start = text.size();
    while (start > 0 && IsWordChar(text[start - 1]))
        --start;
    return text.substr(start);
}

template <std::size_t N>
bool AnyOf(const std::string_view (&words)[N], std::string_view word)
{
    return std::any_of(std::begin(words), std::end(words), [&](std::string_view w) { return SameWord(w, word); });
}

}  // namespace

// "IF a THEN" opens by its last word, "VAR_GLOBAL CONSTANT" by its first. Text after the keyword
// hides it: "IF a THEN (* x *)" ends in a bracket, so its last word is empty.
bool OpensBlock(std::string_view line)
{
    const std::string_view text = Trimmed(line);
    return !text.empty() && (AnyOf(kOpeningEnds, LastWord(text)) || AnyOf(kOpeningStarts, FirstWord(text)));
}

// The keyword must be the whole trimmed line: "END_IF;" closes, while "ELSIF b THEN" and "UNTIL x"
// do not.
bool ClosesBlock(std::string_view line)
{
    const std::string_view text = Trimmed(line);
    return !text.empty() && FirstWord(text).size() == text.size() && AnyOf(kClosing, text);
}

std::string IndentStep(std::string_view indent, int tabSize)
{
    if (indent.find('\t') != std::string_view::npos)
        return "\t";
    // A size of zero or less still gives one space; a negative one would otherwise turn into a
    // huge length in the cast.
    return std::string(static_cast<std::size_t>(std::max(1, tabSize)), ' ');
}

}  // namespace secedit
