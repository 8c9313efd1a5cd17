// Keyboard and mouse input of the edit controller.
#include "platform/edit/SECEditController.h"

#include "platform/afx/Shortcuts.h"
#include "platform/edit/AutoIndent.h"
#include "platform/edit/SECEditCommands.h"

#include "platform/afx/AfxRes.h"

#include "platform/afx/CmdUI.h"
#include "platform/afx/Wnd.h"
#include "platform/edit/SECEditStrings.h"
#include "platform/edit/TextSearch.h"

#include <cstdlib>

namespace {

// Character classes for word movement: blanks, word bytes, other bytes.
int ClassOf(char c)
{
    if (c == ' ' || c == '\t')
        return 0;
    // The cast keeps bytes from 0x80 up positive where char is signed.
    return secedit::TextSearch::IsWordByte(static_cast<unsigned char>(c)) ? 1 : 2;
}

} // namespace

BEGIN_MESSAGE_MAP(SECEditController, CCmdTarget)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSEWHEEL, OnMouseWheel)
    ON_MESSAGE(WM_MOUSEHWHEEL, OnMouseHWheel)
    ON_MESSAGE(WM_VSCROLL, OnVScroll)
    ON_MESSAGE(WM_HSCROLL, OnHScroll)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
    ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
    ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAll)
    ON_COMMAND(ID_EDIT_FIND, OnEditFind)
    ON_COMMAND(ID_EDIT_REPLACE, OnEditReplace)
    ON_COMMAND(ID_EDIT_TOGGLE_BOOKMARK, ToggleBookmark)
    ON_COMMAND(ID_EDIT_NEXT_BOOKMARK, OnNextBookmark)
    ON_COMMAND(ID_EDIT_PREVIOUS_BOOKMARK, OnPreviousBookmark)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateEditRedo)
    ON_COMMAND(ID_EDIT_TOGGLE_COMMENT, OnToggleComment)
    ON_COMMAND(ID_EDIT_DELETE_LINE, OnDeleteLine)
    ON_COMMAND(ID_EDIT_MOVE_LINES_UP, OnMoveLinesUp)
    ON_COMMAND(ID_EDIT_MOVE_LINES_DOWN, OnMoveLinesDown)
    ON_COMMAND(ID_EDIT_DUPLICATE_LINES, OnDuplicateLines)
    ON_COMMAND(ID_EDIT_JOIN_LINES, OnJoinLines)
    ON_COMMAND(ID_EDIT_UPPER_CASE, OnUpperCase)
    ON_COMMAND(ID_EDIT_LOWER_CASE, OnLowerCase)
    ON_COMMAND(ID_EDIT_DELETE_WORD_LEFT, OnDeleteWordLeft)
    ON_COMMAND(ID_EDIT_DELETE_WORD_RIGHT, OnDeleteWordRight)
    ON_COMMAND(ID_EDIT_FIND_NEXT, OnFindNext)
    ON_COMMAND(ID_EDIT_FIND_PREVIOUS, OnFindPrevious)
    ON_COMMAND(ID_EDIT_FIND_WORD, OnFindWord)
    ON_COMMAND(ID_EDIT_MATCHING_PAIR, OnMatchingPair)
    ON_COMMAND(ID_VIEW_ZOOM_IN, OnZoomIn)
    ON_COMMAND(ID_VIEW_ZOOM_OUT, OnZoomOut)
    ON_COMMAND(ID_VIEW_ZOOM_RESET, OnZoomReset)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_OVR, OnUpdateOverstrike)
    ON_COMMAND(ID_VIEW_WHITESPACE, OnShowWhitespace)
    ON_UPDATE_COMMAND_UI(ID_VIEW_WHITESPACE, OnUpdateShowWhitespace)
    ON_COMMAND(ID_EDIT_AUTO_CLOSE, OnAutoClose)
    ON_UPDATE_COMMAND_UI(ID_EDIT_AUTO_CLOSE, OnUpdateAutoClose)
    ON_COMMAND(ID_VIEW_WORD_WRAP, OnWordWrap)
    ON_UPDATE_COMMAND_UI(ID_VIEW_WORD_WRAP, OnUpdateWordWrap)
    ON_COMMAND(ID_VIEW_FOLD, OnFoldBlock)
    ON_COMMAND(ID_VIEW_UNFOLD, OnUnfoldBlock)
    ON_COMMAND(ID_VIEW_UNFOLD_ALL, OnUnfoldAll)
    ON_UPDATE_COMMAND_UI(ID_EDIT_TOGGLE_COMMENT, OnUpdateLineCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_DELETE_LINE, OnUpdateLineCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_MOVE_LINES_UP, OnUpdateLineCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_MOVE_LINES_DOWN, OnUpdateLineCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_DUPLICATE_LINES, OnUpdateLineCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_JOIN_LINES, OnUpdateLineCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UPPER_CASE, OnUpdateLineCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_LOWER_CASE, OnUpdateLineCommand)
