// Recognition of link lines and blocks in code text.
#include "quill/links/LinkText.h"

#include "quill/links/LinkBlock.h"
#include "quill/links/LinkMarkers.h"

#include <algorithm>

namespace quill::links {
namespace {

// Characters a whole-block selection's tail is taken from, and the tail it
// must equal after trimming: end banner, CR LF, closing line.
constexpr std::size_t kTailTakenLength = 152;

const std::string& WholeBlockHead()
{
    static const std::string head = [] {
        std::string text(OpeningLine());
        text += kCrLf;
        text += BeginBanner();
        text += kCrLf;
        text += FrameLine();
        text += kCrLf;
        text += kNamePrefix;
        return text;
    }();
    return head;
}

const std::string& WholeBlockTail()
{
    static const std::string tail = std::string(EndBanner()) + std::string(kCrLf) +
                                    std::string(ClosingLine());
    return tail;
}

} // namespace

bool IsOpeningLine(std::string_view line)
{
    return line.size() >= 3 && line[0] == kLinkStart && line[1] == '-' && line[2] == '>';
}

bool IsClosingLine(std::string_view line)
{
    line = TrimRight(line);
    return !line.empty() && line.back() == kLinkEnd;
}

bool HasLinkLinePrefix(std::string_view line)
{
    return line.starts_with(kLinkLinePrefix);
}

std::vector<bool> MarkLinkLines(std::string_view text)
{
    std::vector<bool> marks;
    // Whether the nearest line so far not beginning with "-> " is an opening
    // line whose block has not been closed yet.
    bool belowOpening = false;
    std::size_t pos = 0;
    while (true) {
        // Only CR LF ends a line; a lone CR or LF belongs to its line.
        std::size_t end = text.find("\r\n", pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? end : end - pos);
        if (HasLinkLinePrefix(line)) {
            marks.push_back(belowOpening);
        } else {
            belowOpening = IsOpeningLine(line);
            marks.push_back(belowOpening);
        }
        if (belowOpening && IsClosingLine(line))
            belowOpening = false;
        if (end == std::string_view::npos)
            return marks;
        pos = end + 2;
    }
}

std::string GetLinkName(std::string_view blockText)
{
    std::size_t start = blockText.find(kNamePrefix);
    if (start == std::string_view::npos)
        return {};
    start += kNamePrefix.size();
    std::size_t bar = blockText.find("|\r\n", start);
    if (bar == std::string_view::npos)
        return {};
    return std::string(TrimRight(blockText.substr(start, bar - start)));
}

bool IsWholeLinkBlock(std::string_view text, bool caretInColumnZero)
{
    if (!text.starts_with(WholeBlockHead()) || text.size() < kTailTakenLength)
        return false;
    std::string_view tail = text.substr(text.size() - kTailTakenLength);
    if (caretInColumnZero)
        tail = TrimRight(tail);
    if (tail != WholeBlockTail())
        return false;
    return std::count(text.begin(), text.end(), kLinkStart) == 1 &&
           std::count(text.begin(), text.end(), kLinkEnd) == 1;
}

} // namespace quill::links
