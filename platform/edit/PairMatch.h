// Finding the partner of a bracket ( ) [ ] or of a block keyword (IF and
// END_IF, STEP or INITIAL_STEP and END_STEP, ... as the language's rules
// pair them) the caret stands on, so the view can mark both. Keywords match
// whole words ignoring case; a bracket or keyword counts only where the
// lexical state the colouring reads says it stands in code. The search
// goes outward from the caret and gives up after kMaxLines lines or
// kMaxBytes bytes, so that it never costs the length of the text.
#pragma once

#include "platform/edit/SECEditLineCol.h"

#include <optional>

class SECEdit;

namespace secedit {

// Where a bracket or keyword stands: its start and its length.
struct PairSpan {
    SECEditLineCol start;
    int length = 0;

    bool operator==(const PairSpan&) const = default;
};

// The bracket or keyword at the caret and its partner.
struct PairMatch {
    PairSpan at;
    PairSpan partner;

    bool operator==(const PairMatch&) const = default;
};

inline constexpr int kMaxPairLines = 2000;
inline constexpr long long kMaxPairBytes = 200000;

// The pair the caret stands on: a bracket right after or right before the
// caret (the one after first), or a keyword the caret is inside or at the
// edge of; nothing when the caret stands on none or its partner is not
// found within the bounds.
std::optional<PairMatch> FindPair(const SECEdit& model, SECEditLineCol caret);

} // namespace secedit
