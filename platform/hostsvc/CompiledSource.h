// The SEQ block's stored code with every link record replaced by the code
// its link generates, as the editor expands it before a compile, and the
// lines each link's code takes in that text. The compile control compares it
// with the text it was given to tell which diagnostics lie in a link's code.
#pragma once

#include "platform/hostsvc/CompileStatus.h"
#include "platform/objsvc/Objects.h"

#include <string>
#include <vector>

namespace hostsvc {

struct CompiledSource {
    std::string stored;    // the block's code as stored (link records in it)
    std::string expanded;  // every record replaced by its link's code
    std::vector<LinkSpan> links;
};

// Reads the block's code object and its links (inside the caller's
// transaction). A link that cannot be read expands to nothing.
CompiledSource ReadCompiledSource(const COidHandle<CpoSEQ>& block);

}  // namespace hostsvc
