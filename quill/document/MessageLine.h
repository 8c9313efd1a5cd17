// The line an output-window message names: the number in its first
// angle-bracketed part ("<12:5>"), else in its first parenthesised part
// ("(7)"), counted from 1; text from a ":" on is not part of the number. A
// line without such a part (the compile's opening and closing lines) names
// no line at all.
#pragma once

#include <optional>
#include <string_view>

namespace quill::document {

// The zero-based line index a message names; nothing when it has no
// bracketed part, 0 when the part's number is 0 or missing.
std::optional<int> MessageLineIndex(std::string_view message);

}  // namespace quill::document
