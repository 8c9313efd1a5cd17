/*
 * Keeps the caret, the selection and the scroll position of one view over a SECEdit model, and
 * converts between text positions, shown rows and window pixels. Caret commands work out a target
 * and hand it to MoveCaret or MoveCaretSelecting; both go through ApplyCaret, which clamps it to
 * the text, opens a fold that hides it and, when asked, repaints and scrolls. The selection is
 * brought up to date only after that, because it takes the clamped caret. Vertical movement and
 * scrolling count in rows, so folded lines take no space, and word wrap branches off to separate
 * routines. The find and replace state is shared by all controllers.
 */
#include "platform/edit/SECEditController.h"

#include "platform/afx/DrawSurface.h"
#include "platform/afx/Wnd.h"
#include "platform/edit/SECEditFindReplace.h"
#include "platform/edit/SECEditViewport.h"

#include <algorithm>
#include <climits>

SECEditController::SECEditController() = default;

SECEditController::~SECEditController()
{
    SECEditFindReplaceState& state = GetFindReplaceState();
    // The state is shared, so a controller that does not own it at the moment must leave another
    // one's dialog alone.
    if (state.pController != this)
        return;
    // The open dialog works for this controller: it goes too.
    if (state.pDialog != nullptr)
        state.pDialog->DestroyWindow();
    // Cleared last, so the state still names this controller while the dialog's window is
    // destroyed. Left set, it would point to a dead object.
    state.pController = nullptr;
}

// Caret, selection, folds and scroll position are places in the old text, so none is carried over.
// The model is not owned: the destructor does not delete it, and null is accepted. Nothing is
// repainted here.
void SECEditController::SetModel(SECEdit* pModel)
{
    m_pModel = pModel;
    m_caret = {};
    m_sel.Reset(m_caret);
    m_folds.Clear();
    m_nTopLine = 0;
    m_nLeftCol = 0;
}

CWnd* SECEditController::GetWindow() const
{
    return m_pViewport ? m_pViewport->GetViewportWindow() : nullptr;
}

int SECEditController::GetLineCount() const
{
    return m_pModel ? m_pModel->GetLineCount() : 0;
}

// Brings caret and selection back inside a text that may have become shorter. It neither scrolls
// nor repaints; that is left to the caller.
void SECEditController::FitToModel()
{
    if (!m_pModel)
        return;
    m_caret = m_pModel->Clamp(m_caret);
    m_sel.Set(m_pModel->Clamp(m_sel.Anchor()), m_caret);
}

void SECEditController::SetReadOnly(BOOL bReadOnly)
{
    if (m_pModel)
        m_pModel->SetReadOnly(bReadOnly);
}

BOOL SECEditController::IsReadOnly() const
{
    // Without a model there is nothing to edit, so the answer is read-only. The flag itself lives
    // in the model, not in the controller.
    return !m_pModel || m_pModel->GetReadOnly();
}

// The common step of caret moves. It leaves the selection to the caller, who must update it
// afterwards from m_caret, since `to` may have been clamped. With bUpdate off a fold is still
// opened and the pair marks are still updated, but nothing is scrolled and no lines are
// invalidated here.
void SECEditController::ApplyCaret(SECEditLineCol to, BOOL bUpdate)
{
    const int oldLine = m_caret.nLine;
    m_caret = m_pModel ? m_pModel->Clamp(to) : SECEditLineCol();
    if (m_folds.Reveal(m_caret.nLine))
        FoldsChanged();
    if (m_pViewport)
        m_pViewport->UpdatePairMarks();
    if (!bUpdate)
        return;
    // The range runs from the old line to the new one, so the caret is erased where it was and
    // drawn where it is.
    InvalidateLines(std::min(oldLine, m_caret.nLine), std::max(oldLine, m_caret.nLine));
    MakeCaretVisible(TRUE);
}

void SECEditController::MoveCaret(int line, int col, BOOL bUpdate)
{
    EndColumnSelection();
    // -1 means that no goal column is set; the next vertical move then takes one from the caret's
    // place.
    m_nGoalVisualCol = -1;
    ApplyCaret({line, col}, bUpdate);
    // The selection's active end follows the caret only while selecting.
    if (IsSelecting()) {
        int first = 0, last = 0;
        m_sel.ExtendSel(m_caret, first, last);
    } else {
        m_sel.Reset(m_caret);
    }
}

