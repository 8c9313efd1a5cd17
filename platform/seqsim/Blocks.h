// The standard function blocks on the simulated clock: timers, counters,
// edge detection and bistables, over an instance's cells.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/seqsim/Program.h"

namespace seqsim {

struct BlockMember {
    std::string_view name;
    Type type;
    bool output;    // written by the block: read-only to the code
    bool internal;  // the block's own memory: not visible to the code
    std::int64_t init = 0;
};

// The members of a block kind, in the order of its cells.
std::span<const BlockMember> MembersOf(Block kind);

// The block kind a type name means (letter case ignored).
bool BlockFromName(std::string_view name, Block& kind);
std::string_view BlockName(Block kind);

// Runs one call of an instance whose cells start at `cells`; `now` is the
// simulated clock in nanoseconds.
void RunBlock(Block kind, Cell* cells, std::int64_t now);

}  // namespace seqsim
