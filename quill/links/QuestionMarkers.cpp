// Walking the question markers of a text.
#include "quill/links/QuestionMarkers.h"

#include "quill/links/LinkMarkers.h"

#include <unordered_map>

namespace quill::links {
namespace {

// Calls `visit(open, close)` with the positions of both bytes of every
// complete marker, in order.
template <typename Visit>
void ForEachMarker(std::string_view text, Visit&& visit)
{
    std::size_t pos = 0;
    while (true) {
        std::size_t open = text.find(kQuestionMarker, pos);
        if (open == std::string_view::npos)
            return;
        std::size_t close = text.find(kQuestionMarker, open + 1);
        if (close == std::string_view::npos)
            return;
        visit(open, close);
        pos = close + 1;
    }
}

} // namespace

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
