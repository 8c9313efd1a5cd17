// The parameter list of the call whose parentheses hold a place, with the
// parameter the place is in.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/seqcheck/Model.h"

namespace seqcheck {

struct Signature {
    // "TON(IN : BOOL, PT : TIME) => Q : BOOL, ET : TIME", "LIMIT(MN : ANY, IN : ANY, MX : ANY) : ANY"
    std::string label;
    std::vector<std::string> parameters;  // each as the label writes it, inputs and in-outs then outputs
    int active = -1;                      // the parameter at the place, -1 past the last
    std::size_t inputs = 0;               // the first `inputs` parameters are inputs and in-outs
    bool extensible = false;              // the last input repeats (ADD(a, b, c, ...))
};

// The signature of the innermost call of a standard function or block, a
// user function, function block instance or method whose open parenthesis
// stands before `offset` and is not closed before it (a parenthesis that is
// no call's is looked through). The current parameter is the one the
// argument at `offset` names (`name :=` or `name =>`), else the one its
// position gives. Comments and strings are skipped by the lexical rules.
// Costs a state scan of the text before the place and a read of the 64
// lines above it, where the call must open.
std::optional<Signature> SignatureAt(const Model& model, std::string_view text, std::size_t offset);

}  // namespace seqcheck
