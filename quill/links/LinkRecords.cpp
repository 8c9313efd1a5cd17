// Walking, reading, writing and tidying link records.
#include "quill/links/LinkRecords.h"

#include "quill/links/LinkMarkers.h"

namespace quill::links {
namespace {

// Splits text into complete records and the plain text around them. FindRecord supplies the marker
// positions to both the general rewrite and the tidying pass, which copy the gap before each
// record, handle its body and resume just past its end marker. Whatever follows the last complete
// record is copied at the end, unmatched start markers included.
constexpr char kMarkers[] = {kLinkStart, kLinkEnd};

} // namespace

bool FindRecord(std::string_view text, std::size_t pos, std::size_t& start, std::size_t& end)
{
    start = text.find(kLinkStart, pos);
    while (start != std::string_view::npos) {
        end = text.find_first_of(std::string_view(kMarkers, 2), start + 1);
        if (end == std::string_view::npos)
            return false;
        if (text[end] == kLinkEnd)
            return true;
        // The later start marker becomes the new candidate: with S and E as markers, "SaSbE" gives
        // start 2 and end 4.
        start = end;
    }
    return false;
}


RecordRewrite RewriteLinkRecords(std::string_view text, const RecordReplacer& replace)
{
    RecordRewrite result;
    result.text.reserve(text.size());
    result.markerMet = text.find(kLinkStart) != std::string_view::npos;
    std::size_t pos = 0;
    std::size_t start = 0;
    std::size_t end = 0;
    while (FindRecord(text, pos, start, end)) {
        result.text.append(text, pos, start - pos);
        // Taken before the callback appends, so a replacement that adds nothing yields an empty
        // span.
        const std::size_t from = result.text.size();
        replace(text.substr(start + 1, end - start - 1), result.text);
        result.spans.emplace_back(from, result.text.size());
        ++result.records;
        pos = end + 1;
    }
    result.text.append(text, pos);
    return result;
}

StoredLinkFields ParseStoredLink(std::string_view body)
{
    std::size_t first = body.find(';');
    if (first == std::string_view::npos)
        return {body, {}};
    std::string_view rest = body.substr(first + 1);
    // Both fields are views into the body's storage and must not outlive it.
    return {body.substr(0, first), rest.substr(0, rest.find(';'))};
}

void AppendStoredLink(std::string& out, std::string_view oid, bool isShort)
{
    out += kLinkStart;
    out += oid;
    out += ';';
    out += isShort ? kShortWord : kLongWord;
    out += ';';
    out += kLinkEnd;
}

NormalisedLinks NormaliseStoredLinkText(std::string_view text)
{
    NormalisedLinks result;
    std::size_t pos = 0;
    std::size_t start = 0;
    std::size_t end = 0;
    while (FindRecord(text, pos, start, end)) {
        result.text.append(text, pos, start - pos);
        // Tests the output, not the source, so a CR LF just added after the previous record is not
        // doubled.
        if (!std::string_view(result.text).ends_with(kCrLf))
            result.text += kCrLf;
        std::string_view body = text.substr(start + 1, end - start - 1);
        std::size_t first = body.find(';');
        std::size_t second = first == std::string_view::npos ? first : body.find(';', first + 1);
        // For "ab;LONG;xy" the second ";" is at 7, so 8 of 10 characters stay and droppedText is
        // set; inserted line ends alone never set it.
        std::size_t kept = second == std::string_view::npos ? body.size() : second + 1;
        result.droppedText = result.droppedText || kept < body.size();
        result.text += kLinkStart;
        result.text += body.substr(0, kept);
        result.text += kLinkEnd;
        pos = end + 1;
        if (!text.substr(pos).starts_with(kCrLf))
            result.text += kCrLf;
    }
    result.text.append(text, pos);
    return result;
}

} // namespace quill::links
