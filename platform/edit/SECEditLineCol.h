// A position in an edit model: zero-based line and column (byte offset in
// the line). Column == line length is the end of the line.
#pragma once

#include <compare>

struct SECEditLineCol {
    int nLine = 0;
    int nCol = 0;

    SECEditLineCol() = default;
    SECEditLineCol(int line, int col) : nLine(line), nCol(col) {}

    auto operator<=>(const SECEditLineCol&) const = default;
};

// The two ends of a selection or a changed range.
struct SECEditLineColPair {
    SECEditLineCol start;
    SECEditLineCol end;

    SECEditLineColPair() = default;
    SECEditLineColPair(SECEditLineCol a, SECEditLineCol b) : start(a), end(b) {}

    bool IsEmpty() const { return start == end; }
    // The same range with its ends in text order.
    SECEditLineColPair Ordered() const { return start <= end ? *this : SECEditLineColPair(end, start); }
};
