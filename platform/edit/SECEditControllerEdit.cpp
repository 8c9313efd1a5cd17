// Changes the edit controller makes to its model: insertion, replacement,
// deletion, the clipboard commands and undo.
#include "platform/edit/SECEditController.h"

#include "platform/afx/AfxRes.h"

#include "platform/afx/Clipboard.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/Wnd.h"
#include "platform/edit/LineLimit.h"
#include "platform/edit/SECEditStrings.h"

#include <algorithm>
#include <cstring>

namespace {

// The plain text on the clipboard (up to its terminating NUL), if any.
bool ReadClipboardText(HWND owner, std::string& text)
{
    // The clipboard must be open to be read, and each path after a successful open reaches
    // CloseClipboard, since an open clipboard is closed to other programs.
    if (!OpenClipboard(owner))
        return false;
    HGLOBAL block = GetClipboardData(CF_TEXT);
    if (block) {
        const char* bytes = static_cast<const char*>(GlobalLock(block));
        const std::size_t size = GlobalSize(block);
        // GlobalSize bounds the scan because a block can be larger than its text or lack a NUL. A
        // lock that fails gives length 0 and so an empty string.
        text.assign(bytes, bytes ? strnlen(bytes, size) : 0);
        GlobalUnlock(block);
    }
    CloseClipboard();
    // Only the presence of a CF_TEXT block counts, so an empty text still returns true.
    return block != nullptr;
}

} // namespace

// Puts text at a given place whatever the selection is. A negative length means the text ends at
// its NUL, otherwise exactly that many bytes are taken. With bUpdate FALSE the caret and selection
// are not touched here.
BOOL SECEditController::Insert(int line, int col, const char* text, int length, BOOL bUpdate)
{
    if (!m_pModel || !text || IsReadOnly())
        return FALSE;
    const std::string piece = secedit::TextStore::Normalise(
        length < 0 ? std::string_view(text) : std::string_view(text, static_cast<std::size_t>(length)));
    SECEditLineCol end;
    // Sealing on both sides keeps the insertion an undo step of its own, apart from typing before
    // and after it.
    m_pModel->SealUndo();
    m_pModel->InsertText({line, col}, piece, &end);
    m_pModel->SealUndo();
    if (bUpdate) {
        m_nGoalVisualCol = -1;
        ClearSelection(TRUE);
        ApplyCaret(end, TRUE);
        // The selection restarts from m_caret, which ApplyCaret has just set, so a later extension
        // starts behind the new text.
        m_sel.Reset(m_caret);
    }
    return TRUE;
}