void SECEditController::MoveCaretSelecting(SECEditLineCol to)
{
    // Saved and put back around ApplyCaret, so that the goal column chosen by the caller survives
    // the move. CaretUp and CaretDown depend on it for the next step.
    const int goal = m_nGoalVisualCol;
    // Taken before the move, because Reset below drops the range whose highlight has to be
    // repainted.
    const SECEditLineColPair before = m_sel.Ordered();
    ApplyCaret(to, TRUE);
    m_nGoalVisualCol = goal;
    if (IsSelecting()) {
        int first = 0, last = 0;
        if (m_sel.ExtendSel(m_caret, first, last))
            InvalidateLines(first, last);
        return;
    }
    if (!before.IsEmpty())
        InvalidateLines(before.start.nLine, before.end.nLine);
    m_sel.Reset(m_caret);
}

// Up and down keep the visual column the caret had when the vertical
// movement began, so that short lines do not pull it left for good.
void SECEditController::CaretUp()
{
    if (m_bWordWrap) {
        WrappedCaretVertical(false);
        return;
    }
    if (m_caret.nLine == 0)
        return;
    if (m_nGoalVisualCol < 0)
        m_nGoalVisualCol = VisualColumn(m_caret.nLine, m_caret.nCol);
    const int line = PreviousShownLine(m_caret.nLine);
    // With a goal of 20, a line of 5 plain characters puts the caret at column 5; the next step up
    // asks for 20 again and gets it if that line is long enough.
    MoveCaretSelecting({line, TextColumn(line, m_nGoalVisualCol)});
}

void SECEditController::CaretDown()
{
    if (m_bWordWrap) {
        WrappedCaretVertical(true);
        return;
    }
    const int line = NextShownLine(m_caret.nLine);
    // When no shown line follows, NextShownLine gives a number past the last line, and the caret
    // stays.
    if (line >= GetLineCount())
        return;
    if (m_nGoalVisualCol < 0)
        m_nGoalVisualCol = VisualColumn(m_caret.nLine, m_caret.nCol);
    MoveCaretSelecting({line, TextColumn(line, m_nGoalVisualCol)});
}

// At column 0 the caret goes to the end of the previous shown line, so it steps over folded lines
// instead of opening them. At the very start of the text nothing happens.
void SECEditController::CaretLeft()
{
    m_nGoalVisualCol = -1;
    if (m_caret.nCol > 0)
        MoveCaretSelecting({m_caret.nLine, m_caret.nCol - 1});
    else if (m_caret.nLine > 0)
        MoveCaretSelecting({PreviousShownLine(m_caret.nLine), m_pModel->GetLineLength(PreviousShownLine(m_caret.nLine))});
}

// Mirrors CaretLeft: at the end of a line it goes to the start of the next shown one. Needs a
// model, as do CaretHome and CaretEnd.
void SECEditController::CaretRight()
{
    m_nGoalVisualCol = -1;
    if (m_caret.nCol < m_pModel->GetLineLength(m_caret.nLine))
        MoveCaretSelecting({m_caret.nLine, m_caret.nCol + 1});
    else if (NextShownLine(m_caret.nLine) < GetLineCount())
        MoveCaretSelecting({NextShownLine(m_caret.nLine), 0});
}

// Home goes to the first non-blank character, or to column 0 when the caret
// is there already.
void SECEditController::CaretHome()
{
    m_nGoalVisualCol = -1;
    std::string text;
    m_pModel->GetTextBlock(text, m_caret.nLine, 0, -1, -1);
    int indent = 0;
    while (indent < static_cast<int>(text.size()) && (text[indent] == ' ' || text[indent] == '\t'))
        ++indent;
    // With four leading spaces, a caret at column 9 goes to 4, from 4 to 0, and from 0 back to 4.
    // In a line of blanks only, the indent is the whole length, so the first press goes to its
    // end.
    MoveCaretSelecting({m_caret.nLine, m_caret.nCol == indent ? 0 : indent});
}

void SECEditController::CaretEnd()
{
    m_nGoalVisualCol = -1;
    MoveCaretSelecting({m_caret.nLine, m_pModel->GetLineLength(m_caret.nLine)});
}

