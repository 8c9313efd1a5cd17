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
#include <string_view>
#include <vector>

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

// A bracket or block keyword on a line: the kind of pair it belongs to (the
// two brackets, then the language's keyword pairs in their order from
// kFirstKeywordPair on) and whether it opens or closes one.
struct PairToken {
    int col = 0;
    int length = 0;
    int kind = 0;
    bool open = false;
};
inline constexpr int kFirstKeywordPair = 2;

// The brackets and pairing keywords of one line (its text) that stand in
// code, read from the state the line starts in.
std::vector<PairToken> PairTokens(const SECEdit& model, int line, std::string_view text);

// Where the partner of `from`, one of the tokens of `line`, stands: forward
// for an opener, backward for a closer, reading at most maxLines further
// lines and maxBytes bytes of them.
std::optional<PairSpan> FindPartner(const SECEdit& model, int line, const std::vector<PairToken>& tokens,
                                    const PairToken& from, int maxLines, long long maxBytes);

inline constexpr int kMaxPairLines = 2000;
inline constexpr long long kMaxPairBytes = 200000;

// The pair the caret stands on: a bracket right after or right before the
// caret (the one after first), or a keyword the caret is inside or at the
// edge of; nothing when the caret stands on none or its partner is not
// found within the bounds.
std::optional<PairMatch> FindPair(const SECEdit& model, SECEditLineCol caret);

} // namespace secedit
