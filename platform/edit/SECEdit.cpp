/*
 * Holds an editable text and keeps its lexical states, line flags, undo history and modified flag
 * in step with it, telling observers of changes. Edits are clamped, recorded through RecordInsert
 * or RecordErase and carried out by ApplyInsert or ApplyErase; undo and redo call the latter two
 * directly, so replaying records nothing new. Loading a whole text ends in TextLoaded, which
 * resets all that depended on the old one. The history stores offsets while callers use lines and
 * columns, so each conversion holds only for the text as it stands at that moment.
 */
#include "platform/edit/SECEdit.h"

#include <algorithm>
#include <cstring>

SECEdit::SECEdit() : m_lang(SECEditLangConfig::BuiltIn("ST"))
{
    ResolveStandardColors();
    m_lex.SetRules(&m_lang.GetRules());
}

SECEdit::~SECEdit() = default;

BOOL SECEdit::Init()
{
    m_undo.Seal();
    Notify({SECEditUpdate::all, 0, GetLineCount() - 1, 0});
    return TRUE;
}

void SECEdit::GetEditText(std::string& text) const
{
    m_text.Copy(text, 0, m_text.Length());
}

BOOL SECEdit::SetEditText(const char* text, long length)
{
    if (!text)
        return SetEditText(std::string_view());
    // A negative length means the text ends at its first zero byte; with an explicit length, zero
    // bytes are passed on as part of the text.
    if (length < 0)
        return SetEditText(std::string_view(text, std::strlen(text)));
    return SetEditText(std::string_view(text, static_cast<std::size_t>(length)));
}

BOOL SECEdit::SetEditText(std::string_view text)
{
    m_text.Load(text);
    return TextLoaded();
}

BOOL SECEdit::SetEditText(std::string&& text)
{
    m_text.Load(std::move(text));
    return TextLoaded();
}

BOOL SECEdit::ReadEditText(const std::function<void(const secedit::TextStore::Room& room)>& read)
{
    try {
        m_text.Read(read);
    } catch (...) {
        // A failed read may already have changed the store, so the states, flags and history are
        // rebuilt for whatever text it now holds before the exception goes on to the caller.
        TextLoaded();
        throw;
    }
    return TextLoaded();
}

BOOL SECEdit::TextLoaded()
{
    // Everything derived from the old text is replaced before the observers hear of it, since they
    // may query the model at once. The saved position is taken after the history is cleared, so a
    // freshly loaded text counts as unmodified.
    ++m_textRevision;
    m_lex.Build(m_text, m_text.Whole());
    m_itemData.Clear();
    m_hasItemData = false;
    m_undo.Clear();
    m_savedPosition = m_undo.Position();
    m_forcedModified = FALSE;
    UpdateModifiedFlag();
    Notify({SECEditUpdate::all, 0, GetLineCount() - 1, 0});
    return TRUE;
}

int SECEdit::GetLineCount() const
{
    return static_cast<int>(m_text.Lines());
}

std::string SECEdit::CheckInvariants() const
{
    if (std::string text = m_text.CheckInvariants(); !text.empty())
        return text;
    if (std::string undo = m_undo.CheckInvariants(); !undo.empty())
        return "undo history: " + undo;
    if (std::string flags = m_itemData.CheckInvariants(); !flags.empty())
        return "line flags: " + flags;
    // The flag table exists only once a flag has been set; from then on it must have exactly one
    // entry per line.
    if (m_hasItemData && m_itemData.Length() != m_text.Lines())
        return "line flags for " + std::to_string(m_itemData.Length()) + " lines, the text has " +
               std::to_string(m_text.Lines());
    return {};
}

int SECEdit::GetLineLength(int line) const
{
    if (line < 0 || line >= GetLineCount())
        return -1;
    return static_cast<int>(m_text.LineLength(line));
}

BOOL SECEdit::IsLineColValid(int line, int col, int) const
{
    // The column equal to the line's length is valid: it is the place after the last character.
    return line >= 0 && line < GetLineCount() && col >= 0 && col <= GetLineLength(line);
}

