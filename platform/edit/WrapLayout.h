// Where the rows of a line start when a view wraps its lines at a width of
// screen columns: after the last blank that still fits, or in the middle of
// a word longer than the width. Costs the length of the line.
#pragma once

#include <string_view>
#include <vector>

namespace secedit {

struct RowStart {
    int col = 0;     // the text column the row starts with
    int visual = 0;  // its screen column in the unwrapped line (tabs expanded)

    bool operator==(const RowStart&) const = default;
};

// The rows of `text` wrapped at `width` screen columns (at least one row,
// which starts at column 0).
std::vector<RowStart> WrapRows(std::string_view text, int tabSize, int width);

// The index of the row of `rows` that holds text column `col` (a column at
// a row's start belongs to that row).
int RowOfColumn(const std::vector<RowStart>& rows, int col);

}  // namespace secedit
