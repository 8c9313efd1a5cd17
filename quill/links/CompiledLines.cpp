#include "quill/links/CompiledLines.h"

#include "quill/links/LinkRecords.h"
#include "quill/links/LinkText.h"

#include <algorithm>

namespace quill::links {
namespace {

struct Block {
    std::size_t start = 0;  // of the start marker
    std::size_t end = 0;    // after the end marker
};

int LineOf(std::string_view text, std::size_t offset, std::size_t& from, int& line)
{
    // Counts on from the last place asked for: the callers go forward.
    for (std::size_t lf = text.find('\n', from); lf != std::string_view::npos && lf < offset; lf = text.find('\n', from)) {
        ++line;
        from = lf + 1;
    }
    return line;
}

} // namespace

std::vector<ShownLine> MapCompiledLines(std::string_view shown, std::string_view compiled,
                                        const std::vector<std::pair<std::size_t, std::size_t>>& codeSpans)
{
    std::vector<Block> blocks;
    std::size_t start = 0;
    std::size_t end = 0;
    for (std::size_t pos = 0; FindRecord(shown, pos, start, end); pos = end + 1)
        blocks.push_back({start, end + 1});
    if (blocks.size() != codeSpans.size())
        return {};
    std::vector<ShownLine> lines;
    std::size_t shownFrom = 0;
    int shownLine = 0;
    std::size_t lineStart = 0;
    // Each compiled line maps by where it starts: in a code span to its
    // block's first line, else to the same place in the shown text.
    std::size_t span = 0;
    for (;;) {
        while (span < codeSpans.size() && codeSpans[span].second <= lineStart)
            ++span;
        ShownLine mapped;
        if (span < codeSpans.size() && codeSpans[span].first <= lineStart && lineStart < codeSpans[span].second) {
            mapped.line = LineOf(shown, blocks[span].start, shownFrom, shownLine);
            mapped.within = GetLinkName(shown.substr(blocks[span].start, blocks[span].end - blocks[span].start));
        } else {
            // The shown offset: after the last block before this place, by the same distance.
            std::size_t compiledBase = 0;
            std::size_t shownBase = 0;
            if (span > 0) {
                compiledBase = codeSpans[span - 1].second;
                shownBase = blocks[span - 1].end;
            }
            const std::size_t offset = std::min(shownBase + (lineStart - compiledBase), shown.size());
            mapped.line = LineOf(shown, offset, shownFrom, shownLine);
        }
        lines.push_back(std::move(mapped));
        const std::size_t lf = compiled.find('\n', lineStart);
        if (lf == std::string_view::npos)
            break;
        lineStart = lf + 1;
    }
    return lines;
}

namespace {

// The lines of a text without their line ends.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (;;) {
        const std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (lf == std::string_view::npos)
            return lines;
        text.remove_prefix(lf + 1);
    }
}

} // namespace

int MatchingLine(std::string_view from, int line, std::string_view to)
{
    const std::vector<std::string_view> fromLines = Lines(from);
    const std::vector<std::string_view> toLines = Lines(to);
    const int last = static_cast<int>(toLines.size()) - 1;
    if (line < 0 || line >= static_cast<int>(fromLines.size()))
        return -1;
    const std::string_view wanted = fromLines[static_cast<std::size_t>(line)];
    for (int distance = 0; distance <= std::max(line, last - line); ++distance) {
        for (const int candidate : {line - distance, line + distance}) {
            if (candidate >= 0 && candidate <= last && toLines[static_cast<std::size_t>(candidate)] == wanted)
                return candidate;
        }
    }
    return -1;
}

} // namespace quill::links