SECEditLineCol SECEdit::Clamp(SECEditLineCol position) const
{
    // The line is settled first because the column's limit depends on it. In a text of three lines
    // whose last has 2 characters, {9, 5} becomes {2, 2}.
    position.nLine = std::clamp(position.nLine, 0, GetLineCount() - 1);
    position.nCol = std::clamp(position.nCol, 0, GetLineLength(position.nLine));
    return position;
}

SECEditLineCol SECEdit::EndOfText() const
{
    int last = GetLineCount() - 1;
    return {last, GetLineLength(last)};
}

BOOL SECEdit::GetTextBlock(std::string& text, int line1, int col1, int line2, int col2) const
{
    text.clear();
    // Only a bad first line fails. A negative line2 means line1 and a negative col2 the end of
    // line2, so (line, 0, -1, -1) reads one line without its line end. An empty or reversed range
    // succeeds with an empty text.
    if (line1 < 0 || line1 >= GetLineCount())
        return FALSE;
    if (line2 < 0)
        line2 = line1;
    // Limited before col2 is resolved, so that a negative col2 finds the length of a line that
    // exists.
    line2 = std::min(line2, GetLineCount() - 1);
    if (col2 < 0)
        col2 = GetLineLength(line2);
    SECEditLineCol from = Clamp({line1, col1});
    SECEditLineCol to = Clamp({line2, col2});
    if (to <= from)
        return TRUE;
    auto start = m_text.LineStart(from.nLine) + from.nCol;
    auto stop = m_text.LineStart(to.nLine) + to.nCol;
    m_text.Copy(text, start, stop - start);
    return TRUE;
}

secedit::TextStore::Pos SECEdit::Offset(SECEditLineCol at) const
{
    // No clamping here: the position must already be one of the text, or the offset would point
    // into another line or past the end.
    return m_text.LineStart(at.nLine) + at.nCol;
}

SECEditLineCol SECEdit::LineColOf(secedit::TextStore::Pos offset) const
{
    const auto line = m_text.LineFromPosition(offset);
    return {static_cast<int>(line), static_cast<int>(offset - m_text.LineStart(line))};
}

int SECEdit::LastTouchedLine(SECEditLineCol at) const
{
    // A place between the CR and LF of a line end borders on the next line too, so an edit there
    // counts that line among the changed ones.
    return m_text.InsideBreak(at.nLine, at.nCol) ? at.nLine + 1 : at.nLine;
}

void SECEdit::AdjustItemData(int line, int added)
{
    if (!m_hasItemData)
        return;
    if (added > 0)
        m_itemData.InsertValue(line + 1, added, 0);
    else
        m_itemData.DeleteRange(line + 1, -added);
}

SECEditLineCol SECEdit::ApplyInsert(SECEditLineCol at, std::string_view text)
{
    lexis::State before = lexis::kCode;
    const int touched = LastTouchedLine(at);
    // The state below the edit has to be fetched before the text changes, because it is what
    // LastRecolouredLine compares with afterwards to see whether the edit altered the colouring
    // further down.
    const bool known = m_lex.Known(touched + 1, before);
    const secedit::TextStore::LineChange change = m_text.Insert(at.nLine, at.nCol, text);
    ++m_textRevision;
    const int added = static_cast<int>(change.added);
    AdjustItemData(at.nLine, added);
    const int last = LastRecolouredLine(at.nLine, touched, added, known ? &before : nullptr);
    Notify({SECEditUpdate::lines, at.nLine, last, added});
    return {static_cast<int>(change.endLine), static_cast<int>(change.endColumn)};
}

