/*
 * Gives a cell back as the integer or text its caller wants, converting when the engine delivered
 * the other form; a null cell reads as 0 or as empty text.
 */
#include "platform/objsvc/sql/SqlSession.h"

#include <cstdlib>

namespace objsvc {

std::int64_t SqlRows::Int(int row, int column) const
{
    const Cell& cell = At(row, column);
    if (cell.isInt || cell.null)
        return cell.number;
    return std::atoll(cell.bytes.c_str());
}

std::string SqlRows::Text(int row, int column) const
{
    const Cell& cell = At(row, column);
    return cell.isInt ? std::to_string(cell.number) : cell.bytes;
}

std::string SqlRows::TakeText(int row, int column)
{
    Cell& cell = m_cells[static_cast<std::size_t>(row * m_columns + column)];
    // Leaves a text cell's bytes moved from, so each is taken only once.
    return cell.isInt ? std::to_string(cell.number) : std::move(cell.bytes);
}

}  // namespace objsvc