END_MESSAGE_MAP()

BOOL SECEditController::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message);
    if (!entry)
        return FALSE;
    LRESULT result = 0;
    AfxCallArgs args;
    args.wParam = wParam;
    args.lParam = lParam;
    // A caller that does not want the result may pass null; the handler then writes into the local
    // one.
    args.result = pResult ? pResult : &result;
    return entry->pfn(this, args);
}

// The command of the shortcut table that a key-down message's keys run with
// the modifiers held now (Alt comes as WM_SYSKEYDOWN), when this controller
// handles it; 0 otherwise.
UINT SECEditController::CommandOfKey(const MSG& message) const
{
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN)
        return 0;
    const UINT command = afx::ShortcutCommand(afx::KeysOfPress(static_cast<UINT>(message.wParam), m_bControl != FALSE,
                                                               message.message == WM_SYSKEYDOWN, m_bShift != FALSE));
    AFX_CMDHANDLERINFO handler;
    return command != 0 && const_cast<SECEditController*>(this)->OnCmdMsg(command, CN_COMMAND, nullptr, &handler)
               ? command
               : 0;
}

// Keeps track of Shift and Control, and turns the keys of a command this
// controller handles (shortcut table) into that command, so that a derived
// command table sees it.
BOOL SECEditController::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_KEYUP && pMsg->message != WM_SYSKEYDOWN)
        return FALSE;
    const BOOL down = pMsg->message != WM_KEYUP;
    if (pMsg->wParam == VK_SHIFT)
        m_bShift = down;
    if (pMsg->wParam == VK_CONTROL)
        m_bControl = down;
    if (!down)
        return FALSE;
    if (pMsg->message == WM_SYSKEYDOWN && m_bShift && ColumnArrowKey(static_cast<UINT>(pMsg->wParam)))
        return TRUE;
    const UINT command = CommandOfKey(*pMsg);
    if (command == 0)
        return FALSE;
    AfxExecuteCommand(this, command);
    return TRUE;
}