// Replaces the selection, or inserts at the caret when there is none. A null text counts as empty
// and just removes the selection. Unlike Insert, it tells the user why it refuses.
BOOL SECEditController::ReplaceSelection(const char* text)
{
    if (!m_pModel)
        return FALSE;
    if (IsReadOnly()) {
        AfxMessageBox(secedit::LoadMessage(secedit::IDS_REPLACE_READ_ONLY), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // Column mode ends before the range is read from m_sel below.
    EndColumnSelection();
    const std::string piece = secedit::TextStore::Normalise(text ? std::string_view(text) : std::string_view());
    const SECEditLineColPair range = m_sel.IsEmpty() ? SECEditLineColPair(m_caret, m_caret) : m_sel.Ordered();
    // The length check comes before the first change to the model, so a refused replacement leaves
    // text and undo steps as they were.
    if (!secedit::ReplacementFits(*m_pModel, range, piece)) {
        AfxMessageBox(secedit::FormatMessage(secedit::IDS_LINE_TOO_LONG, SECEDIT_MAX_LINE_LENGTH),
                      MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    SECEditLineCol end;
    m_pModel->SealUndo();
    m_pModel->ReplaceText(range.start, range.end, piece, &end);
    m_pModel->SealUndo();
    m_nGoalVisualCol = -1;
    ApplyCaret(end, TRUE);
    m_sel.Reset(m_caret);
    return TRUE;
}

BOOL SECEditController::ReplaceSel(const char* text, BOOL bCanUndo)
{
    if (!ReplaceSelection(text))
        return FALSE;
    // FreeUndoBuffers acts on the model as a whole, so a call with bCanUndo FALSE affects earlier
    // edits too, not just this one.
    if (!bCanUndo)
        m_pModel->FreeUndoBuffers();
    return TRUE;
}

// Removes the column block, the selection or the character after the caret, in that order of
// preference. Returns FALSE when there is nothing to remove.
BOOL SECEditController::Delete()
{
    if (!m_pModel || IsReadOnly())
        return FALSE;
    if (m_bColumnMode)
        return ColumnEdit({}, ColumnDelete::after);
    if (!m_sel.IsEmpty()) {
        const SECEditLineColPair range = m_sel.Ordered();
        m_pModel->DeleteText(range.start, range.end);
        // The caret may have stood at either end of the selection, so it is set to the start, the
        // one end that still exists.
        MoveCaret(range.start.nLine, range.start.nCol, TRUE);
        return TRUE;
    }
    const int length = m_pModel->GetLineLength(m_caret.nLine);
    // At the end of a line the range runs to column 0 of the next, which joins the two lines. On
    // the last line that position does not exist, and the check below returns FALSE.
    SECEditLineCol to = m_caret.nCol < length ? SECEditLineCol(m_caret.nLine, m_caret.nCol + 1)
                                              : SECEditLineCol(m_caret.nLine + 1, 0);
    if (!m_pModel->IsLineColValid(to.nLine, to.nCol))
        return FALSE;
    m_pModel->DeleteText(m_caret, to, true);
    ApplyCaret(m_caret, TRUE);
    m_sel.Reset(m_caret);
    return TRUE;
}

BOOL SECEditController::DeleteBack()
{
    if (!m_pModel || IsReadOnly())
        return FALSE;
    if (m_bColumnMode)
        return ColumnEdit({}, ColumnDelete::before);
    if (!m_sel.IsEmpty())
        return Delete();
    // Reached only without a selection: an empty pair goes as a whole before the single character
    // is considered.
    if (GetAutoClose() && DeleteEmptyPair())
        return TRUE;
    SECEditLineCol from;
    if (m_caret.nCol > 0)
        from = {m_caret.nLine, m_caret.nCol - 1};
    else if (m_caret.nLine > 0)
        from = {m_caret.nLine - 1, m_pModel->GetLineLength(m_caret.nLine - 1)};
    else
        return FALSE;
    m_pModel->DeleteText(from, m_caret, true);
    m_nGoalVisualCol = -1;
    ApplyCaret(from, TRUE);
    m_sel.Reset(m_caret);
    return TRUE;
}

void SECEditController::GetWindowText(std::string& text) const
{
    text.clear();
    if (m_pModel)
        m_pModel->GetEditText(text);
}

void SECEditController::SetWindowText(const char* text)
{
    if (!m_pModel)
        return;
    // The modified flag is saved and put back, so setting the text does not itself change whether
    // the document counts as modified.
    const BOOL modified = m_pModel->IsModified();
    m_pModel->SetEditText(text, -1);
    m_pModel->SetModified(modified);
    MoveCaret(m_caret.nLine, m_caret.nCol, FALSE);
    if (CWnd* wnd = GetWindow())
        wnd->Invalidate(FALSE);
}

BOOL SECEditController::CopySelectionToClipboard()
{
    const std::string text = GetSelText();
    // An empty selection returns before the clipboard is emptied, so its old contents stay.
    if (text.empty() || !OpenClipboard(GetWindow()))
        return FALSE;
    RememberCopy(text);
    EmptyClipboard();
    // One byte more than the text holds the NUL that CF_TEXT needs: "abc" takes 4 bytes.
    HGLOBAL block = GlobalAlloc(GHND, text.size() + 1);
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    // Once SetClipboardData accepts the block, the system owns it, so it is not freed here.
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
    return TRUE;
}

void SECEditController::OnEditCopy()
{
    CopySelectionToClipboard();
}

void SECEditController::OnEditCut()
{
    if (m_bColumnMode) {
        CutColumn();
        return;
    }
    // Checking read-only here avoids the message box ReplaceSelection would show.
    if (IsReadOnly() || m_sel.IsEmpty())
        return;
    // The text is removed only after the copy succeeded, so a busy clipboard does not lose it.
    if (CopySelectionToClipboard())
        ReplaceSelection("");
}

void SECEditController::OnEditPaste()
{
    std::string text;
    if (IsReadOnly() || !ReadClipboardText(GetWindow(), text))
        return;
    // PasteColumn gets the first chance at the text; only when it declines is the text pasted as
    // an ordinary replacement.
    if (PasteColumn(text))
        return;
    EndColumnSelection();
    ReplaceSelection(text.c_str());
}

// An undone deletion or replacement of a selection selects the text again.
void SECEditController::OnEditUndo()
{
    SECEditLineCol caret = m_caret;
    // Line -1 marks "nothing to select". Unless Undo fills in a range that is not empty, only the
    // caret moves.
    SECEditLineColPair restored{{-1, -1}, {-1, -1}};
    if (!m_pModel || IsReadOnly() || !m_pModel->Undo(&caret, &restored))
        return;
    if (restored.start.nLine >= 0 && restored.start != restored.end)
        SetSelection(restored);
    else
        MoveCaret(caret.nLine, caret.nCol, TRUE);
}

void SECEditController::OnEditRedo()
{
    SECEditLineCol caret = m_caret;
    if (m_pModel && !IsReadOnly() && m_pModel->Redo(&caret))
        MoveCaret(caret.nLine, caret.nCol, TRUE);
}

void SECEditController::OnEditSelectAll()
{
    if (m_pModel)
        SetSelection({{0, 0}, m_pModel->EndOfText()});
}

void SECEditController::OnUpdateEditCopy(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_sel.IsEmpty() || m_bColumnMode);
}

void SECEditController::OnUpdateEditCut(CCmdUI* pCmdUI)
{
    // A column block of no width, with left and right both 4 for example, has nothing to cut.
    const bool column = m_bColumnMode && GetColumnRect().left != GetColumnRect().right;
    pCmdUI->Enable((!m_sel.IsEmpty() || column) && !IsReadOnly());
}

void SECEditController::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    // This query needs no open clipboard, so it can run on each update of the command's state.
    pCmdUI->Enable(!IsReadOnly() && IsClipboardFormatAvailable(CF_TEXT));
}

void SECEditController::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pModel && !IsReadOnly() && m_pModel->CanUndo());
}

void SECEditController::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pModel && !IsReadOnly() && m_pModel->CanRedo());
}
