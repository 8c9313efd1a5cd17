/*
 * Cuts a status text into lines and gives each the identifier its message leads to.
 * SplitStatusText carries one target from line to line; a bracketed or angled part may change it,
 * and each line stores the value it has at that point. Only the bracketed form also shortens the
 * shown text.
 */
#include "quill/controllers/StatusOutput.h"

#include "platform/base/CodeMarkers.h"

namespace quill::controllers {
namespace {

// The text after the first `open` up to the first `close` after it (empty
// when there is no `close`); nothing when there is no `open`.
bool Between(std::string_view line, char open, char close, std::string_view& inside)
{
    const std::size_t start = line.find(open);
    if (start == std::string_view::npos)
        return false;
    const std::size_t end = line.find(close, start + 1);
    inside = end == std::string_view::npos ? std::string_view() : line.substr(start + 1, end - start - 1);
    return true;
}

// `part` must not be empty, or the search would match at the same place forever; the caller's
// leading ":" ensures that. The search resumes where the text was cut.
void EraseAll(std::string& line, const std::string& part)
{
    for (std::size_t at = line.find(part); at != std::string::npos; at = line.find(part, at))
        line.erase(at, part.size());
}

void ApplyBracketed(std::string& line, std::string_view inside, const std::string& blockOid, std::string& target)
{
    if (inside.empty())
        return;
    const std::size_t first = inside.find(':');
    if (first == std::string_view::npos) {
        target = blockOid;
        return;
    }
    const std::string_view rest = inside.substr(first + 1);
    const std::size_t second = rest.find(':');
    if (second == std::string_view::npos)
        return;
    // With "(12:5:AB7) text" the part after the second colon is "AB7": it becomes the target and
    // the line is shown as "(12:5) text". A part with a single colon has returned above and keeps
    // the old target.
    const std::string identifier(rest.substr(second + 1));
    target = identifier;
    EraseAll(line, ":" + identifier);
}

void ApplyAngled(std::string_view inside, const std::string& blockOid, const TextObjectLookup& lookup,
                 std::string& target)
{
    if (inside.empty()) {
        target = blockOid;
        return;
    }
    const std::size_t first = inside.find(':');
    if (first == std::string_view::npos)
        return;
    // The name is everything after the first colon, further colons included. An empty name or an
    // empty lookup function leaves the target as it was.
    const std::string name(inside.substr(first + 1));
    if (!name.empty() && lookup)
        target = lookup(name);
}

}  // namespace

bool IsStatusTextChar(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if (c == codetext::kQuestionMarker || c == codetext::kLinkStart)
        return true;
    return byte == 9 || byte == 10 || byte == 13 || (byte >= 32 && byte <= 126);
}

std::vector<StatusLine> SplitStatusText(std::string_view text, const std::string& blockOid,
                                        const TextObjectLookup& lookup)
{
    std::vector<StatusLine> lines;
    std::string target = blockOid;
    while (!text.empty() && IsStatusTextChar(text.front())) {
        const std::size_t eol = text.find("\r\n");
        // The CR LF stays with its line; a last line without one takes the rest of the text, so
        // each pass removes at least one byte.
        const std::size_t length = eol == std::string_view::npos ? text.size() : eol + 2;
        std::string line(text.substr(0, length));
        text.remove_prefix(length);
        std::string_view inside;
        // `inside` is a view into this copy, because ApplyBracketed erases from `line` while it
        // still reads the view.
        const std::string original = line;
        if (Between(original, '(', ')', inside))
            ApplyBracketed(line, inside, blockOid, target);
        else if (Between(original, '<', '>', inside))
            ApplyAngled(inside, blockOid, lookup, target);
        lines.push_back({std::move(line), target});
    }
    return lines;
}

}  // namespace quill::controllers
