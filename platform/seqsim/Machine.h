// Runs the code of a lowered program: one action body or transition
// condition at a time, over the run's cells, on a stack of cells.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/seqsim/Program.h"

namespace seqsim {

// A run-time fault: what went wrong, where in the text and when.
struct Fault {
    int line = 0;
    std::int64_t cycle = 0;
    std::int64_t time = 0;
    std::string message;  // "integer overflow: 32767 + 1 does not fit INT"
};

class Machine {
public:
    explicit Machine(const Program& program);

    // Back to the program's initial values.
    void Reset();

    // Runs the code at `entry` until its Return. False on a fault, which
    // Fault() then tells; the cells keep what was written before it.
    bool Run(std::int32_t entry);

    // Runs a condition: the BOOL the code at `entry` leaves on the stack.
    bool Evaluate(std::int32_t entry, bool& value);

    std::vector<Cell>& Cells() { return m_cells; }
    const std::vector<Cell>& Cells() const { return m_cells; }
    const std::string& Text(std::int64_t index) const { return m_strings[static_cast<std::size_t>(index)]; }
    // Sets the text of a STRING cell.
    void SetText(std::int32_t cell, std::string text);

    void SetClock(std::int64_t now, std::int64_t cycle)
    {
        m_now = now;
        m_cycle = cycle;
    }
    std::int64_t Now() const { return m_now; }
    const std::optional<seqsim::Fault>& Fault() const { return m_fault; }

private:
    bool Execute(std::int32_t entry);
    bool Fail(std::size_t pc, std::string message);
    bool Arithmetic(std::size_t pc, const Instr& in, Cell& left, Cell right);
    bool Convert(std::size_t pc, Type from, Type to, Cell& value);
    bool CallFunction(std::size_t pc, const Instr& in, Cell* args);
    bool Compare(const Instr& in, Cell a, Cell b) const;
    std::int64_t Temporary(std::string text);

    const Program& m_program;
    std::vector<Cell> m_cells;
    std::vector<std::string> m_strings;  // the program's texts, then this run's temporaries
    std::vector<Cell> m_stack;
    std::int64_t m_now = 0;
    std::int64_t m_cycle = 0;
    std::optional<seqsim::Fault> m_fault;
};

}  // namespace seqsim
