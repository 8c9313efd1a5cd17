// Several texts checked as one program, as a project is built: the types,
// function blocks and functions declared in one are known in the others,
// and a name that none declares is an error.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "platform/seqcheck/Check.h"

namespace seqcheck {

struct ProgramDiagnostic {
    std::size_t file = 0;   // index into the texts given
    Diagnostic diagnostic;  // line, openerLine and notes within that text
};

// The diagnostics of the compilation units `texts` read one after the
// other as one program (options.closed is set), in the order of the texts
// and then of their positions. A construct or comment left open at the end
// of a text runs on into the next one, as in one file.
std::vector<ProgramDiagnostic> CheckProgram(std::span<const std::string_view> texts, CheckOptions options);

}  // namespace seqcheck
