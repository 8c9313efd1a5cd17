// Reading the command line of `quill` and running the command it names.
#pragma once

#include <string>
#include <vector>

namespace cli {

// Runs the command that `arguments` (without the program name) name. Answers
// the exit status: 0 for success, 1 for any failure, which has been told on
// stderr in one line.
int RunCommandLine(const std::vector<std::string>& arguments);

}  // namespace cli
