// The blocks one view has folded: a folded block's first line stays shown
// and the lines after it up to its last hidden line are not. Folding is the
// view's alone: it never changes the text. The view reads its lines as rows
// (the shown lines in order); with nothing folded a row is its line.
// Every question costs a binary search over the hidden runs, never a walk
// of the text.
#pragma once

#include <vector>

namespace secedit {

struct Fold {
    int head = 0;  // the shown first line
    int last = 0;  // the last hidden line (after head)

    bool operator==(const Fold&) const = default;
};

class Folds {
public:
    bool Empty() const { return m_folds.empty(); }
    // In the order of their heads; a fold inside another is kept, so that
    // it is still folded when the outer one opens.
    const std::vector<Fold>& All() const { return m_folds; }
    const Fold* HeadedBy(int head) const;

    // Adds a fold (ignored unless head < last); one with the same head goes.
    void Add(Fold fold);
    // Removes the fold headed by `head`; answers whether there was one.
    bool Remove(int head);
    void Clear();
    // Opens every fold that hides `line`; answers whether one did.
    bool Reveal(int line);

    // Follows a change of the text: `added` lines (negative: removed) after
    // line `first`. A fold the change reaches into opens; those below it move.
    void Follow(int first, int added);

    bool IsHidden(int line) const;
    // Hidden lines above `line`.
    int HiddenBefore(int line) const;
    // The row of a line (of a hidden line: the row of the shown line after it).
    int RowOf(int line) const { return line - HiddenBefore(line); }
    // The shown line of a row (rows past the last count on as lines).
    int LineOfRow(int row) const;
    // The nearest shown line after and before `line` (line + 1 and line - 1
    // when nothing is folded there).
    int NextShown(int line) const;
    int PreviousShown(int line) const;

private:
    // A run of hidden lines, and how many lines the runs above it hide.
    struct Hidden {
        int first;
        int last;
        int before;
    };
    void Merge();
    // The index of the last run starting at or above `line`, or -1.
    int RunAtOrAbove(int line) const;

    std::vector<Fold> m_folds;
    std::vector<Hidden> m_hidden;  // merged, in order
};

}  // namespace secedit