BOOL SECEditController::KeyChangesText(WPARAM key) const
{
    if (key == VK_BACK || key == VK_DELETE || key == VK_RETURN || key == VK_TAB)
        return TRUE;
    if (m_bControl)
        return FALSE;  // a shortcut: its command has its own rules
    const bool digitOrLetter = (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z');
    const bool keypad = key >= 0x60 && key <= 0x6F;
    const bool punctuation = (key >= 0xBA && key <= 0xC0) || (key >= 0xDB && key <= 0xDF) || key == 0xE2;
    return key == VK_SPACE || digitOrLetter || keypad || punctuation;
}

void SECEditController::OnKeyDown(UINT nChar, UINT nRepCnt, UINT)
{
    if (!m_pModel)
        return;
    // Only the keys that move the caret end a column selection.
    const bool moves = nChar >= VK_PRIOR && nChar <= VK_DOWN;
    if (moves)
        EndColumnSelection();

    const UINT repeat = nRepCnt ? nRepCnt : 1;
    for (UINT i = 0; i < repeat; ++i) {
        switch (nChar) {
        case VK_LEFT:
            if (m_bControl)
                MoveCaretSelecting(WordLeft(m_caret));
            else if (!IsSelecting() && !m_sel.IsEmpty())
                MoveCaretSelecting(m_sel.Ordered().start);
            else
                CaretLeft();
            break;
        case VK_RIGHT:
            if (m_bControl)
                MoveCaretSelecting(WordRight(m_caret));
            else if (!IsSelecting() && !m_sel.IsEmpty())
                MoveCaretSelecting(m_sel.Ordered().end);
            else
                CaretRight();
            break;
        case VK_UP: CaretUp(); break;
        case VK_DOWN: CaretDown(); break;
        case VK_HOME:
            if (m_bControl)
                MoveCaretSelecting({0, 0});
            else
                CaretHome();
            break;
        case VK_END:
            if (m_bControl)
                MoveCaretSelecting(m_pModel->EndOfText());
            else
                CaretEnd();
            break;
        case VK_PRIOR: PageUp(); break;
        case VK_NEXT: PageDown(); break;
        case VK_DELETE: Delete(); break;
        case VK_BACK: DeleteBack(); break;
        case VK_INSERT:
            if (!m_bShift && !m_bControl)
                m_pModel->SetOverStrike(!m_pModel->GetOverStrike());
            break;
        default: return;
        }
    }
}

void SECEditController::OnNextBookmark() { GoToBookmark(TRUE); }
void SECEditController::OnPreviousBookmark() { GoToBookmark(FALSE); }

// The overwrite pane reads "OVR" while Insert has switched overwriting on.
void SECEditController::OnUpdateOverstrike(CCmdUI* pCmdUI)
{
    pCmdUI->SetText(m_pModel && m_pModel->GetOverStrike() ? "OVR" : "");
}

void SECEditController::ToggleBookmark()
{
    const int line = m_caret.nLine;
    // The bookmark is a flag in the line's item data, so it is tested and changed as a flag, apart
    // from whatever else is kept there.
    if (m_pModel->GetItemData(line) & SECEDIT_BOOKMARK)
        m_pModel->ClearItemDataFlag(line, SECEDIT_BOOKMARK);
    else
        m_pModel->SetItemDataFlag(line, SECEDIT_BOOKMARK);
}

// The search wraps at either end of the text; the caret goes to the line's
// start and selects nothing, Shift (previous bookmark) held or not.
void SECEditController::GoToBookmark(BOOL bForward)
{
    // A negative answer means that no line has a bookmark; caret and selection then stay as they
    // are.
    const int line = m_pModel->FindItemDataFlag(m_caret.nLine, SECEDIT_BOOKMARK, bForward);
    if (line < 0)
        return;
    ClearSelection();
    m_nGoalVisualCol = -1;
    // MoveCaretSelecting would not do here: Shift+F2 has Shift held, so it would extend the
    // selection to the bookmark.
    ApplyCaret({line, 0}, TRUE);
    m_sel.Reset(m_caret);
}

void SECEditController::OnKeyUp(UINT nChar, UINT, UINT)
{
    // Repeats what PreTranslateMessage does on a release, so the flags also drop when a key
    // message comes here without passing through it.
    if (nChar == VK_SHIFT)
        m_bShift = FALSE;
    if (nChar == VK_CONTROL)
        m_bControl = FALSE;
}

// Typed characters, Return and Tab among them. Backspace is handled as a key
// (so that a key filter that takes the key takes the whole of it); its
// character and the other control characters are ignored.
void SECEditController::OnChar(UINT nChar, UINT nRepCnt, UINT)
{
    if (!m_pModel || IsReadOnly())
        return;
    const UINT repeat = nRepCnt ? nRepCnt : 1;
    if (m_bColumnMode && nChar >= 0x20 && nChar != 0x7F && nChar <= 0xFF) {
        for (UINT i = 0; i < repeat; ++i)
            ColumnEdit(std::string(1, static_cast<char>(nChar)), ColumnDelete::after);
        return;
    }
    EndColumnSelection();
    for (UINT i = 0; i < repeat; ++i) {
        if (nChar == VK_RETURN) {
            NewLine();
        } else if (nChar == VK_TAB && (m_bShift || SelectionSpansLines())) {
            IndentSelectedLines(!m_bShift);
        } else if (nChar == VK_TAB || (nChar >= 0x20 && nChar != 0x7F && nChar <= 0xFF)) {
            TypeCharacter(static_cast<char>(nChar));
            OutdentClosingWord();
        }
    }
}

// A new line keeps the indentation of the line it breaks.
// In code, a line that opens a block indents the new line one step deeper.
void SECEditController::NewLine()
{
    std::string text;
    m_pModel->GetTextBlock(text, m_caret.nLine, 0, m_caret.nLine, m_caret.nCol);
    std::size_t indent = 0;
    while (indent < text.size() && (text[indent] == ' ' || text[indent] == '\t'))
        ++indent;
    std::string lead = text.substr(0, indent);
    if (CommentsCode() && secedit::OpensBlock(text))
        lead += secedit::IndentStep(lead, m_pModel->GetLangPtr()->GetTabSize());
    ReplaceSelectionTyped("\r\n" + lead);
}

// A word that closes a block, typed on a line indented as the line above
// it, steps back out by one step (as part of the keystroke's undo step).
void SECEditController::OutdentClosingWord()
{
    const int line = m_caret.nLine;
    if (!CommentsCode() || line == 0 || !m_sel.IsEmpty())
        return;
    const std::string text = LineText(line);
    if (!secedit::ClosesBlock(text))
        return;
    int above = line - 1;
    while (above > 0 && LineText(above).find_first_not_of(" \t") == std::string::npos)
        --above;
    const std::string before = LineText(above);
    const std::size_t indent = std::min(text.find_first_not_of(" \t"), text.size());
    const std::size_t aboveIndent = std::min(before.find_first_not_of(" \t"), before.size());
    if (indent == 0 || indent != aboveIndent || secedit::OpensBlock(before))
        return;
    const std::string step = secedit::IndentStep(text.substr(0, indent), m_pModel->GetLangPtr()->GetTabSize());
    const int remove = static_cast<int>(std::min(step.size(), indent));
    const int caretCol = m_caret.nCol;
    m_pModel->BeginTypedUndoGroup(m_caret);
    m_pModel->DeleteText({line, static_cast<int>(indent) - remove}, {line, static_cast<int>(indent)});
    m_pModel->EndTypedUndoGroup();
    ApplyCaret({line, caretCol - remove}, TRUE);
    m_sel.Reset(m_caret);
}

BOOL SECEditController::SelectionSpansLines() const
{
    const SECEditLineColPair range = m_sel.Ordered();
    return range.start.nLine != range.end.nLine;
}

// Tab and Shift+Tab on a selection of lines: every selected line gains a tab,
// or loses one tab or up to a tab's width of blanks, as one undo step. A
// line the selection only reaches at column 0 is left alone.
void SECEditController::IndentSelectedLines(BOOL indent)
{
    SECEditLineColPair range = m_sel.Ordered();
    if (m_sel.IsEmpty())
        range = {m_caret, m_caret};
    const int last = range.end.nCol == 0 && range.end.nLine > range.start.nLine ? range.end.nLine - 1 : range.end.nLine;
    const int tab = m_pModel->GetLangPtr()->GetTabSize();
    // Ends the typing before it, so that the group does not become part of the last typed word's
    // undo step.
    m_pModel->SealUndo();
    m_pModel->BeginUndoGroup();
    for (int line = range.start.nLine; line <= last; ++line) {
        if (indent) {
            m_pModel->InsertText({line, 0}, "\t");
            continue;
        }
        std::string text;
        m_pModel->GetTextBlock(text, line, 0, -1, -1);
        // With a tab size of 4, a line starting with a tab loses one character, one with two
        // blanks loses two, and one with six blanks loses four. A line without indentation gives
        // an empty range.
        int remove = 0;
        if (!text.empty() && text[0] == '\t')
            remove = 1;
        else
            while (remove < tab && remove < static_cast<int>(text.size()) && text[remove] == ' ')
                ++remove;
        m_pModel->DeleteText({line, 0}, {line, remove});
    }
    m_pModel->EndUndoGroup();
    // The old columns no longer match the shifted text, so whole lines are selected in their
    // place.
    SelectLineRange(range.start.nLine, last);
}

// In overstrike mode a character replaces the one after the caret (none at
// the end of a line); the keystrokes of one word stay one undo step.
void SECEditController::TypeCharacter(char c)
{
    if (GetAutoClose() && m_sel.IsEmpty() && !m_pModel->GetOverStrike() && TypeAutoClosed(c))
        return;
    if (!m_pModel->GetOverStrike() || !m_sel.IsEmpty()) {
        ReplaceSelectionTyped(std::string(1, c));
        return;
    }
    const SECEditLineCol at = m_caret;
    m_pModel->BeginTypedUndoGroup(at);
    if (at.nCol < m_pModel->GetLineLength(at.nLine))
        m_pModel->DeleteText(at, {at.nLine, at.nCol + 1}, true);
    SECEditLineCol end;
    m_pModel->InsertText(at, std::string(1, c), &end, true);
    m_pModel->EndTypedUndoGroup();
    m_nGoalVisualCol = -1;
    ApplyCaret(end, TRUE);
    m_sel.Reset(m_caret);
}

// Typing over a selection is one undo step with the removal of the
// selection, and the keystrokes that follow join it.
void SECEditController::ReplaceSelectionTyped(std::string_view text)
{
    SECEditLineCol at = m_caret;
    const bool replacing = !m_sel.IsEmpty();
    if (replacing) {
        const SECEditLineColPair range = m_sel.Ordered();
        m_pModel->SealUndo();
        m_pModel->BeginTypedUndoGroup(range.start);
        m_pModel->DeleteText(range.start, range.end);
        at = range.start;
    }
    SECEditLineCol end;
    m_pModel->InsertText(at, text, &end, true);
    if (replacing)
        m_pModel->EndTypedUndoGroup();
    m_nGoalVisualCol = -1;
    ApplyCaret(end, TRUE);
    m_sel.Reset(m_caret);
}

SECEditLineCol SECEditController::WordLeft(SECEditLineCol from) const
{
    // At column 0 the caret goes to the end of the line above, and at the start of the text it
    // stays put.
    if (from.nCol == 0)
        return from.nLine > 0 ? SECEditLineCol(from.nLine - 1, m_pModel->GetLineLength(from.nLine - 1)) : from;
    std::string text;
    m_pModel->GetTextBlock(text, from.nLine, 0, -1, -1);
    int col = from.nCol;
    // Blanks left of the caret are skipped first, then one run of a single class. In "foo  bar",
    // column 5 goes back over the blanks to 3 and over the word to 0. If only blanks precede the
    // caret, the first loop already reaches column 0.
    while (col > 0 && ClassOf(text[col - 1]) == 0)
        --col;
    const int cls = col > 0 ? ClassOf(text[col - 1]) : 0;
    while (col > 0 && ClassOf(text[col - 1]) == cls)
        --col;
    return {from.nLine, col};
}

SECEditLineCol SECEditController::WordRight(SECEditLineCol from) const
{
    std::string text;
    m_pModel->GetTextBlock(text, from.nLine, 0, -1, -1);
    const int length = static_cast<int>(text.size());
    // From the end of a line the next stop is the start of the line below; on the last line the
    // caret stays.
    if (from.nCol >= length)
        return from.nLine + 1 < GetLineCount() ? SECEditLineCol(from.nLine + 1, 0) : from;
    int col = from.nCol;
    // Skips the run under the caret and then the blanks behind it, so "foo  bar" goes from column
    // 0 to 3 and on to 5. A start on a blank goes straight to the next word.
    const int cls = ClassOf(text[col]);
    while (col < length && ClassOf(text[col]) == cls)
        ++col;
    while (col < length && ClassOf(text[col]) == 0)
        ++col;
    return {from.nLine, col};
}

void SECEditController::ResetInputState()
{
    // A Shift flag left set would keep IsSelecting true, and the next arrow key would extend the
    // selection instead of moving the caret.
    m_bShift = FALSE;
    m_bControl = FALSE;
    m_bMouseSelecting = FALSE;
}

void SECEditController::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A mouse message tells which modifier keys are down.
    m_bShift = (nFlags & MK_SHIFT) != 0;
    m_bControl = (nFlags & MK_CONTROL) != 0;
    if (!m_pModel)
        return;
    const SECEditLineCol at = PointToLineCol(point, nullptr);
    m_nGoalVisualCol = -1;
    // The gutter's first cell holds the fold marks.
    if (m_bShowGutter && point.x >= 0 && point.x < m_nCharWidth && point.y >= 0 && HasFoldMark(at.nLine)) {
        ToggleFoldAt(at.nLine);
        return;
    }
    if (IsTripleClick(point)) {
        SelectLineRange(at.nLine, at.nLine);
        m_lastDoubleClick.reset();
        return;
    }
    if (nFlags & MK_ALT) {
        EndColumnSelection();
        ClearSelection(TRUE);
        ApplyCaret(at, TRUE);
        m_sel.Reset(m_caret);
        ExtendColumnSelection({at.nLine, VisualOfPoint(point)});
        m_bMouseSelecting = TRUE;
        return;
    }
    EndColumnSelection();
    if (nFlags & MK_SHIFT) {
        const SECEditLineCol anchor = m_sel.Anchor();
        SetSelection({anchor, at});
    } else {
        ClearSelection(TRUE);
        ApplyCaret(at, TRUE);
        m_sel.Reset(m_caret);
    }
    m_bMouseSelecting = TRUE;
}

