// Folding in one view: the blocks FoldRanges finds, kept in the view's
// Folds, following the model's changes.
#include "platform/edit/SECEditController.h"

#include "platform/afx/Wnd.h"
#include "platform/edit/FoldRanges.h"

#include <algorithm>

// Brings folds, caret line and scroll position back in step with a changed model. Returns TRUE
// only when the number of folds changed, and only then updates the scroll bars itself.
BOOL SECEditController::FollowModelChange(const SECEditUpdate& update)
{
    const std::size_t before = m_folds.All().size();
    if (update.kind == SECEditUpdate::all)
        m_folds.Clear();
    else if (update.kind == SECEditUpdate::lines)
        m_folds.Follow(update.nFirstLine, update.nLinesAdded);
    FitToModel();
    // Runs after the folds have been moved and fitted, so that the caret's line is not left inside
    // a fold.
    m_folds.Reveal(m_caret.nLine);
    if (m_folds.IsHidden(m_nTopLine))
        m_nTopLine = PreviousShownLine(m_nTopLine);
    // The top line may now wrap into fewer rows: with 3 rows left, a sub-row of 5 becomes 2.
    if (m_bWordWrap)
        m_nTopSubRow = std::min(m_nTopSubRow, static_cast<int>(RowsOfLine(m_nTopLine).size()) - 1);
    if (m_folds.All().size() == before)
        return FALSE;
    UpdateScrollBars();
    return TRUE;
}

void SECEditController::FoldsChanged()
{
    UpdateScrollBars();
    if (CWnd* wnd = GetWindow())
        wnd->Invalidate(FALSE);
}

// Folds the block that opens at the line, or else the one around it. Returns FALSE when no
// unfolded block is found.
BOOL SECEditController::FoldBlockAt(int line)
{
    if (!m_pModel || line < 0 || line >= GetLineCount())
        return FALSE;
    // A line that already heads a fold skips this lookup and goes straight to the block around it.
    std::optional<secedit::FoldBlock> block;
    if (!m_folds.HeadedBy(line))
        block = secedit::BlockOpenedAt(*m_pModel, line);
    if (!block)
        block = secedit::BlockAround(*m_pModel, line);
    // A fold around this one is asked for again from its head.
    while (block && m_folds.HeadedBy(block->head) && m_folds.HeadedBy(block->head)->last == block->end - 1)
        block = secedit::BlockAround(*m_pModel, block->head);
    if (!block)
        return FALSE;
    // The block's end line stays visible: head 10 and end 20 give a fold from 10 to 19.
    m_folds.Add({block->head, block->end - 1});
    // A caret inside the new fold moves to its head, which is still shown.
    if (m_folds.IsHidden(m_caret.nLine))
        MoveCaret(block->head, m_caret.nCol, FALSE);
    if (m_folds.IsHidden(m_nTopLine))
        m_nTopLine = PreviousShownLine(m_nTopLine);
    FoldsChanged();
    return TRUE;
}

BOOL SECEditController::UnfoldAt(int line)
{
    // Without a removed fold there is nothing to redraw, and ToggleFoldAt relies on this FALSE to
    // fold instead.
    if (!m_folds.Remove(line))
        return FALSE;
    FoldsChanged();
    return TRUE;
}

void SECEditController::UnfoldAll()
{
    if (m_folds.Empty())
        return;
    m_folds.Clear();
    FoldsChanged();
}

void SECEditController::ToggleFoldAt(int line)
{
    if (!UnfoldAt(line))
        FoldBlockAt(line);
}

// Also decides whether a click in the gutter's first cell toggles a fold or places the caret.
BOOL SECEditController::HasFoldMark(int line) const
{
    return m_pModel && (m_folds.HeadedBy(line) || secedit::OpensBlock(*m_pModel, line));
}

void SECEditController::OnFoldBlock()
{
    FoldBlockAt(m_caret.nLine);
}

void SECEditController::OnUnfoldBlock()
{
    UnfoldAt(m_caret.nLine);
}

void SECEditController::OnUnfoldAll()
{
    UnfoldAll();
}
