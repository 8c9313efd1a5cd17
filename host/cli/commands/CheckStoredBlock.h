// quill check DB PATH: the stored code of a SEQ block, checked as its compile
// checks it (every link replaced by the code it generates).
#pragma once

#include <ostream>
#include <string>

#include "platform/seqcheck/Check.h"

namespace cli {

// Whether `location` is a server location or a file that opens as a
// configuration database.
bool OpensAsConfiguration(const std::string& location);

// Prints each diagnostic as PATH:LINE:COLUMN: error|warning CODE: message,
// LINE the compile's line, followed by the line the editor shows it on;
// returns the exit status (0 clean or warnings, 1 an error, 2 the block
// cannot be read).
int CheckStoredBlock(const std::string& database, const std::string& path, const seqcheck::CheckOptions& options,
                     std::ostream& out, std::ostream& err);

}  // namespace cli
