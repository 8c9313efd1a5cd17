#include "platform/edit/UndoHistory.h"

#include <cctype>

namespace secedit {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Where a text inserted at `start` ends.
SECEditLineCol EndOf(SECEditLineCol start, const std::string& text)
{
    std::size_t lastBreak = text.rfind('\n');
    if (lastBreak == std::string::npos)
        return {start.nLine, start.nCol + static_cast<int>(text.size())};
    int breaks = 0;
    for (char c : text)
        breaks += c == '\n';
    return {start.nLine + breaks, static_cast<int>(text.size() - lastBreak - 1)};
}

} // namespace

void UndoHistory::BeginGroup()
{
    if (m_groupDepth++ == 0)
        m_openGroup = m_nextGroup++;
    m_sealed = true;
}

void UndoHistory::EndGroup()
{
    if (m_groupDepth > 0 && --m_groupDepth == 0)
        m_openGroup = 0;
    m_sealed = true;
}

void UndoHistory::BeginTypedGroup(SECEditLineCol at)
{
    const bool joins = m_groupDepth == 0 && !m_sealed && m_current > 0 && m_current == m_actions.size()
                       && m_actions.back().typed && m_actions.back().group != 0 && m_actions.back().end == at;
    if (!joins) {
        BeginGroup();
        return;
    }
    m_groupDepth = 1;
    m_openGroup = m_actions.back().group;
}

void UndoHistory::EndTypedGroup()
{
    EndGroup();
    m_sealed = false;
}

// A typed character continues the last typed insertion when it follows it
// directly and does not start a new word after blanks; a deleted character
// continues the last typed removal when it touches it.
bool UndoHistory::TryMerge(const UndoAction& action)
{
    if (m_sealed || !action.typed || m_current == 0 || m_current != m_actions.size())
        return false;
    UndoAction& last = m_actions.back();
    if (!last.typed || last.kind != action.kind || last.group != action.group)
        return false;
    if (action.kind == UndoAction::insert) {
        if (action.start != last.end || action.text.find('\n') != std::string::npos)
            return false;
        if (!last.text.empty() && IsSpace(last.text.back()) && !IsSpace(action.text.front()))
            return false;
        last.text += action.text;
        last.end = action.end;
        return true;
    }
    if (action.end == last.start) {  // backspace: the removal lies before
        last.text = action.text + last.text;
        last.start = action.start;
        return true;
    }
    if (action.start == last.start) {  // delete key: the removal lies after
        // Where the new removal ends in the text before the earlier one.
        int breaks = 0;
        for (char c : action.text)
            breaks += c == '\n';
        last.end = breaks == 0 ? SECEditLineCol(last.end.nLine, last.end.nCol + static_cast<int>(action.text.size()))
                               : SECEditLineCol(last.end.nLine + breaks, action.end.nCol);
        last.text += action.text;
        return true;
    }
    return false;
}

void UndoHistory::Add(UndoAction action)
{
    action.group = m_openGroup;
    if (action.kind == UndoAction::insert)
        action.end = EndOf(action.start, action.text);
    if (TryMerge(action)) {
        m_changeCount[m_current] = m_nextId++;
        return;
    }
    m_actions.resize(m_current);
    m_changeCount.resize(m_current + 1);
    m_actions.push_back(std::move(action));
    m_changeCount.push_back(m_nextId++);
    ++m_current;
    m_sealed = !m_actions.back().typed;
}

std::vector<const UndoAction*> UndoHistory::TakeUndo()
{
    std::vector<const UndoAction*> step;
    if (!CanUndo())
        return step;
    const int group = m_actions[m_current - 1].group;
    do {
        step.push_back(&m_actions[--m_current]);
    } while (group != 0 && m_current > 0 && m_actions[m_current - 1].group == group);
    m_sealed = true;
    return step;
}

std::vector<const UndoAction*> UndoHistory::TakeRedo()
{
    std::vector<const UndoAction*> step;
    if (!CanRedo())
        return step;
    const int group = m_actions[m_current].group;
    do {
        step.push_back(&m_actions[m_current++]);
    } while (group != 0 && m_current < m_actions.size() && m_actions[m_current].group == group);
    m_sealed = true;
    return step;
}

void UndoHistory::Clear()
{
    m_actions.clear();
    m_changeCount.assign(1, m_nextId++);
    m_current = 0;
    m_sealed = true;
}

} // namespace secedit
