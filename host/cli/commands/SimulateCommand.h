// quill simulate: runs a SEQ block's code in the simulator and prints its
// trace; with --expect compares it with a stored trace.
#pragma once

#include <iosfwd>

#include "host/cli/commands/Command.h"

namespace cli {

// Answers the exit status: 0 when the run went as expected, 1 on a
// difference from the expected trace, a run-time fault or a step limit, 2
// when the run cannot be made (bad input, a block that does not compile).
int SimulateBlock(const CommandArguments& arguments, std::ostream& out, std::ostream& err);

}  // namespace cli
