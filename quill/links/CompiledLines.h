// Where the lines of a block's compiled text stand in the text the user
// sees. The compiled text is the shown text with every link block replaced
// by the code its link generates; the text between blocks is the same in
// both. A line of generated code belongs to its link: it maps to the link
// block's first shown line, with the link's name.
#pragma once

#include "platform/edit/LineDiagnostics.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quill::links {

// `within` names the link whose generated code holds the line.
using ShownLine = secedit::ShownLine;

// One entry per line of `compiled` (zero-based); empty when the shown text's
// blocks and the code spans do not pair up (then no line can be placed).
// `codeSpans` are the byte ranges of each link's generated code in
// `compiled`, in order, as the expansion wrote them.
std::vector<ShownLine> MapCompiledLines(std::string_view shown, std::string_view compiled,
                                        const std::vector<std::pair<std::size_t, std::size_t>>& codeSpans);

// The line of `to` (zero-based) that stands for line `line` of `from`, two
// versions of one code: the same line when it holds the same text, else the
// nearest line that does; -1 when none does. Linear in the texts.
int MatchingLine(std::string_view from, int line, std::string_view to);

} // namespace quill::links
