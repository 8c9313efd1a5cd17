/*
 * Finds the lexical state at a line's start by lexing forward from the nearest state that can be
 * relied on, either a confirmed checkpoint or the end of the recent run. Build sets the
 * checkpoints after a load, At confirms or adds some as it walks, and Changed shifts and
 * unconfirms those below an edit. Changed must be called after the text has been altered, since it
 * lexes the new lines.
 */
#include "platform/edit/LexStates.h"

#include <algorithm>

namespace secedit {

void LexStates::SetRules(const lexis::Rules* rules)
{
    m_rules = rules != nullptr && lexis::Carries(*rules) ? rules : nullptr;
    m_scan = m_rules != nullptr ? std::optional<lexis::StateScan>(std::in_place, *m_rules) : std::nullopt;
    m_points.assign(1, Checkpoint{});
    m_run.clear();
    m_runStart = 0;
}

void LexStates::Build(const TextStore& text, std::string_view whole)
{
    SetRules(m_rules);
    if (m_rules == nullptr)
        return;
    lexis::State state = lexis::kCode;
    const auto lines = static_cast<int>(text.Lines());
    // A text of 10000 lines gets checkpoints at 4096 and 8192; the lines after the last one are
    // left to At. `whole` must hold the same bytes as `text`, because the store's offsets cut it.
    for (int line = kSpacing; line < lines; line += kSpacing) {
        const auto from = static_cast<std::size_t>(text.LineStart(line - kSpacing));
        const auto to = static_cast<std::size_t>(text.LineStart(line));
        state = m_scan->End(whole.substr(from, to - from), state);
        m_points.push_back({line, state, true, true});
    }
}

lexis::State LexStates::LexLine(const TextStore& text, int line, lexis::State state)
{
    text.Copy(m_line, text.LineStart(line), text.LineLength(line));
    return m_scan->End(m_line, state);
}

std::size_t LexStates::Before(int line) const
{
    const auto it = std::upper_bound(m_points.begin(), m_points.end(), line,
                                     [](int l, const Checkpoint& point) { return l < point.line; });
    return static_cast<std::size_t>(it - m_points.begin()) - 1;
}

bool LexStates::Known(int line, lexis::State& state) const
{
    if (m_rules == nullptr) {
        state = lexis::kCode;
        return true;
    }
    if (line >= m_runStart && line - m_runStart < static_cast<int>(m_run.size())) {
        state = m_run[static_cast<std::size_t>(line - m_runStart)];
        return true;
    }
    const Checkpoint& point = m_points[Before(line)];
    // The state is written even when the answer is false, and may then be that of an earlier line
    // or out of date.
    state = point.state;
    return point.line == line && point.right;
}

void LexStates::Confirm(std::size_t index)
{
    // Stops at the first checkpoint whose link to the one before is broken, as the text between
    // them has changed or its starting state was wrong.
    for (std::size_t k = index + 1; k < m_points.size() && m_points[k].follows; ++k)
        m_points[k].right = true;
}

void LexStates::Reached(int line, lexis::State state, std::size_t& next)
{
    if (next < m_points.size() && m_points[next].line == line) {
        Checkpoint& point = m_points[next];
        if (!point.right) {
            // The next checkpoint was computed from the state now found wrong, so its link is cut
            // before Confirm runs and would pass over it.
            if (point.state != state && next + 1 < m_points.size())
                m_points[next + 1].follows = false;
            point = {line, state, true, true};
            Confirm(next);
        }
        ++next;
    } else if (line - m_points[next - 1].line >= kSpacing) {
        m_points.insert(m_points.begin() + static_cast<std::ptrdiff_t>(next), Checkpoint{line, state, true, true});
        ++next;
    }
}

lexis::State LexStates::At(const TextStore& text, int line)
{
    lexis::State state = lexis::kCode;
    if (Known(line, state))
        return state;
    std::size_t start = Before(line);
    while (!m_points[start].right)
        --start;
    int from = m_points[start].line;
    const int runLast = m_runStart + static_cast<int>(m_run.size()) - 1;
    if (!m_run.empty() && runLast < line && runLast >= from) {
        from = runLast;
        state = m_run.back();
    } else {
        state = m_points[start].state;
        m_runStart = from;
        m_run.assign(1, state);
    }
    std::size_t next = Before(from) + 1;
    while (from < line) {
        state = LexLine(text, from, state);
        ++from;
        Reached(from, state, next);
        m_run.push_back(state);
        // Past 8192 states the oldest 4096 go, which bounds the memory yet keeps the lines just
        // above known for scrolling back.
        if (m_run.size() > 2 * kSpacing) {
            m_run.erase(m_run.begin(), m_run.begin() + kSpacing);
            m_runStart += kSpacing;
        }
        // A confirmed checkpoint further on saves lexing the lines up to it.
        if (next < m_points.size() && m_points[next].right && m_points[next].line <= line &&
            m_points[next].line > from + 1) {
            from = m_points[next].line;
            state = m_points[next].state;
            // The run must hold consecutive lines, so it starts anew after a jump.
            m_runStart = from;
            m_run.assign(1, state);
            ++next;
        }
    }
    return state;
}

bool LexStates::Changed(const TextStore& text, int first, int lastOld, int added, const lexis::State* before)
{
    if (m_rules == nullptr)
        return true;
    if (m_runStart > first)
        m_run.clear();
    else if (m_runStart + static_cast<int>(m_run.size()) > first + 1)
        m_run.resize(static_cast<std::size_t>(first + 1 - m_runStart));
    // Checkpoints after `first` and up to `lastOld` lie on replaced lines and are erased; those
    // further down move by `added` and lose their confirmation, with their old flags saved in
    // m_kept.
    const std::size_t firstAfter = Before(first) + 1;
    const std::size_t firstKept = Before(lastOld) + 1;
    m_points.erase(m_points.begin() + static_cast<std::ptrdiff_t>(firstAfter),
                   m_points.begin() + static_cast<std::ptrdiff_t>(firstKept));
    m_kept.clear();
    for (std::size_t k = firstAfter; k < m_points.size(); ++k) {
        m_kept.push_back(m_points[k]);
        m_points[k].line += added;
        m_points[k].right = false;
    }
    if (firstAfter < m_points.size())
        m_points[firstAfter].follows = false;
    if (before == nullptr || At(text, lastOld + added + 1) != *before)
        return false;
    // The state below the change is the one it was: what was known there holds.
    const std::size_t offset = m_points.size() - m_kept.size();
    // At may have inserted checkpoints, but only ahead of the kept ones, so these are matched from
    // the end. The flags are combined with "or" to keep what At has just confirmed.
    for (std::size_t k = 0; k < m_kept.size(); ++k) {
        m_points[offset + k].right = m_points[offset + k].right || m_kept[k].right;
        m_points[offset + k].follows = m_points[offset + k].follows || m_kept[k].follows;
    }
    return true;
}

} // namespace secedit
