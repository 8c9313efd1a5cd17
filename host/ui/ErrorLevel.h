// The word a command line prints for the level of an error report: "error"
// for errors and failed transactions, "warning" for template refusals and
// "information" for the deadlock retry notice.
#pragma once

#include <string>

namespace hostui {

// "error", "warning" or "information"; "level N" for a level none of them names.
std::string ErrorLevelWord(int level);

}  // namespace hostui
