// Substitution-question markers in code text: a marker is the byte 0xA4, a
// token (the question's name when displayed, its identifier string when
// stored) and a second 0xA4. An opening 0xA4 with no closing one opens no
// marker: it and all the text after it are kept as they stand.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quill::links {

// The result of rewriting the markers of a text.
struct MarkerRewrite {
    std::string text;
    bool markerMet = false;  // the text holds at least one 0xA4
    std::size_t markers = 0; // complete markers whose token was replaced
};

// Gives the replacement of one marker's token.
using TokenReplacer = std::function<std::string(std::string_view token)>;

// Copies `text`, replacing the token of every complete marker by what
// `replace` answers; the marker bytes and all other text are kept.
MarkerRewrite RewriteQuestionMarkers(std::string_view text, const TokenReplacer& replace);

// The tokens of every complete marker, in text order.
std::vector<std::string> CollectQuestionTokens(std::string_view text);

// Replaces each marker's token by the value of the last key equal to it
// (`keys` and `values` are parallel lists, such as question names and
// identifier strings); a token that equals no key is replaced by `fallback`
// and reported through `onUnmatched`, once per marker. Linear in the text and
// the lists.
MarkerRewrite ReplaceQuestionTokens(std::string_view text, const std::vector<std::string>& keys,
                                    const std::vector<std::string>& values, std::string_view fallback,
                                    const std::function<void()>& onUnmatched);

} // namespace quill::links
