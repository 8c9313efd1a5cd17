/*
 * Finds the matches of a search in a shown text and marks those that touch protected text. The
 * protected ranges are collected first, then sorted and merged. The matches are then walked from
 * left to right, with the line count carried along, and each is looked up in the ranges by binary
 * search. That lookup works only while the ranges stay sorted and apart.
 */
#include "quill/workspace/TextHits.h"

#include "platform/base/CodeMarkers.h"
#include "quill/links/QuestionMarkers.h"

#include <algorithm>

namespace quill::workspace {
namespace {

// A protected byte range of a shown text, [begin, end).
struct Range {
    std::size_t begin;
    std::size_t end;
};

std::size_t LineStart(std::string_view text, std::size_t at)
{
    // At 0, `at - 1` would wrap round and rfind would search the whole text. In "ab\ncd", 4 gives
    // 3, while 2, the line break itself, gives 0: a break belongs to the line it ends.
    const std::size_t nl = at == 0 ? std::string_view::npos : text.rfind('\n', at - 1);
    return nl == std::string_view::npos ? 0 : nl + 1;
}

std::size_t LineEnd(std::string_view text, std::size_t at)
{
    const std::size_t nl = text.find('\n', at);
    return nl == std::string_view::npos ? text.size() : nl + 1;
}

// The protected ranges, in text order and apart: whole lines of each link
// block and question markers with their names.
std::vector<Range> ProtectedRanges(std::string_view text, bool links, bool questionMarkers)
{
    std::vector<Range> ranges;
    // The flag stands as the loop condition, so false skips the scan. A start marker with no end
    // marker after it ends the scan and protects nothing.
    for (std::size_t at = 0; links;) {
        const std::size_t start = text.find(codetext::kLinkStart, at);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = text.find(codetext::kLinkEnd, start);
        if (end == std::string_view::npos)
            break;
        ranges.push_back({LineStart(text, start), LineEnd(text, end)});
        at = end + 1;
    }
    for (std::size_t at = 0; questionMarkers;) {
        std::optional<links::MarkerSpan> marker = links::NextQuestionMarker(text, at);
        if (!marker)
            break;
        ranges.push_back({marker->open, marker->close + 1});
        at = marker->close + 1;
    }
    // The two scans append independently, and the merge below compares only neighbours, so order
    // matters here.
    std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) { return a.begin < b.begin; });
    std::vector<Range> merged;
    for (const Range& r : ranges) {
        // Ranges that merely touch are joined too: [0,10) and [10,20) become [0,20). The max keeps
        // the outer end when a question marker lies inside a link block.
        if (!merged.empty() && r.begin <= merged.back().end)
            merged.back().end = std::max(merged.back().end, r.end);
        else
            merged.push_back(r);
    }
    return merged;
}

}  // namespace

std::vector<TextHit> FindHits(secedit::TextSearch& search, std::string_view text, bool links, bool questionMarkers)
{
    std::vector<TextHit> hits;
    const std::vector<Range> ranges = ProtectedRanges(text, links, questionMarkers);
    const auto size = static_cast<std::int64_t>(text.size());
    long line = 0;
    std::size_t lineStart = 0;
    std::size_t counted = 0;  // line breaks counted up to here
    for (std::int64_t from = 0; from < size;) {
        const secedit::SearchHit hit = search.Forward(text, from, size);
        if (!hit.Found())
            break;
        const auto offset = static_cast<std::size_t>(hit.position);
        const auto length = static_cast<std::size_t>(hit.length);
        // Only the breaks since the previous match are counted, so the text is not recounted for
        // each hit. A break at `offset` itself is left for the next round.
        for (std::size_t nl = text.find('\n', counted); nl != std::string_view::npos && nl < offset;
             nl = text.find('\n', nl + 1)) {
            ++line;
            lineStart = nl + 1;
        }
        counted = offset;
        std::size_t lineEnd = text.find('\n', offset);
        lineEnd = lineEnd == std::string_view::npos ? text.size() : lineEnd;
        // Drops the carriage return of a CRLF line end. The length test keeps an empty line from
        // looking at the byte before it.
        const std::size_t shownEnd = lineEnd > lineStart && text[lineEnd - 1] == '\r' ? lineEnd - 1 : lineEnd;
        TextHit found{offset, length, line, static_cast<long>(offset - lineStart),
                      std::string(text.substr(lineStart, shownEnd - lineStart)), false};
        // An empty match counts as one byte wide. With the range [10,20), an empty match at 10 is
        // protected, while those at 9 and 20 are not.
        const std::size_t last = offset + std::max<std::size_t>(length, 1);
        auto range = std::partition_point(ranges.begin(), ranges.end(), [&](const Range& r) { return r.end <= offset; });
        found.isProtected = range != ranges.end() && range->begin < last;
        hits.push_back(std::move(found));
        // Matches never overlap: the next search starts behind this one.
        from = hit.position + std::max<std::int64_t>(hit.length, 1);
    }
    return hits;
}

}  // namespace quill::workspace
