// quill check [--seq] FILE...: the sequence language checker on plain files.
#pragma once

#include <ostream>

#include "host/cli/commands/Command.h"

namespace cli {

// Checks every file named in `arguments` (ST compilation units, or SEQ
// block code after --seq) and prints one line per diagnostic on `out`:
// FILE:LINE:COLUMN: error|warning CODE: message. Answers the exit status:
// 0 clean or warnings only, 1 an error found, 2 a usage fault or a file
// that cannot be read (told on `err`).
int CheckFiles(const CommandArguments& arguments, std::ostream& out, std::ostream& err);

}  // namespace cli