void SECEditController::PageUp()
{
    // One row less than the window holds, so a row of the old page stays in view; at least 1, so
    // that a tiny window still moves.
    const int page = std::max(1, GetVisibleLineCount() - 1);
    if (m_bWordWrap) {
        PageWrapped(false, page);
        return;
    }
    if (m_nGoalVisualCol < 0)
        m_nGoalVisualCol = VisualColumn(m_caret.nLine, m_caret.nCol);
    // The view scrolls before the caret moves, by the same number of rows, so ApplyCaret normally
    // finds the caret in view already. With a page of 29, top row 100 becomes 71 and caret row 110
    // becomes 81, ten rows below the top both times.
    SetTopLine(LineOfRow(RowOfLine(m_nTopLine) - page));
    const int line = LineOfRow(std::max(0, RowOfLine(m_caret.nLine) - page));
    MoveCaretSelecting({line, TextColumn(line, m_nGoalVisualCol)});
}

void SECEditController::PageDown()
{
    const int page = std::max(1, GetVisibleLineCount() - 1);
    if (m_bWordWrap) {
        PageWrapped(true, page);
        return;
    }
    if (m_nGoalVisualCol < 0)
        m_nGoalVisualCol = VisualColumn(m_caret.nLine, m_caret.nCol);
    SetTopLine(LineOfRow(RowOfLine(m_nTopLine) + page));
    // The caret stops at the last row when less than a page is left.
    const int line = LineOfRow(std::min(GetRowCount() - 1, RowOfLine(m_caret.nLine) + page));
    MoveCaretSelecting({line, TextColumn(line, m_nGoalVisualCol)});
}

int SECEditController::GetVisibleLineCount() const
{
    CWnd* wnd = GetWindow();
    if (!wnd || m_nLineHeight <= 0)
        return 1;
    CRect client;
    wnd->GetClientRect(&client);
    // Counts whole rows only: a height of 330 with rows of 16 gives 20. The answer is at least 1,
    // also without a window, so callers can use it as a page size unchecked.
    return std::max(1, client.Height() / m_nLineHeight);
}

int SECEditController::VisibleColumnCount() const
{
    CWnd* wnd = GetWindow();
    if (!wnd || m_nCharWidth <= 0)
        return 1;
    CRect client;
    wnd->GetClientRect(&client);
    return std::max(1, (client.Width() - GetGutterWidth()) / m_nCharWidth);
}

int SECEditController::GetGutterWidth() const
{
    if (!m_bShowGutter)
        return 0;
    int digits = 1;
    // Counts the digits of the highest line number shown. A last number of 1000 has 4 digits,
    // giving a gutter of 6 cells; the minimum of 2 digits keeps the width steady at 4 cells for
    // short texts.
    for (int last = GetLineCount() - 1 + m_nLineNumberBase; last >= 10; last /= 10)
        ++digits;
    return (std::max(digits, 2) + 2) * m_nCharWidth;
}

void SECEditController::SetTopLine(int line)
{
    line = std::clamp(line, 0, std::max(0, GetLineCount() - 1));
    // A line hidden in a fold cannot be at the top, so the shown line before it is taken.
    if (m_folds.IsHidden(line))
        line = PreviousShownLine(line);
    if (line == m_nTopLine)
        return;
    m_nTopLine = line;
    // The sub-row belonged to the old top line. A call with an unchanged line returns earlier and
    // leaves it as it is.
    m_nTopSubRow = 0;
    UpdateScrollBars();
    if (CWnd* wnd = GetWindow())
        wnd->Invalidate(FALSE);
}

void SECEditController::SetLeftCol(int col)
{
    // Wrapped lines never scroll sideways.
    col = m_bWordWrap ? 0 : std::max(0, col);
    if (col == m_nLeftCol)
        return;
    m_nLeftCol = col;
    UpdateScrollBars();
    if (CWnd* wnd = GetWindow())
        wnd->Invalidate(FALSE);
}

// The horizontal range is what the shown lines need (at least what is in view),
// so that it costs the window's lines, not the text's.
void SECEditController::UpdateScrollBars()
{
    CWnd* wnd = GetWindow();
    if (!wnd || !m_pModel)
        return;
    const int lines = GetVisibleLineCount();
    // Range and position are in rows, not lines, so folded lines take no room on the scroll bar.
    wnd->SetScrollInfo(SB_VERT, {0, std::max(0, GetRowCount() - 1), static_cast<UINT>(lines), RowOfLine(m_nTopLine)});
    const int columns = VisibleColumnCount();
    int widest = m_nLeftCol + columns;
    int line = m_nTopLine;
    for (int row = 0; row < lines && line < GetLineCount() && !m_bWordWrap; ++row, line = NextShownLine(line))
        widest = std::max(widest, VisualColumn(line, m_pModel->GetLineLength(line)) + 1);
    wnd->SetScrollInfo(SB_HORZ, {0, widest - 1, static_cast<UINT>(columns), m_nLeftCol});
}

