// Substitution-question markers in code text: a marker is the byte 0xA4, a
// token (the question's name when displayed, its identifier string when
// stored) and a second 0xA4. A token never holds a CR LF line end nor a link
// marker byte (0xF0, 0xBA): an opening 0xA4 with no closing one before the end
// of its line, a link marker or the end of the text opens no marker, and it is
// kept as text like the bytes after it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quill::links {

// The positions of the opening and the closing 0xA4 of one complete marker.
struct MarkerSpan {
    std::size_t open = 0;
    std::size_t close = 0;
};

// The first complete marker whose opening 0xA4 stands at or after `from`, or
// none. Every walk over the markers of a text goes through this function;
// walking from just after each closing 0xA4 is linear in the text.
std::optional<MarkerSpan> NextQuestionMarker(std::string_view text, std::size_t from);

// The complete marker whose inside holds `column` (a column after its opening
// 0xA4, up to and including the column of its closing 0xA4), or none.
std::optional<MarkerSpan> QuestionMarkerHolding(std::string_view text, std::size_t column);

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
