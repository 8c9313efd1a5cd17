/*
 * Keeps the actions in one list with a cursor, m_current, that splits them into done and redoable.
 * Add stamps an action with the open group, then merges it into the last action or cuts off the
 * redoable tail and appends. TakeUndo and TakeRedo only move the cursor over one step and hand out
 * pointers; changing the text is left to the caller. m_sealed bars the next keystroke from
 * merging.
 */
#include "platform/edit/UndoHistory.h"

#include <algorithm>
#include <cctype>

namespace secedit {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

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

void UndoHistory::BeginTypedGroup(std::int64_t at)
{
    // Joining needs the last action to be a grouped keystroke whose caret stands at `at`; one
    // typed outside a group has number 0, so a new group begins instead.
    const bool joins = m_groupDepth == 0 && !m_sealed && m_current > 0 && m_current == m_actions.size()
                       && m_actions.back().typed && m_actions.back().group != 0 && m_actions.back().Caret() == at;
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
    // EndGroup has just sealed the history; unsealing it lets the next keystroke merge into this
    // one.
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
    // A keystroke outside any group continues the step of the keystroke
    // before, even when that one was a group (typing over a selection).
    const bool sameStep = last.group == action.group || (action.group == 0 && m_groupDepth == 0);
    if (!last.typed || last.kind != action.kind || !sameStep)
        return false;
    if (action.kind == UndoAction::insert) {
        if (action.start != last.End() || action.text.find('\n') != std::string::npos)
            return false;
        // After "ab " a "c" opens a new action, while a further blank still joins.
        if (!last.text.empty() && IsSpace(last.text.back()) && !IsSpace(action.text.front()))
            return false;
        last.text += action.text;
        return true;
    }
    if (action.End() == last.start) {  // backspace: the removal lies before
        last.text = action.text + last.text;
        last.start = action.start;
        return true;
    }
    if (action.start == last.start) {  // delete key: the removal lies after
        last.text += action.text;
        return true;
    }
    return false;
}

void UndoHistory::Add(UndoAction action)
{
    action.group = m_openGroup;
    if (TryMerge(action)) {
        // The merge changed the text behind the last state, so that state gets a new identifier
        // and a Position() taken mid-word no longer matches.
        m_changeCount[m_current] = m_nextId++;
        return;
    }
    m_actions.resize(m_current);
    // One entry more than the actions kept: the state at m_current survives, those after it go.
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
    // An action of group 0 is a step by itself. The pointers lead into m_actions, so they must be
    // used before the next Add or Clear.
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
    // After a redo to the end, only the seal keeps a new keystroke from merging into the redone
    // action.
    m_sealed = true;
    return step;
}

void UndoHistory::Clear()
{
    m_actions.clear();
    // A fresh identifier keeps marks taken earlier from matching the emptied history.
    m_changeCount.assign(1, m_nextId++);
    m_current = 0;
    m_sealed = true;
}

std::string UndoHistory::CheckInvariants() const
{
    if (m_changeCount.size() != m_actions.size() + 1)
        return "the state identifiers do not match the actions";
    if (m_current > m_actions.size())
        return "the current place lies past the actions";
    if (m_groupDepth < 0 || (m_groupDepth == 0) != (m_openGroup == 0))
        return "the open group does not match the groups begun";
    std::vector<std::size_t> ids = m_changeCount;
    std::sort(ids.begin(), ids.end());
    if (std::adjacent_find(ids.begin(), ids.end()) != ids.end() || ids.back() >= m_nextId)
        return "a state identifier is given twice";
    for (const UndoAction& action : m_actions) {
        if (action.start < 0 || action.group < 0 || action.group >= m_nextGroup)
            return "an action has a bad position or group";
    }
    return {};
}

} // namespace secedit
