// The undo and redo history of an edit model. Each action is one insertion
// or removal of text at a byte position of the whole text (so that undoing
// restores the very bytes, whatever line ends an edit made or broke); actions that share a group number are
// undone and redone together. Typed characters and character deletions are
// merged into the action before them while they continue it, so one typed
// word is one action.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace secedit {

struct UndoAction {
    enum Kind { insert, remove } kind = insert;
    std::int64_t start = 0;  // where the text begins
    std::string text;
    int group = 0;
    bool typed = false;      // a keystroke: later keystrokes may merge into it

    // Where the text ends (after insertion / before removal).
    std::int64_t End() const { return start + static_cast<std::int64_t>(text.size()); }
    // Where the caret stands after the action.
    std::int64_t Caret() const { return kind == insert ? End() : start; }
};

class UndoHistory {
public:
    // Adds an action after the current one, dropping whatever could be redone.
    void Add(UndoAction action);

    // Starts a group: every Add until the matching EndGroup is one undo step.
    void BeginGroup();
    void EndGroup();
    // Starts the group of one keystroke that makes several changes (a typed
    // character that overwrites one): it joins the group of the keystroke
    // before when that ended at `at`, so a typed word stays one step.
    void BeginTypedGroup(std::int64_t at);
    void EndTypedGroup();

    // Stops typed actions from merging into the current last one.
    void Seal() { m_sealed = true; }

    bool CanUndo() const { return m_current > 0; }
    bool CanRedo() const { return m_current < m_actions.size(); }

    // The actions of the next undo step, last first; moves back past them.
    std::vector<const UndoAction*> TakeUndo();
    // The actions of the next redo step, first first; moves forward past them.
    std::vector<const UndoAction*> TakeRedo();

    void Clear();

    // A mark of the current place in the history, for the modified state.
    std::size_t Position() const { return m_changeCount[m_current]; }

    // What breaks the invariant stated at the members, or "" when it holds:
    // one state identifier more than actions, each given once; the current
    // place within the actions; an open group exactly while one is begun.
    // Linear in the number of actions (and a sort of their identifiers).
    std::string CheckInvariants() const;

private:
    bool TryMerge(const UndoAction& action);

    std::vector<UndoAction> m_actions;
    // Invariant: m_changeCount.size() == m_actions.size() + 1; entry i
    // identifies the state after the first i actions. Identifiers are
    // never reused, so a state dropped by a new edit never compares equal.
    std::vector<std::size_t> m_changeCount{0};
    std::size_t m_nextId = 1;
    std::size_t m_current = 0;  // actions [0, m_current) are done
    int m_groupDepth = 0;
    int m_openGroup = 0;
    int m_nextGroup = 1;
    bool m_sealed = true;
};

} // namespace secedit