// Both sizes are kept at 1 or more because the conversions from pixels divide by them.
void SECEditController::SetCellSize(CSize cell)
{
    m_nCharWidth = std::max(1, cell.cx);
    m_nLineHeight = std::max(1, cell.cy);
}

int SECEditController::GetShownPointSize() const
{
    const int size = m_pModel ? m_pModel->GetLangPtr()->GetFontSize() : 10;
    // Clamped here as well as in SetZoom, since the configured font size can change after the zoom
    // was set.
    return std::clamp(size + m_nZoom, kMinPointSize, kMaxPointSize);
}

// The zoom stops where the shown size reaches either bound.
void SECEditController::SetZoom(int points)
{
    const int size = m_pModel ? m_pModel->GetLangPtr()->GetFontSize() : 10;
    // `points` is the whole distance from the configured size, not a step added to the current
    // zoom. Storing the clamped difference means that zooming back takes effect at once after a
    // bound was hit.
    m_nZoom = std::clamp(size + points, kMinPointSize, kMaxPointSize) - size;
    if (CWnd* wnd = GetWindow())
        wnd->Invalidate(FALSE);
}

void SECEditController::MakeCaretVisible(BOOL bRepaint)
{
    // Without a window nothing is shown, so nothing scrolls.
    if (!GetWindow())
        return;
    if (m_bWordWrap) {
        if (!WrappedMakeCaretVisible())
            return;
        UpdateScrollBars();
        if (bRepaint)
            GetWindow()->Invalidate(FALSE);
        return;
    }
    const int lines = GetVisibleLineCount();
    const int caretRow = RowOfLine(m_caret.nLine);
    int topRow = RowOfLine(m_nTopLine);
    // Scrolling up to the caret never leaves the window's lower part empty
    // while lines above could fill it (a text that got shorter under a view
    // scrolled far down).
    if (caretRow < topRow)
        topRow = std::min(caretRow, std::max(0, GetRowCount() - lines));
    else if (caretRow >= topRow + lines)
        topRow = caretRow - lines + 1;
    const int top = LineOfRow(topRow);
    const int visual = VisualColumn(m_caret.nLine, m_caret.nCol);
    const int columns = VisibleColumnCount();
    int left = m_nLeftCol;
    if (visual < left)
        left = std::max(0, visual - columns / 4);
    else if (visual >= left + columns)
        left = visual - columns + columns / 4 + 1;
    if (top == m_nTopLine && left == m_nLeftCol)
        return;
    // Both values are set directly, not through SetTopLine and SetLeftCol, so a move in both
    // directions updates the scroll bars and repaints once.
    m_nTopLine = top;
    m_nLeftCol = left;
    UpdateScrollBars();
    if (bRepaint && GetWindow())
        GetWindow()->Invalidate(FALSE);
}

int SECEditController::VisualColumn(int line, int col) const
{
    if (!m_pModel)
        return col;
    std::string text;
    m_pModel->GetTextBlock(text, line, 0, line, col);
    const int tab = m_pModel->GetLangPtr()->GetTabSize();
    int visual = 0;
    // A tab goes to the next multiple of the tab size: with size 4, "a", tab, "b" ends at 1, 4 and
    // 5.
    for (char c : text)
        visual = c == '\t' ? (visual / tab + 1) * tab : visual + 1;
    // A column past the end of the line (a position the caller made up)
    // counts one cell per missing character.
    return visual + std::max(0, col - static_cast<int>(text.size()));
}

// The inverse of VisualColumn, answering the nearest column when `visualCol` falls inside a tab.
// For a leading tab of 4 cells, 1 and 2 give column 0 and 3 gives column 1; a tie goes to the
// left. Past the end it answers the line's length.
int SECEditController::TextColumn(int line, int visualCol) const
{
    std::string text;
    m_pModel->GetTextBlock(text, line, 0, -1, -1);
    const int tab = m_pModel->GetLangPtr()->GetTabSize();
    int visual = 0;
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        int next = text[i] == '\t' ? (visual / tab + 1) * tab : visual + 1;
        if (visualCol < next)
            return visualCol - visual <= next - visualCol ? i : i + 1;
        visual = next;
    }
    return static_cast<int>(text.size());
}