void SECEdit::ApplyErase(SECEditLineCol from, SECEditLineCol to, std::string* removed)
{
    lexis::State before = lexis::kCode;
    const int touched = LastTouchedLine(to);
    const bool known = m_lex.Known(touched + 1, before);
    // The removed text is copied while it still exists; undo needs it to put the text back. A
    // replayed action passes null since it holds the text already.
    if (removed) {
        const auto start = Offset(from);
        m_text.Copy(*removed, start, Offset(to) - start);
    }
    const int added = static_cast<int>(m_text.Erase(from.nLine, from.nCol, to.nLine, to.nCol).added);
    ++m_textRevision;
    AdjustItemData(from.nLine, added);
    const int last = LastRecolouredLine(from.nLine, touched, added, known ? &before : nullptr);
    Notify({SECEditUpdate::lines, from.nLine, last, added});
}

// Gives the last line to redraw, in the new numbering: an edit touching old lines up to 4 that
// adds 2 lines ends at 6. The lexical states are updated first even with colouring off, as pair
// matching reads them too. With no former state known there is nothing to compare, and the range
// stays with the edited lines.
int SECEdit::LastRecolouredLine(int first, int lastOld, int added, const lexis::State* before)
{
    // When the change opens or closes a block comment, every line after it
    // may change colour.
    const bool kept = m_lex.Changed(m_text, first, lastOld, added, before);
    if (!m_syntaxColoring || before == nullptr || kept)
        return lastOld + added;
    return GetLineCount() - 1;
}

SECEditLineCol SECEdit::RecordInsert(SECEditLineCol at, std::string_view text, bool typed)
{
    secedit::UndoAction action;
    action.kind = secedit::UndoAction::insert;
    // The offset is taken before the insertion, while `at` still describes the text the action
    // starts from. Observers are told inside ApplyInsert, thus before the action joins the history
    // and the modified flag is updated.
    action.start = Offset(at);
    action.text = std::string(text);
    action.typed = typed;
    const SECEditLineCol end = ApplyInsert(at, text);
    m_undo.Add(std::move(action));
    UpdateModifiedFlag();
    return end;
}

void SECEdit::RecordErase(SECEditLineCol from, SECEditLineCol to, bool typed)
{
    secedit::UndoAction action;
    action.kind = secedit::UndoAction::remove;
    action.start = Offset(from);
    action.typed = typed;
    // ApplyErase fills in the action's text, so the action is complete only after this call and
    // can be added to the history only then.
    ApplyErase(from, to, &action.text);
    m_undo.Add(std::move(action));
    UpdateModifiedFlag();
}

BOOL SECEdit::InsertText(SECEditLineCol at, std::string_view text, SECEditLineCol* end, bool typed)
{
    at = Clamp(at);
    // An empty text records nothing, leaving the history and modified flag as they were. The end
    // is clamped because the place after the inserted text may fall inside a line end.
    const SECEditLineCol stop = text.empty() ? at : Clamp(RecordInsert(at, text, typed));
    if (end)
        *end = stop;
    return TRUE;
}

BOOL SECEdit::DeleteText(SECEditLineCol from, SECEditLineCol to, bool typed)
{
    from = Clamp(from);
    to = Clamp(to);
    if (to < from)
        std::swap(from, to);
    if (from != to)
        RecordErase(from, to, typed);
    return TRUE;
}

BOOL SECEdit::ReplaceText(SECEditLineCol from, SECEditLineCol to, std::string_view text, SECEditLineCol* end)
{
    from = Clamp(from);
    to = Clamp(to);
    if (to < from)
        std::swap(from, to);
    // The group makes the removal and the insertion one step, so a single undo brings the replaced
    // text back.
    BeginUndoGroup();
    if (from != to)
        RecordErase(from, to, false);
    // The text goes where the removed text was, even when the removal joined
    // a CR and an LF around `from` into a line end.
    const SECEditLineCol stop = text.empty() ? from : RecordInsert(from, text, false);
    EndUndoGroup();
    if (end)
        *end = Clamp(stop);
    return TRUE;
}

