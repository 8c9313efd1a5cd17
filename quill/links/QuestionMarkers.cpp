// Walking the question markers of a text.
#include "quill/links/QuestionMarkers.h"

#include "quill/links/LinkMarkers.h"

#include <unordered_map>

namespace quill::links {
namespace {

// Whether the byte at `pos` ends a token: the closing 0xA4, a link marker
// byte or the CR of a CR LF line end.
bool EndsToken(std::string_view text, std::size_t pos)
{
    const char c = text[pos];
    if (c == kQuestionMarker || c == kLinkStart || c == kLinkEnd)
        return true;
    return c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n';
}

// The position of the first byte at or after `from` that ends a token, or the
// length of the text.
std::size_t TokenEnd(std::string_view text, std::size_t from)
{
    while (from < text.size() && !EndsToken(text, from))
        ++from;
    return from;
}

// Calls `visit(open, close)` with the positions of both bytes of every
// complete marker, in order.
template <typename Visit>
void ForEachMarker(std::string_view text, Visit&& visit)
{
    for (auto marker = NextQuestionMarker(text, 0); marker; marker = NextQuestionMarker(text, marker->close + 1))
        visit(marker->open, marker->close);
}

} // namespace

std::optional<MarkerSpan> NextQuestionMarker(std::string_view text, std::size_t from)
{
    std::size_t open = text.find(kQuestionMarker, from);
    while (open != std::string_view::npos) {
        const std::size_t end = TokenEnd(text, open + 1);
        if (end < text.size() && text[end] == kQuestionMarker)
            return MarkerSpan{open, end};
        // No 0xA4 lies between this one and `end`: it stays text, and the
        // next opening 0xA4 can only come at or after `end`.
        open = text.find(kQuestionMarker, end);
    }
    return std::nullopt;
}

std::optional<MarkerSpan> QuestionMarkerHolding(std::string_view text, std::size_t column)
{
    for (auto marker = NextQuestionMarker(text, 0); marker && marker->open < column;
         marker = NextQuestionMarker(text, marker->close + 1)) {
        if (column <= marker->close)
            return marker;
    }
    return std::nullopt;
}

MarkerRewrite RewriteQuestionMarkers(std::string_view text, const TokenReplacer& replace)
{
    MarkerRewrite result;
    result.markerMet = text.find(kQuestionMarker) != std::string_view::npos;
    result.text.reserve(text.size());
    std::size_t copied = 0;
    ForEachMarker(text, [&](std::size_t open, std::size_t close) {
        result.text.append(text, copied, open + 1 - copied);
        result.text += replace(text.substr(open + 1, close - open - 1));
        result.text += kQuestionMarker;
        ++result.markers;
        copied = close + 1;
    });
    result.text.append(text, copied);
    return result;
}

std::vector<std::string> CollectQuestionTokens(std::string_view text)
{
    std::vector<std::string> tokens;
    ForEachMarker(text, [&](std::size_t open, std::size_t close) {
        tokens.emplace_back(text.substr(open + 1, close - open - 1));
    });
    return tokens;
}

MarkerRewrite ReplaceQuestionTokens(std::string_view text, const std::vector<std::string>& keys,
                                    const std::vector<std::string>& values, std::string_view fallback,
                                    const std::function<void()>& onUnmatched)
{
    // Later keys overwrite earlier ones, so the last equal key wins.
    std::unordered_map<std::string_view, std::string_view> lastValue;
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i)
        lastValue[keys[i]] = values[i];
    return RewriteQuestionMarkers(text, [&](std::string_view token) {
        auto it = lastValue.find(token);
        if (it != lastValue.end())
            return std::string(it->second);
        onUnmatched();
        return std::string(fallback);
    });
}

} // namespace quill::links