CPoint SECEditController::LineColToPoint(const SECEditLineCol& position, CDC* pDC)
{
    const int width = pDC ? pDC->GetCharWidth() : m_nCharWidth;
    const int height = pDC ? pDC->GetLineHeight() : m_nLineHeight;
    if (m_bWordWrap)
        return WrappedPoint(position, width, height);
    const int visual = VisualColumn(position.nLine, position.nCol);
    // Far-away positions are clamped rather than overflowing.
    auto pixels = [](long long cells, int size) {
        // The product is formed in long long, and half the int range leaves room to add the gutter
        // width.
        return static_cast<int>(std::clamp<long long>(cells * size, INT_MIN / 2, INT_MAX / 2));
    };
    return {GetGutterWidth() + pixels(static_cast<long long>(visual) - m_nLeftCol, width),
            pixels(static_cast<long long>(RowOfLine(position.nLine)) - RowOfLine(m_nTopLine), height)};
}

SECEditLineCol SECEditController::PointToLineCol(CPoint point, CDC* pDC)
{
    const int width = pDC ? pDC->GetCharWidth() : m_nCharWidth;
    const int height = pDC ? pDC->GetLineHeight() : m_nLineHeight;
    if (m_bWordWrap)
        return WrappedPointToLineCol(point, width, height);
    // A point above the window counts as one row up, however far away it is; plain division would
    // round a small negative y to 0 and stay on the top row.
    int line = LineOfRow(RowOfLine(m_nTopLine) + (point.y >= 0 ? point.y / height : -1));
    line = std::clamp(line, 0, std::max(0, GetLineCount() - 1));
    // A point in the gutter stands for the start of its line.
    const int x = std::max(0, point.x - GetGutterWidth());
    // Half a cell is added so that the nearer edge of a character wins: with a width of 8, x 11
    // gives cell 1 and x 12 gives cell 2.
    const int visual = std::max(0, m_nLeftCol + (x + width / 2) / width);
    return {line, TextColumn(line, visual)};
}

BOOL SECEditController::GetSelection(SECEditLineColPair& pair, BOOL bAnchorFirst) const
{
    // The pair is filled even when the selection is empty; the return value tells the two apart.
    // With bAnchorFirst its start may lie after its end.
    pair = bAnchorFirst ? SECEditLineColPair(m_sel.Anchor(), m_sel.End()) : m_sel.Ordered();
    return !m_sel.IsEmpty();
}

void SECEditController::SetSelection(const SECEditLineColPair& pair, int)
{
    if (!m_pModel)
        return;
    EndColumnSelection();
    const SECEditLineColPair before = m_sel.Ordered();
    const SECEditLineCol anchor = m_pModel->Clamp(pair.start);
    m_nGoalVisualCol = -1;
    // The caret goes to pair.end, which may lie before pair.start. This must come before Set,
    // which needs the clamped caret as the active end.
    ApplyCaret(pair.end, TRUE);
    m_sel.Set(anchor, m_caret);
    const SECEditLineColPair after = m_sel.Ordered();
    InvalidateLines(std::min(before.start.nLine, after.start.nLine), std::max(before.end.nLine, after.end.nLine));
}

void SECEditController::ClearSelection(BOOL bRepaint)
{
    EndColumnSelection();
    const SECEditLineColPair before = m_sel.Ordered();
    m_sel.Reset(m_caret);
    if (bRepaint && !before.IsEmpty())
        InvalidateLines(before.start.nLine, before.end.nLine);
}

void SECEditController::SelectLineRange(int first, int last)
{
    if (!m_pModel || GetLineCount() == 0)
        return;
    first = std::clamp(first, 0, GetLineCount() - 1);
    last = std::clamp(last, first, GetLineCount() - 1);
    SECEditLineCol end = last + 1 < GetLineCount() ? SECEditLineCol(last + 1, 0)
                                                    : SECEditLineCol(last, m_pModel->GetLineLength(last));
    SetSelection({{first, 0}, end});
}

std::string SECEditController::GetSelText() const
{
    std::string text;
    if (m_pModel && m_bColumnMode)
        return ColumnText();
    if (!m_pModel || m_sel.IsEmpty())
        return text;
    const SECEditLineColPair range = m_sel.Ordered();
    m_pModel->GetTextBlock(text, range.start.nLine, range.start.nCol, range.end.nLine, range.end.nCol);
    return text;
}

void SECEditController::InvalidateLines(int first, int last)
{
    if (m_pViewport)
        m_pViewport->InvalidateLines(first, last);
}

SECEditFindReplaceState& SECEditController::GetFindReplaceState()
{
    // Created at the first call and shared by all controllers; its pController tells which one the
    // dialog works for.
    static SECEditFindReplaceState state;
    return state;
}
