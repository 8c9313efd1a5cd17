// The narrow seam between the one storage class (SqlStorage) and a database
// engine: run a statement with bound values, read the rows it answered and
// how many rows it changed. Statements are written once, with the
// placeholders $1, $2, ...; an engine that spells them otherwise rewrites
// them when it prepares the statement. A list of identifiers is one value,
// bound by IntArray and tested with `column = ANY($n)`, which an engine
// without arrays spells its own way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace objsvc {

// The values bound to a statement's placeholders, in order.
class SqlParams {
public:
    enum class Kind { Int, Text, Blob, IntArray };
    struct Value {
        Kind kind;
        std::int64_t number = 0;
        std::string bytes;
        std::vector<std::int64_t> numbers;
    };

    SqlParams& Int(std::int64_t value)
    {
        m_values.push_back({Kind::Int, value, {}, {}});
        return *this;
    }
    // Text that may hold any byte.
    SqlParams& Text(std::string value)
    {
        m_values.push_back({Kind::Text, 0, std::move(value), {}});
        return *this;
    }
    // Bytes that are no text (a file's contents).
    SqlParams& Blob(std::string value)
    {
        m_values.push_back({Kind::Blob, 0, std::move(value), {}});
        return *this;
    }
    // A list of integers, for `column = ANY($n)`.
    SqlParams& IntArray(std::vector<std::int64_t> values)
    {
        m_values.push_back({Kind::IntArray, 0, {}, std::move(values)});
        return *this;
    }

    const std::vector<Value>& Values() const { return m_values; }

private:
    std::vector<Value> m_values;
};

// The rows a statement answered, every value read, and the rows it changed.
class SqlRows {
public:
    struct Cell {
        bool null = true;
        bool isInt = false;
        std::int64_t number = 0;
        std::string bytes;
    };

    SqlRows() = default;
    SqlRows(int columns, std::vector<Cell> cells, std::int64_t changed)
        : m_columns(columns), m_cells(std::move(cells)), m_changed(changed)
    {
    }

    int Count() const { return m_columns == 0 ? 0 : static_cast<int>(m_cells.size()) / m_columns; }
    bool Empty() const { return Count() == 0; }
    bool IsNull(int row, int column) const { return At(row, column).null; }
    // An integer column; 0 for null.
    std::int64_t Int(int row, int column) const;
    // A text or byte column, every byte as stored; empty for null.
    std::string Text(int row, int column) const;
    // The same, moved out of the rows (a large value is not copied).
    std::string TakeText(int row, int column);
    // The rows an UPDATE, INSERT or DELETE changed.
    std::int64_t Changed() const { return m_changed; }

private:
    const Cell& At(int row, int column) const { return m_cells[static_cast<std::size_t>(row * m_columns + column)]; }

    int m_columns = 0;
    std::vector<Cell> m_cells;
    std::int64_t m_changed = 0;
};

class SqlSession {
public:
    virtual ~SqlSession() = default;
    // Runs `sql`, a string literal (an engine may keep it prepared by its
    // address), with `params`. Throws CDeadlockException when the database
    // asks for the transaction to be tried again, CObjectStoreException on
    // any other failure.
    virtual SqlRows Run(const char* sql, const SqlParams& params = {}) = 0;
};

}  // namespace objsvc
