// The indentation Structured Text and sequence code keep as it is typed: a
// line that opens a block (IF ... THEN, FOR ... DO, CASE ... OF, VAR, STEP,
// ...) indents the next line one step deeper; a line that closes one
// (END_IF, ELSE, UNTIL, ...) steps back out when its word is typed. Words
// match whole and ignoring case. Costs the length of the lines involved.
#pragma once

#include <string>
#include <string_view>

namespace secedit {

// Whether the line opens a block: the next line is indented one step deeper.
bool OpensBlock(std::string_view line);
// Whether the line, blanks aside, is a word that closes (or continues) a block.
bool ClosesBlock(std::string_view line);
// One step of indentation in the style of `indent` (a tab when it holds
// one, else `tabSize` blanks).
std::string IndentStep(std::string_view indent, int tabSize);

}  // namespace secedit
