// What `quill script` tells of a place in the active editor's code, one
// result a line: the completions that fit it, the description of the name
// there, its declaration, its references, and the outline of the code.
// Lines and columns are zero-based, as in the other script commands.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace cli {

// `query` is "complete", "hover", "definition", "references" or "outline"
// (which takes no place). Answers false for another query.
bool RunCodeQuery(std::string_view query, std::string_view text, bool seqBlock, int line, int column,
                  std::ostream& out);

}  // namespace cli
