// Searching a contiguous single-byte text: literal search (case-sensitive or
// not, whole words or not) and regular expressions through PCRE2. Positions
// are byte offsets into the text.
#pragma once

#include "platform/edit/BytePairScan.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace secedit {

struct SearchQuery {
    std::string pattern;
    bool matchCase = false;
    bool wholeWord = false;
    bool regex = false;
    bool operator==(const SearchQuery&) const = default;
};

struct SearchHit {
    std::int64_t position = -1;  // -1: nothing found
    std::int64_t length = 0;
    bool Found() const { return position >= 0; }
};

class TextSearch {
public:
    TextSearch();
    ~TextSearch();
    TextSearch(const TextSearch&) = delete;
    TextSearch& operator=(const TextSearch&) = delete;

    // Prepares a query; answers false (with a message) when a regular
    // expression does not compile or the pattern is empty.
    bool Prepare(const SearchQuery& query, std::string* error = nullptr);

    // First match that starts in [from, limit) of `text`.
    SearchHit Forward(std::string_view text, std::int64_t from, std::int64_t limit);
    // Last match that starts in [from, limit) of `text`.
    SearchHit Backward(std::string_view text, std::int64_t from, std::int64_t limit);

    // The replacement for the regular-expression match that starts at
    // `position`, with "$1", "${name}" and "$$" filled in from the match.
    // False (with a message) when the replacement text is not valid.
    bool Expand(std::string_view text, std::int64_t position, const std::string& replacement, std::string& out,
                std::string* error);

    const SearchQuery& Query() const { return m_query; }
    static bool IsWordByte(unsigned char c);

private:
    SearchHit LiteralForward(std::string_view text, std::int64_t from, std::int64_t limit) const;
    SearchHit LiteralBackward(std::string_view text, std::int64_t from, std::int64_t limit) const;
    SearchHit RegexForward(std::string_view text, std::int64_t from, std::int64_t limit);
    SearchHit RegexBackward(std::string_view text, std::int64_t from, std::int64_t limit);
    bool AtWordBounds(std::string_view text, std::int64_t position, std::int64_t length) const;

    SearchQuery m_query;
    BytePair m_pair;  // of a literal pattern
    struct Regex;
    std::unique_ptr<Regex> m_regex;  // set while m_query.regex holds
};

} // namespace secedit
