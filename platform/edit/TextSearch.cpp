// Finds a literal text or a PCRE2 pattern in a block of bytes, forward or backward, and expands
// regular expression replacements. Prepare has to succeed first: it stores the query and builds
// either the byte pair for literal scans or the compiled pattern, and the other methods rely on
// these. Forward and Backward trim the range and choose one of four searchers. The range limits
// where a match starts; it may end beyond limit. The whole-word test runs on each candidate, and a
// rejected one sends the search on. The width macro must stand before pcre2.h, which needs it to
// choose its function names.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "platform/edit/TextSearch.h"

#include <pcre2.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace secedit {

// Owns both PCRE2 objects. The free functions accept null, so a partly filled Regex can be
// destroyed too.
struct TextSearch::Regex {
    pcre2_code* code = nullptr;
    pcre2_match_data* match = nullptr;
    ~Regex()
    {
        pcre2_match_data_free(match);
        pcre2_code_free(code);
    }
};

namespace {

// Folds single bytes by the C locale. The parameter is unsigned because tolower is undefined for
// negative values other than EOF.
unsigned char Lower(unsigned char c) { return static_cast<unsigned char>(std::tolower(c)); }

bool EqualNoCase(const char* a, const char* b, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i)
        if (Lower(static_cast<unsigned char>(a[i])) != Lower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

TextSearch::TextSearch() = default;
// Defined here, where Regex is a complete type, because deleting the compiled pattern needs its
// destructor.
TextSearch::~TextSearch() = default;

bool TextSearch::Expand(std::string_view text, std::int64_t position, const std::string& replacement,
                        std::string& out, std::string* error)
{
    // Without a compiled pattern the search was literal, so the replacement is taken as it stands
    // and a $1 in it stays a $1.
    if (!m_regex) {
        out = replacement;
        return true;
    }
    // Matches once more exactly at position and returns only the expanded replacement, not the
    // text around it. With (\w+)=(\w+) and $2=$1, a hit on a=b gives b=a. A group that took no
    // part expands to nothing, and a buffer that is too small reports the size it needs.
    const uint32_t options = PCRE2_ANCHORED | PCRE2_SUBSTITUTE_REPLACEMENT_ONLY | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH
                             | PCRE2_SUBSTITUTE_UNSET_EMPTY;
    // A first guess: a replacement of 10 bytes gets 84. Should groups expand to more, the second
    // attempt uses the reported size.
    PCRE2_SIZE length = replacement.size() * 2 + 64;
    for (int attempt = 0; attempt < 2; ++attempt) {
        out.resize(length);
        int rc = pcre2_substitute(m_regex->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(),
                                  static_cast<PCRE2_SIZE>(position), options, nullptr, nullptr,
                                  reinterpret_cast<PCRE2_SPTR>(replacement.data()), replacement.size(),
                                  reinterpret_cast<PCRE2_UCHAR*>(out.data()), &length);
        if (rc == PCRE2_ERROR_NOMEMORY)
            continue;  // `length` now holds the size needed
        if (rc < 0) {
            if (error) {
                PCRE2_UCHAR message[256];
                pcre2_get_error_message(rc, message, sizeof message);
                *error = reinterpret_cast<const char*>(message);
            }
            return false;
        }
        // On success length leaves out the terminating zero, so this trims it along with the
        // unused room.
        out.resize(length);
        return true;
    }
    return false;
}

bool TextSearch::IsWordByte(unsigned char c) { return std::isalnum(c) || c == '_'; }

bool TextSearch::Prepare(const SearchQuery& query, std::string* error)
{
    m_query = query;
    // Dropped before anything can fail, so a failed Prepare never leaves the previous pattern in
    // use. For a literal query the null pointer is also what Expand checks.
    m_regex.reset();
    if (query.pattern.empty()) {
        if (error)
            *error = "empty search text";
        return false;
    }
    if (!query.regex) {
        m_pair = BytePair::Of(query.pattern, query.matchCase);
        return true;
    }
    pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
    // CR, LF and CRLF all count as line ends for ^, $ and the dot.
    pcre2_set_newline(context, PCRE2_NEWLINE_ANYCRLF);
    int code = 0;
    PCRE2_SIZE offset = 0;
    uint32_t options = PCRE2_MULTILINE | (query.matchCase ? 0 : PCRE2_CASELESS);
    pcre2_code* compiled = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(query.pattern.data()),
                                         query.pattern.size(), options, &code, &offset, context);
    pcre2_compile_context_free(context);
    if (!compiled) {
        if (error) {
            PCRE2_UCHAR message[256];
            pcre2_get_error_message(code, message, sizeof message);
            *error = reinterpret_cast<const char*>(message);
        }
        return false;
    }
    // The result is not checked: where JIT is not available, pcre2_match interprets the pattern
    // instead.
    pcre2_jit_compile(compiled, PCRE2_JIT_COMPLETE);
    m_regex = std::make_unique<Regex>();
    m_regex->code = compiled;
    // Sized for the pattern's groups and reused by every match, so a regex search overwrites the
    // result of the one before.
    m_regex->match = pcre2_match_data_create_from_pattern(compiled, nullptr);
    return true;
}

// Looks only at the bytes just outside the match; the ends of the text count as bounds. In "concat
// cat", the cat at 3 is refused because of the n before it, while the one at 7 has a blank before
// it and the text's end after it.
bool TextSearch::AtWordBounds(std::string_view text, std::int64_t position, std::int64_t length) const
{
    if (!m_query.wholeWord)
        return true;
    auto byte = [&](std::int64_t i) { return static_cast<unsigned char>(text[static_cast<std::size_t>(i)]); };
    bool before = position > 0 && IsWordByte(byte(position - 1));
    std::int64_t end = position + length;
    bool after = end < static_cast<std::int64_t>(text.size()) && IsWordByte(byte(end));
    return !before && !after;
}

SearchHit TextSearch::Forward(std::string_view text, std::int64_t from, std::int64_t limit)
{
    limit = std::min<std::int64_t>(limit, static_cast<std::int64_t>(text.size()));
    // A start outside the range finds nothing here, whereas Backward raises a negative from to 0,
    // since there it is only the lower bound.
    if (from < 0 || from >= limit)
        return {};
    return m_query.regex ? RegexForward(text, from, limit) : LiteralForward(text, from, limit);
}

SearchHit TextSearch::Backward(std::string_view text, std::int64_t from, std::int64_t limit)
{
    limit = std::min<std::int64_t>(limit, static_cast<std::int64_t>(text.size()));
    from = std::max<std::int64_t>(from, 0);
    if (from >= limit)
        return {};
    return m_query.regex ? RegexBackward(text, from, limit) : LiteralBackward(text, from, limit);
}

// A search that matches case runs memmem, which is linear whatever the
// pattern; the others look only at the places where the first and last
// bytes of the pattern fit, so every search costs one pass over the text.
SearchHit TextSearch::LiteralForward(std::string_view text, std::int64_t from, std::int64_t limit) const
{
    const std::string& pattern = m_query.pattern;
    const std::int64_t n = static_cast<std::int64_t>(pattern.size());
    const char* base = text.data();
    if (m_query.matchCase) {
        // memmem may read to the end of the text, not just to stop, so that a match starting
        // before limit can run past it.
        const char* end = base + text.size();
        const char* stop = base + limit;  // a match must start before this
        for (const char* p = base + from; p < stop;) {
            auto* hit = static_cast<const char*>(memmem(p, static_cast<std::size_t>(end - p),
                                                        pattern.data(), pattern.size()));
            if (!hit || hit >= stop)
                return {};
            if (AtWordBounds(text, hit - base, n))
                return {hit - base, n};
            // Steps one byte, not the pattern's length, so that a candidate overlapping the
            // rejected one is still tried.
            p = hit + 1;
        }
        return {};
    }
    // One past the last start where the pattern fits: with 10 bytes of text and a pattern of 3 it
    // is 8, so 7 is the last start and the comparison stays inside the text.
    const std::int64_t to = std::min(limit, static_cast<std::int64_t>(text.size()) - n + 1);
    const std::int64_t hit = ScanForward(m_pair, base, from, to, [&](std::int64_t start) {
        return EqualNoCase(base + start, pattern.data(), static_cast<std::size_t>(n)) && AtWordBounds(text, start, n);
    });
    return hit < 0 ? SearchHit{} : SearchHit{hit, n};
}

SearchHit TextSearch::LiteralBackward(std::string_view text, std::int64_t from, std::int64_t limit) const
{
    const std::string& pattern = m_query.pattern;
    const std::int64_t n = static_cast<std::int64_t>(pattern.size());
    const char* base = text.data();
    const std::int64_t to = std::min(limit, static_cast<std::int64_t>(text.size()) - n + 1);
    // The pair scan proposes starts from the end towards from, and the lambda decides. Prepare
    // built the pair for the same matchCase setting, so scan and comparison agree on case.
    const std::int64_t hit = ScanBackward(m_pair, base, from, to, [&](std::int64_t start) {
        const bool equal = m_query.matchCase
                               ? std::memcmp(base + start, pattern.data(), static_cast<std::size_t>(n)) == 0
                               : EqualNoCase(base + start, pattern.data(), static_cast<std::size_t>(n));
        return equal && AtWordBounds(text, start, n);
    });
    return hit < 0 ? SearchHit{} : SearchHit{hit, n};
}

// Regular expressions match over the whole text, so ^ and $ see line ends;
// empty matches are skipped, since they cannot be shown or replaced.
SearchHit TextSearch::RegexForward(std::string_view text, std::int64_t from, std::int64_t limit)
{
    auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    std::int64_t at = from;
    while (at < limit) {
        // The whole text is passed with a start offset, not a shortened view, so lookbehinds and ^
        // can see what precedes at.
        int rc = pcre2_match(m_regex->code, subject, text.size(), static_cast<PCRE2_SIZE>(at), 0,
                             m_regex->match, nullptr);
        // No match and a matching error both end the search as not found.
        if (rc < 0)
            return {};
        PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(m_regex->match);
        std::int64_t start = static_cast<std::int64_t>(ovector[0]);
        std::int64_t length = static_cast<std::int64_t>(ovector[1]) - start;
        if (start >= limit)
            return {};
        if (length > 0 && AtWordBounds(text, start, length))
            return {start, length};
        // Continues after an empty or rejected match. For a* on "baa", the empty match at 0 is
        // passed over and the next try at 1 finds both letters.
        at = start + 1;
    }
    return {};
}

SearchHit TextSearch::RegexBackward(std::string_view text, std::int64_t from, std::int64_t limit)
{
    // Walk back block by block (each block ends at the next LF), so that a
    // backward search never rescans the text after the block it is in.
    auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    std::int64_t blockEnd = limit;
    while (blockEnd > from) {
        std::int64_t blockStart = blockEnd - 1;
        // Goes back to the start of the line or to from. In "ab\ncd\nef" with limit 8, the first
        // block is 6 to 8, the next 3 to 6, then 0 to 3.
        while (blockStart > from && text[static_cast<std::size_t>(blockStart - 1)] != '\n')
            --blockStart;
        auto* lineEnd = static_cast<const char*>(std::memchr(text.data() + blockStart, '\n', text.size() - static_cast<std::size_t>(blockStart)));
        // The subject runs through the block's LF even when limit cuts the line short, so $ and
        // matches beyond limit still work on the complete line.
        std::size_t subjectLength = lineEnd ? static_cast<std::size_t>(lineEnd - text.data() + 1) : text.size();
        SearchHit best;
        for (std::int64_t at = blockStart; at < blockEnd;) {
            int rc = pcre2_match(m_regex->code, subject, subjectLength, static_cast<PCRE2_SIZE>(at), 0,
                                 m_regex->match, nullptr);
            if (rc < 0)
                break;
            PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(m_regex->match);
            std::int64_t start = static_cast<std::int64_t>(ovector[0]);
            std::int64_t length = static_cast<std::int64_t>(ovector[1]) - start;
            if (start >= blockEnd)
                break;
            // PCRE2 matches only forward, so each later hit replaces the one before, and the last
            // to start in the block remains.
            if (length > 0 && AtWordBounds(text, start, length))
                best = {start, length};
            at = start + 1;
        }
        if (best.Found())
            return best;
        // Nothing starts in this block, so the line before it is next; at from the loop ends.
        blockEnd = blockStart;
    }
    return {};
}

} // namespace secedit
