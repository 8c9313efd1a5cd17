/*
 * Runs a statement given in the store's general SQL types on a PgConnection and copies the answer
 * out of libpq's result.
 */
#include "platform/objsvc/postgres/PgSession.h"

#include <vector>

namespace objsvc::postgres {

SqlRows PgSession::Run(const char* sql, const SqlParams& params)
{
    Params bound;
    for (const SqlParams::Value& value : params.Values()) {
        if (value.kind == SqlParams::Kind::Int)
            bound.Int(value.number);
        else if (value.kind == SqlParams::Kind::IntArray)
            bound.IntArray(value.numbers);
        else
            bound.Bytes(value.bytes);
    }
    // The pointer is passed on unchanged because PgConnection keeps prepared statements by the
    // address of their text.
    const Rows rows = m_db->Run(sql, bound);
    const int columns = rows.Columns();
    std::vector<SqlRows::Cell> cells;
    cells.reserve(static_cast<std::size_t>(rows.Count() * columns));
    for (int r = 0; r < rows.Count(); ++r) {
        for (int c = 0; c < columns; ++c) {
            SqlRows::Cell cell;
            // A null cell still records whether its column holds integers, but gets no value.
            cell.null = rows.IsNull(r, c);
            cell.isInt = rows.IsIntColumn(c);
            if (!cell.null && cell.isInt)
                cell.number = rows.Int(r, c);
            else if (!cell.null)
                cell.bytes = rows.Bytes(r, c);
            cells.push_back(std::move(cell));
        }
    }
    // Cells lie row by row: with 3 columns, row 2, column 1 is cell 7.
    return SqlRows(columns, std::move(cells), rows.Affected());
}

}  // namespace objsvc::postgres
