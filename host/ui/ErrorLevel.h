// The word a command line prints for the level of an error report: "error"
// for errors, "error (transaction)" for a failed transaction that names its
// operation's failure, "warning" for template refusals and "information"
// for the deadlock retry notice.
#pragma once

#include <string>

namespace hostui {

// The word of `level`; "level N" for a level none of them names.
std::string ErrorLevelWord(int level);
// Whether a report is worth a line: a retry notice without text (each retry
// of a busy database, outside debugging) is not.
bool IsToldReport(int level, const std::string& text);

}  // namespace hostui
