// The line an output-window message names: the number in its first
// angle-bracketed part ("<12:5>"), else in its first parenthesised part
// ("(7)"), counted from 1; text from a ":" on is not part of the number.
#pragma once

#include <string_view>

namespace quill::document {

// The zero-based line index a message names; 1 when it names none, 0 when
// its number is 0 or missing.
int MessageLineIndex(std::string_view message);

}  // namespace quill::document
