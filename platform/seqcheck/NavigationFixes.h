// The quick fixes of the diagnostics that have one fix, and the rewrites of
// a call, as edits of the model's text: the editor and the language server
// offer them (each one undo step) and apply them alike.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/seqcheck/Model.h"

namespace seqcheck {

struct TextEdit {
    std::size_t offset = 0;  // into the model's text
    std::size_t length = 0;  // bytes replaced there
    std::string text;
};

struct Fix {
    std::string title;  // "Declare 'b : INT' in VAR", "Insert ';'", "Insert END_IF", ...
    std::vector<TextEdit> edits;  // in text order, not overlapping
};

// The fix of one of the model's diagnostics, or none:
// - C2010 (an undeclared name): declares it in the VAR section of the POU
//   (or SEQ block) that uses it, with the type its use implies (the other
//   side of an assignment or of an operator, BOOL in a condition); a new VAR
//   section after the last declaration when there is none;
// - S1010 "';' expected": inserts the ';';
// - S1011 "END_x expected for ...": inserts the END keyword (and its ';'
//   after a statement) on a line of its own, indented as its opener's line;
// - W3008 (a CASE on an enumeration misses values): adds an empty branch for
//   each missing value before END_CASE.
std::vector<Fix> FixesFor(const Model& model, std::string_view text, const Diagnostic& diagnostic);

// The rewrites of the call whose parentheses hold `offset`: a call with
// positional arguments in the formal form (`LIMIT(MN := 0, IN := x, MX := 9)`),
// and a formal call of inputs in declaration order back to positional.
std::vector<Fix> CallRewritesAt(const Model& model, std::string_view text, std::size_t offset);

// Where the editor shows the parameter names of positional arguments of the
// calls in [begin, end): before each argument, "NAME:".
struct ParameterHint {
    std::size_t offset = 0;
    std::string label;
};
std::vector<ParameterHint> ParameterHints(const Model& model, std::string_view text, std::size_t begin,
                                          std::size_t end);

}  // namespace seqcheck
