// The blocks of a text that a view can fold: a construct whose keywords
// pair by the language's rules (IF and END_IF, CASE, FOR, WHILE, REPEAT, the
// VAR sections, STEP, TRANSITION, ACTION, ...) or a block comment, opening on
// one line and closing at least two lines below it, so that folding it hides
// the lines between and leaves both ends shown.
#pragma once

#include <optional>

class SECEdit;

namespace secedit {

struct FoldBlock {
    int head = 0;  // the line the block opens on
    int end = 0;   // the line it closes on

    bool operator==(const FoldBlock&) const = default;
};

// Whether `line` opens a keyword block or a comment that neither it nor the
// next line closes (reads those two lines only, so that the gutter can ask
// it of every shown line).
bool OpensBlock(const SECEdit& model, int line);

// The block that opens on `line` (its first opener left open there), when
// its close stands at least two lines below.
std::optional<FoldBlock> BlockOpenedAt(const SECEdit& model, int line);

// The innermost block that opens above `line` and closes on or below it.
std::optional<FoldBlock> BlockAround(const SECEdit& model, int line);

}  // namespace secedit
