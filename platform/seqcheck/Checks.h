// The checks that follow the parse: duplicate and undeclared names, the SFC
// networks (steps, initial steps, transitions, actions, reachability).
#pragma once

#include "platform/seqcheck/Check.h"
#include "platform/seqcheck/Facts.h"
#include "platform/seqcheck/Reporter.h"

namespace seqcheck {

void CheckNames(const Facts& facts, const SymbolTable& symbols, const CheckOptions& options, Reporter& reporter);
void CheckNetworks(const Facts& facts, Reporter& reporter);

}  // namespace seqcheck
