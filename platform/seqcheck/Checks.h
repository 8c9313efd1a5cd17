// The checks that follow the parse: duplicate and undeclared names, the SFC
// networks (steps, initial steps, transitions, actions, reachability).
#pragma once

#include <cstddef>
#include <vector>

#include "platform/seqcheck/Check.h"
#include "platform/seqcheck/Facts.h"
#include "platform/seqcheck/Reporter.h"

namespace seqcheck {

// Also writes facts.useSymbols.
void CheckNames(Facts& facts, const SymbolTable& symbols, const CheckOptions& options, Reporter& reporter);
void CheckNetworks(const Facts& facts, const SymbolTable& symbols, Reporter& reporter);
// The structure of the flows; `resolved` is the step of each of facts.stepRefs.
void CheckFlows(const Facts& facts, const SymbolTable& symbols, const std::vector<std::size_t>& resolved,
                Reporter& reporter);

}  // namespace seqcheck
