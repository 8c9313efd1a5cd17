// Closing brackets and quotes as they are typed (an option, off unless the
// user asks for it): an opening bracket or quote typed before the end of a
// line, a blank or a closing mark gets its partner after the caret; a closer
// typed right before the same closer steps over it; Backspace between an
// empty pair takes both.
#pragma once

#include <string_view>

namespace secedit {

enum class AutoCloseAction { none, pair, stepOver };

// The partner of an opening bracket or quote, or '\0'.
char ClosingOf(char open);

// What typing `typed` at column `col` of `line` does (no selection).
AutoCloseAction AutoCloseFor(std::string_view line, int col, char typed);

// Whether the caret at `col` stands between an empty pair: "(|)", "'|'".
bool InsideEmptyPair(std::string_view line, int col);

}  // namespace secedit
