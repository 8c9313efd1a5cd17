// The start positions of the lines of a text, kept in a gap buffer with one
// pending offset. An edit inside line L changes the start of every line after
// L; instead of touching them all, the change is remembered as "add `step`
// to every start after `stepLine`" and applied lazily, line by line, only as
// far as the next edit or query needs. So a typed character costs O(1) here
// and a line inserted or removed costs the distance the gap moves, whatever
// the position of the edit in the text.
#pragma once

#include "platform/edit/SplitVector.h"

#include <cstdint>
#include <string>

namespace secedit {

class LineStarts {
public:
    using Pos = std::int64_t;

    LineStarts() { Clear(); }

    // One line starting at 0, or room reserved for `lines` lines.
    void Clear(std::ptrdiff_t lines = 1);

    // Number of lines; always at least 1.
    std::ptrdiff_t Lines() const { return m_body.Length() - 1; }

    // Start of `line`; Lines() gives the end of the text.
    Pos StartOf(std::ptrdiff_t line) const
    {
        Pos value = m_body.ValueAt(line);
        return line > m_stepLine ? value + m_step : value;
    }

    // Adds `delta` to the start of every line after `line` (an edit inside it).
    void InsertText(std::ptrdiff_t line, Pos delta);

    // Makes a new line start at `position`, as line `line`.
    void InsertLine(std::ptrdiff_t line, Pos position);

    // Appends a line start at the end while loading, in order; no step pending.
    void AppendLine(Pos position) { m_body.Insert(m_body.Length() - 1, position); }

    // Removes the start of `line` (joins it to the line above).
    void RemoveLine(std::ptrdiff_t line);

    // The line that holds `position` (binary search).
    std::ptrdiff_t LineFromPosition(Pos position) const;

    // Sets the end position (the last entry) after loading.
    void SetEnd(Pos position) { m_body.SetValueAt(m_body.Length() - 1, position); }

    std::size_t MemoryBytes() const { return m_body.Capacity() * sizeof(Pos); }

    // What breaks the invariant stated at the members, or "" when it holds:
    // at least one line, the first starting at 0, the pending step within
    // the table, and the starts in order. Linear in the number of lines.
    std::string CheckInvariants() const;

private:
    // Applies the pending step to the starts of lines (m_stepLine, line].
    void ApplyStepUpTo(std::ptrdiff_t line);
    // Applies the pending step to the starts of lines (line, m_stepLine].
    void BackStepTo(std::ptrdiff_t line);
    // Moves the pending step so that it applies after `line`.
    void StepTo(std::ptrdiff_t line);

    // Entry i is the start of line i (entry Lines() is the end of the text).
    // Entries after m_stepLine still lack m_step.
    SplitVector<Pos> m_body;
    std::ptrdiff_t m_stepLine = 0;
    Pos m_step = 0;
};

} // namespace secedit