void SECEditController::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bMouseSelecting || !(nFlags & MK_LBUTTON))
        return;
    const SECEditLineCol at = PointToLineCol(point, nullptr);
    if (m_bColumnMode) {
        ExtendColumnSelection({at.nLine, VisualOfPoint(point)});
        return;
    }
    ApplyCaret(at, TRUE);
    int first = 0, last = 0;
    if (m_sel.ExtendSel(m_caret, first, last))
        InvalidateLines(first, last);
}

void SECEditController::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!m_bMouseSelecting)
        return;
    // The flags of a button release no longer contain MK_LBUTTON. It is put back so that
    // OnMouseMove takes in the release point, which must happen before the selecting flag is
    // cleared.
    OnMouseMove(nFlags | MK_LBUTTON, point);
    m_bMouseSelecting = FALSE;
}

// A double click selects the word under the pointer.
void SECEditController::OnLButtonDblClk(UINT, CPoint point)
{
    if (!m_pModel)
        return;
    const SECEditLineCol at = PointToLineCol(point, nullptr);
    std::string text;
    m_pModel->GetTextBlock(text, at.nLine, 0, -1, -1);
    int from = at.nCol;
    int to = at.nCol;
    while (from > 0 && secedit::TextSearch::IsWordByte(static_cast<unsigned char>(text[from - 1])))
        --from;
    while (to < static_cast<int>(text.size()) && secedit::TextSearch::IsWordByte(static_cast<unsigned char>(text[to])))
        ++to;
    SetSelection({{at.nLine, from}, {at.nLine, to}});
    m_bMouseSelecting = FALSE;
    m_lastDoubleClick = DoubleClick{std::chrono::steady_clock::now(), point};
}