void SECEdit::ApplyAction(const secedit::UndoAction& action, bool forward, SECEditLineCol* caret)
{
    // Undoing an insertion erases and undoing a removal inserts; redoing does the reverse. The
    // offsets fit only when the actions are replayed in the order the history hands them out, each
    // finding the text as its neighbour left it.
    const bool inserting = (action.kind == secedit::UndoAction::insert) == forward;
    const SECEditLineCol start = LineColOf(action.start);
    SECEditLineCol end = start;
    if (inserting)
        end = ApplyInsert(start, action.text);
    else
        ApplyErase(start, LineColOf(action.End()), nullptr);
    if (caret)
        *caret = Clamp(end);
}

BOOL SECEdit::Undo(SECEditLineCol* caret, SECEditLineColPair* restored)
{
    auto step = m_undo.TakeUndo();
    if (step.empty())
        return FALSE;
    // Each action overwrites the caret, so the one applied last decides where it ends up.
    for (const secedit::UndoAction* action : step)
        ApplyAction(*action, false, caret);
    // The action undone last is the earliest of the step. If it was an untyped removal, its text
    // is back and its range is reported: after replacing "abc" at offset 10 with "x", undo erases
    // 10 to 11, inserts "abc" and reports 10 to 13. In other cases `restored` is left untouched.
    const secedit::UndoAction& first = *step.back();
    if (restored && first.kind == secedit::UndoAction::remove && !first.typed)
        *restored = {LineColOf(first.start), LineColOf(first.End())};
    UpdateModifiedFlag();
    return TRUE;
}

BOOL SECEdit::Redo(SECEditLineCol* caret)
{
    auto step = m_undo.TakeRedo();
    if (step.empty())
        return FALSE;
    for (const secedit::UndoAction* action : step)
        ApplyAction(*action, true, caret);
    UpdateModifiedFlag();
    return TRUE;
}

BOOL SECEdit::CanUndo() const { return m_undo.CanUndo(); }
BOOL SECEdit::CanRedo() const { return m_undo.CanRedo(); }

void SECEdit::FreeUndoBuffers()
{
    const bool wasModified = m_modified;
    m_undo.Clear();
    // The saved state is gone from the history; keep the text's state.
    m_savedPosition = m_undo.Position();
    // With the history emptied, the current and saved positions are equal and would read as
    // unmodified; the forced flag keeps a changed text modified until SetModified(FALSE) or a new
    // load.
    m_forcedModified = wasModified;
    UpdateModifiedFlag();
}

void SECEdit::BeginUndoGroup() { m_undo.BeginGroup(); }
void SECEdit::EndUndoGroup() { m_undo.EndGroup(); }
void SECEdit::SealUndo() { m_undo.Seal(); }
void SECEdit::BeginTypedUndoGroup(SECEditLineCol at) { m_undo.BeginTypedGroup(Offset(Clamp(at))); }
void SECEdit::EndTypedUndoGroup() { m_undo.EndTypedGroup(); }

void SECEdit::SetReadOnly(BOOL readOnly)
{
    m_readOnly = readOnly ? TRUE : FALSE;
    Notify({SECEditUpdate::state, 0, 0, 0});
}

void SECEdit::SetModified(BOOL modified)
{
    // The current place in the history becomes the saved one, so undoing past it makes the text
    // modified again and redoing back clears that. Forcing the flag on, by contrast, holds
    // whatever the position.
    if (!modified)
        m_savedPosition = m_undo.Position();
    m_forcedModified = modified ? TRUE : FALSE;
    UpdateModifiedFlag();
}

void SECEdit::UpdateModifiedFlag()
{
    m_modified = (m_forcedModified || m_undo.Position() != m_savedPosition) ? TRUE : FALSE;
}

void SECEdit::SetSyntaxColoring(BOOL on)
{
    m_syntaxColoring = on ? TRUE : FALSE;
    Notify({SECEditUpdate::state, 0, 0, 0});
}

void SECEdit::OnDeleteContents()
{
    SetEditText(std::string_view());
}

