#include "platform/edit/LineStarts.h"

namespace secedit {

void LineStarts::Clear(std::ptrdiff_t lines)
{
    m_body.Clear(lines + 1 + 16);
    m_body.Insert(0, 0);
    m_body.Insert(1, 0);
    m_stepLine = 0;
    m_step = 0;
}

void LineStarts::ApplyStepUpTo(std::ptrdiff_t line)
{
    for (std::ptrdiff_t i = m_stepLine + 1; i <= line; ++i)
        m_body.SetValueAt(i, m_body.ValueAt(i) + m_step);
}

void LineStarts::BackStepTo(std::ptrdiff_t line)
{
    for (std::ptrdiff_t i = line + 1; i <= m_stepLine; ++i)
        m_body.SetValueAt(i, m_body.ValueAt(i) - m_step);
}

void LineStarts::StepTo(std::ptrdiff_t line)
{
    if (m_step == 0) {
        m_stepLine = line;
        return;
    }
    if (line > m_stepLine)
        ApplyStepUpTo(line);
    else
        BackStepTo(line);
    m_stepLine = line;
}

void LineStarts::InsertText(std::ptrdiff_t line, Pos delta)
{
    if (delta == 0)
        return;
    // Keep the step where it is when the edit is there already; else move it.
    // The walk costs the distance between two successive edits.
    StepTo(line);
    m_step += delta;
    if (m_stepLine >= Lines()) {
        m_stepLine = Lines();
        m_step = 0;
    }
}

void LineStarts::InsertLine(std::ptrdiff_t line, Pos position)
{
    // Entries up to line - 1 must be exact before the new entry goes in;
    // entries after it keep the pending step.
    StepTo(line - 1);
    m_body.Insert(line, position);
    ++m_stepLine;
}

void LineStarts::RemoveLine(std::ptrdiff_t line)
{
    StepTo(line);
    // The removed entry was exact (line <= m_stepLine); the one that now takes
    // its index still lacks the step, so the step line moves back one.
    m_body.DeleteRange(line, 1);
    --m_stepLine;
}

std::ptrdiff_t LineStarts::LineFromPosition(Pos position) const
{
    std::ptrdiff_t lo = 0;
    std::ptrdiff_t hi = Lines() - 1;
    if (position >= StartOf(hi))
        return hi;
    while (lo < hi) {
        std::ptrdiff_t mid = (lo + hi + 1) / 2;
        if (StartOf(mid) <= position)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

std::string LineStarts::CheckInvariants() const
{
    if (std::string body = m_body.CheckInvariants(); !body.empty())
        return body;
    if (m_body.Length() < 2)
        return "fewer than one line";
    if (m_stepLine < 0 || m_stepLine >= m_body.Length())
        return "the pending step lies outside the lines";
    if (StartOf(0) != 0)
        return "the first line does not start at 0";
    for (std::ptrdiff_t line = 1; line <= Lines(); ++line) {
        if (StartOf(line) < StartOf(line - 1))
            return "line " + std::to_string(line) + " starts before the line above it";
    }
    return {};
}

} // namespace secedit
