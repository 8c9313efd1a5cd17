// The marker bytes that code text refuses from the user.
#include "quill/links/MarkerBytes.h"

#include "quill/links/LinkMarkers.h"
#include "quill/links/LinkRecords.h"

#include <algorithm>

namespace quill::links {

bool IsRefusedTypedByte(char c, MarkerRule rule)
{
    if (c == kQuestionMarker)
        return rule != MarkerRule::TemplateCode;
    return c == kLinkStart || c == kLinkEnd;
}

bool IsWellFormedStoredLink(std::string_view body)
{
    const StoredLinkFields fields = ParseStoredLink(body);
    if (fields.oid.size() != kOidStringLength || (fields.lengthWord != kShortWord && fields.lengthWord != kLongWord))
        return false;
    return body.size() == fields.oid.size() + fields.lengthWord.size() + 2 && body.back() == ';';
}

bool HasStrayMarkerBytes(std::string_view text, MarkerRule rule)
{
    // A record that is not a well-formed stored link keeps its bytes, markers included.
    const std::string outside = RewriteLinkRecords(text, [](std::string_view body, std::string& out) {
                                    if (!IsWellFormedStoredLink(body)) {
                                        out += kLinkStart;
                                        out += body;
                                        out += kLinkEnd;
                                    }
                                }).text;
    return std::any_of(outside.begin(), outside.end(), [&](char c) { return IsRefusedTypedByte(c, rule); });
}

} // namespace quill::links