DWORD SECEdit::GetItemData(int line) const
{
    if (!m_hasItemData || line < 0 || line >= GetLineCount())
        return 0;
    return m_itemData.ValueAt(line);
}

void SECEdit::SetItemDataFlag(int line, DWORD mask)
{
    if (line < 0 || line >= GetLineCount() || mask == 0)
        return;
    // The table is made on the first flag, with a zero for each line, so a text without flags
    // carries none and edits skip its upkeep.
    if (!m_hasItemData) {
        m_itemData.Clear(GetLineCount());
        m_itemData.InsertValue(0, GetLineCount(), 0);
        m_hasItemData = true;
    }
    m_itemData.SetValueAt(line, m_itemData.ValueAt(line) | mask);
    Notify({SECEditUpdate::lines, line, line, 0});
}

void SECEdit::ClearItemDataFlag(int line, DWORD mask)
{
    if (!m_hasItemData || line < 0 || line >= GetLineCount())
        return;
    m_itemData.SetValueAt(line, m_itemData.ValueAt(line) & ~mask);
    Notify({SECEditUpdate::lines, line, line, 0});
}

void SECEdit::DeleteAllItemDataFlag(DWORD mask)
{
    if (!m_hasItemData)
        return;
    for (int line = 0; line < GetLineCount(); ++line)
        m_itemData.SetValueAt(line, m_itemData.ValueAt(line) & ~mask);
    Notify({SECEditUpdate::all, 0, GetLineCount() - 1, 0});
}

int SECEdit::FindItemDataFlag(int line, DWORD mask, BOOL forward) const
{
    const int count = GetLineCount();
    if (!m_hasItemData)
        return -1;
    // The search begins at the neighbouring line, wraps around the ends and tries `line` itself
    // last, at step == count.
    for (int step = 1; step <= count; ++step) {
        int candidate = ((forward ? line + step : line - step) % count + count) % count;
        if (m_itemData.ValueAt(candidate) & mask)
            return candidate;
    }
    return -1;
}

bool SECEdit::MapCompiledLine(int compiledLine, int& shownLine, std::string& within) const
{
    // The identity mapping agrees with GetCheckedText, which hands out the shown text itself and
    // leaves `mapped` false and `lines` empty.
    shownLine = compiledLine;
    within.clear();
    return true;
}

secedit::CheckedText SECEdit::GetCheckedText()
{
    secedit::CheckedText checked;
    GetEditText(checked.text);
    return checked;
}

std::string SECEdit::DescribeProtectedAt(int, int) const { return {}; }

BOOL SECEdit::SetLanguage(const char* name)
{
    if (!name)
        return FALSE;
    m_lang = SECEditLangConfig::Lookup(name);
    ResolveStandardColors();
    // The rules are the built-in languages' own: a language with the same
    // rules keeps the states (a long text is not walked again).
    const lexis::Rules& rules = m_lang.GetRules();
    // Rules are compared by address, with null standing for rules that carry no state across
    // lines. When they differ, the new rules must be set before the states are built, as the
    // building reads them.
    if ((lexis::Carries(rules) ? &rules : nullptr) != m_lex.Rules()) {
        m_lex.SetRules(&rules);
        m_lex.Build(m_text, m_text.Whole());
    }
    Notify({SECEditUpdate::state, 0, 0, 0});
    return TRUE;
}

void SECEdit::AddObserver(SECEditObserver* observer)
{
    // Null and repeated observers are ignored, so each is told once per change. The model keeps
    // plain pointers and deletes none; an observer has to be removed before it is destroyed.
    if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void SECEdit::RemoveObserver(SECEditObserver* observer)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

// The size is read again on each pass, so an observer added during the round is told of this
// update as well, and growth of the vector does no harm to the index.
void SECEdit::Notify(const SECEditUpdate& update)
{
    // By index: an observer may detach itself while it is told.
    for (std::size_t i = 0; i < m_observers.size(); ++i)
        m_observers[i]->OnUpdate(this, update);
}