// A press soon after a double click, near where it was, is a triple click.
bool SECEditController::IsTripleClick(CPoint point) const
{
    if (!m_lastDoubleClick)
        return false;
    const auto elapsed = std::chrono::steady_clock::now() - m_lastDoubleClick->when;
    const CPoint at = m_lastDoubleClick->point;
    return elapsed < kTripleClickTime && std::abs(point.x - at.x) <= m_nCharWidth &&
           std::abs(point.y - at.y) <= m_nLineHeight / 2;
}

void SECEditController::OnEditFind()
{
    ShowFindReplaceDlg(TRUE);
}

void SECEditController::OnEditReplace()
{
    if (!IsReadOnly())
        ShowFindReplaceDlg(FALSE);
}

// The wheel scrolls three lines a notch (120 units of the wheel's delta).
// With Ctrl it zooms a point a notch; with Shift it scrolls sideways.
LRESULT SECEditController::OnMouseWheel(WPARAM wParam, LPARAM lParam)
{
    const int delta = static_cast<std::int16_t>(HIWORD(wParam));
    const UINT keys = LOWORD(wParam);
    if (keys & MK_CONTROL) {
        SetZoom(m_nZoom + delta / 120);
        return 0;
    }
    if (keys & MK_SHIFT)  // turning it down scrolls to the right
        return OnMouseHWheel(MAKEWPARAM(keys, static_cast<WORD>(static_cast<std::int16_t>(-delta))), lParam);
    if (m_bWordWrap)
        ScrollWrappedRows(-delta * 3 / 120);
    else
        SetTopLine(LineOfRow(RowOfLine(GetTopLine()) - delta * 3 / 120));
    return 0;
}

