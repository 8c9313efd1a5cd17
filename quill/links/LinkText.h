// Recognising link blocks in code text: which lines belong to a link block,
// the display name of a block, and whether a piece of text is exactly one
// whole block. Pure text functions; the editing controllers use them to
// protect link lines, the conversions and link commands to find a block's
// entry in the document's reference table.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quill::links {

// A line whose first three characters are the start marker and "->".
bool IsOpeningLine(std::string_view line);
// A line whose last character, after trailing white space is removed, is the
// end marker.
bool IsClosingLine(std::string_view line);
// A line beginning with "-> ", as every link line but the opening line does.
bool HasLinkLinePrefix(std::string_view line);

// Whether line `index` is a link line: an opening line, or a line beginning
// with "-> " whose nearest line above not beginning with "-> " is an opening
// line, with no closing line between them: a block ends at its closing line,
// so a line typed below a block stays code whatever it begins with.
// `lineAt(i)` gives the text of line i (a string or a string view); the walk
// reads only the lines from `index` up to the start of its block.
template <typename LineAt>
bool IsLinkLine(long index, LineAt&& lineAt)
{
    {
        const auto& line = lineAt(index);
        if (IsOpeningLine(line))
            return true;
        if (!HasLinkLinePrefix(line))
            return false;
    }
    for (long i = index - 1; i >= 0; --i) {
        const auto& line = lineAt(i);
        if (IsClosingLine(line))
            return false;
        if (!HasLinkLinePrefix(line))
            return IsOpeningLine(line);
    }
    return false;
}

// The lines of a run of link lines: an opening line and every line beginning
// with "-> " below it, up to the first line that does not or the closing line.
struct LinkLineRange {
    long first;
    long last;
};

// The run of link lines that holds line `index` of a text of `lineCount`
// lines, or nothing when that line is not a link line. Reads only the lines
// of the run.
template <typename LineAt>
std::optional<LinkLineRange> LinkLinesAround(long index, long lineCount, LineAt&& lineAt)
{
    long first = index;
    while (true) {
        const auto& line = lineAt(first);
        if (first != index && IsClosingLine(line))
            return std::nullopt;
        if (IsOpeningLine(line))
            break;
        if (!HasLinkLinePrefix(line) || first == 0)
            return std::nullopt;
        --first;
    }
    long last = index;
    while (last + 1 < lineCount && !IsClosingLine(lineAt(last)) && HasLinkLinePrefix(lineAt(last + 1)))
        ++last;
    return LinkLineRange{first, last};
}

// For each line of `text` (lines split after each line feed; a text ending
// with a line feed has an empty last line), whether it is a link line. Linear
// in the text.
std::vector<bool> MarkLinkLines(std::string_view text);

// The display name of a link block: the text after "-> Reference Link Name: "
// up to the first "|" followed by CR LF, without trailing white space. Empty
// when the prefix or the bar is missing.
std::string GetLinkName(std::string_view blockText);

// Whether `text` (a selection) is exactly one whole link block. It must start
// with the block's first lines up to the name prefix, its last 152 characters
// (trailing white space removed when the caret stands in column 0, that is the
// selection ends at the start of the following line) must be the end banner
// with its CR LF and the closing line, and it must hold one start marker and
// one end marker only.
bool IsWholeLinkBlock(std::string_view text, bool caretInColumnZero);

} // namespace quill::links
