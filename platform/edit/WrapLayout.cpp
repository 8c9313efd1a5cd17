/*
 * Breaks a line into rows in one pass and finds a column's row by binary search, which relies on
 * the row starts ascending.
 */
#include "platform/edit/WrapLayout.h"

#include <algorithm>

namespace secedit {

std::vector<RowStart> WrapRows(std::string_view text, int tabSize, int width)
{
    std::vector<RowStart> rows{RowStart{}};
    width = std::max(1, width);
    tabSize = std::max(1, tabSize);
    int visual = 0;
    RowStart afterBlank{-1, -1};  // the place after the last blank of the row
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        const char c = text[static_cast<std::size_t>(i)];
        // Tab stops count from the start of the unwrapped line: with tabSize 4, a tab at 5 ends at
        // 8.
        const int next = c == '\t' ? (visual / tabSize + 1) * tabSize : visual + 1;
        const RowStart& row = rows.back();
        // A blank may hang over the row's end; anything else starts a row.
        if (next - row.visual > width && c != ' ' && c != '\t' && i > row.col) {
            // At width 4, "ab cd" overflows at "d" and breaks at column 3; "abcdef" has no blank
            // and breaks at column 4.
            const bool wordFits = afterBlank.col > row.col;
            rows.push_back(wordFits ? afterBlank : RowStart{i, visual});
            afterBlank = {-1, -1};
        }
        visual = next;
        if (c == ' ' || c == '\t')
            afterBlank = {i + 1, visual};
    }
    return rows;
}

int RowOfColumn(const std::vector<RowStart>& rows, int col)
{
    const auto it = std::upper_bound(rows.begin(), rows.end(), col,
                                     [](int c, const RowStart& row) { return c < row.col; });
    return std::max(0, static_cast<int>(it - rows.begin()) - 1);
}

}  // namespace secedit