// The horizontal wheel scrolls six columns a notch, to the right for a
// positive turn.
LRESULT SECEditController::OnMouseHWheel(WPARAM wParam, LPARAM)
{
    const int delta = static_cast<std::int16_t>(HIWORD(wParam));
    SetLeftCol(m_nLeftCol + delta * 6 / 120);
    return 0;
}

namespace {

// Where a scroll request moves a scroll bar's position; a dragged thumb's
// position comes whole in lParam (a word would not hold a large text's lines).
int ScrolledPosition(int pos, int page, WPARAM wParam, LPARAM lParam)
{
    // A page moves one less than what is shown, so with 20 lines the last one stays in sight as
    // the first; a page of one still moves by one. The result is not limited here: SB_LINEUP at 0
    // answers -1, and the setter has to deal with it.
    switch (LOWORD(wParam)) {
    case SB_LINEUP: return pos - 1;
    case SB_LINEDOWN: return pos + 1;
    case SB_PAGEUP: return pos - std::max(1, page - 1);
    case SB_PAGEDOWN: return pos + std::max(1, page - 1);
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return static_cast<int>(lParam);
    default: return pos;
    }
}

}  // namespace

LRESULT SECEditController::OnVScroll(WPARAM wParam, LPARAM lParam)
{
    SetTopLine(LineOfRow(ScrolledPosition(RowOfLine(GetTopLine()), GetVisibleLineCount(), wParam, lParam)));
    return 0;
}

LRESULT SECEditController::OnHScroll(WPARAM wParam, LPARAM lParam)
{
    // Horizontal positions are visual columns, with tabs expanded, not character positions in a
    // line.
    SetLeftCol(ScrolledPosition(m_nLeftCol, VisibleColumnCount(), wParam, lParam));
    return 0;
}

DROPEFFECT SECEditController::OnDragEnter(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
DROPEFFECT SECEditController::OnDragOver(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
void SECEditController::OnDragLeave() {}
BOOL SECEditController::OnDrop(COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }
