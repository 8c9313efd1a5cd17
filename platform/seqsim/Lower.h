// Lowers the code of a SEQ block, read by the checker's semantic model,
// into the flat form the simulator runs (Program.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/seqsim/Program.h"

namespace seqsim {

// A tag's type as a tag list gives it.
struct TagType {
    std::string name;
    Type type;
};

// Why a text cannot be simulated: the compile's faults, or a construct the
// simulator does not run. Line and column are 1-based.
struct LowerError {
    int line = 0;
    int column = 0;
    std::string message;
};

struct Lowered {
    std::unique_ptr<Program> program;  // null when errors is not empty
    std::vector<LowerError> errors;
};

// Checks `text` as SEQ block code and lowers it. A name the code reads or
// writes without declaring it is a tag: its type comes from `tags`, else
// from its first use (BOOL where nothing tells).
Lowered Lower(std::string_view text, const std::vector<TagType>& tags = {});

}  // namespace seqsim
