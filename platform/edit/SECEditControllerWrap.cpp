// Word wrap in one view: the rows of each line come from WrapRows at the
// window's width; positions map to rows by walking the lines in view.
#include "platform/edit/SECEditController.h"

#include "platform/afx/CmdUI.h"
#include "platform/afx/Wnd.h"

#include <algorithm>
#include <climits>

namespace {

// Beyond this many lines from the window a position counts a row a line:
// such a position is far out of view, and the walk stays short.
constexpr int kWalkLines = 400;

}  // namespace

void SECEditController::SetWordWrap(BOOL wrap)
{
    if (wrap == m_bWordWrap)
        return;
    m_bWordWrap = wrap;
    m_nTopSubRow = 0;
    m_nLeftCol = 0;
    UpdateScrollBars();
    MakeCaretVisible(FALSE);
    if (CWnd* wnd = GetWindow())
        wnd->Invalidate(FALSE);
}

void SECEditController::OnWordWrap() { SetWordWrap(!m_bWordWrap); }

void SECEditController::OnUpdateWordWrap(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bWordWrap ? 1 : 0); }

std::vector<secedit::RowStart> SECEditController::RowsOfLine(int line) const
{
    if (!m_bWordWrap || !m_pModel || line < 0 || line >= GetLineCount())
        return {secedit::RowStart{}};
    return secedit::WrapRows(LineText(line), m_pModel->GetLangPtr()->GetTabSize(), VisibleColumnCount());
}

long long SECEditController::WrappedRowsFromTop(int line, int row) const
{
    long long rows = -m_nTopSubRow;
    int at = m_nTopLine;
    int walked = 0;
    while (at < line && at < GetLineCount() && walked++ < kWalkLines) {
        rows += static_cast<long long>(RowsOfLine(at).size());
        at = NextShownLine(at);
    }
    while (at > line && at > 0 && walked++ < kWalkLines) {
        at = PreviousShownLine(at);
        rows -= static_cast<long long>(RowsOfLine(at).size());
    }
    // What the walk did not reach counts a row a line.
    return rows + (RowOfLine(line) - RowOfLine(at)) + row;
}

CPoint SECEditController::WrappedPoint(const SECEditLineCol& position, int width, int height) const
{
    const std::vector<secedit::RowStart> rows = RowsOfLine(position.nLine);
    const int row = secedit::RowOfColumn(rows, position.nCol);
    const long long y = WrappedRowsFromTop(position.nLine, row) * height;
    const int x = GetGutterWidth() + (VisualColumn(position.nLine, position.nCol) - rows[static_cast<std::size_t>(row)].visual) * width;
    return {x, static_cast<int>(std::clamp<long long>(y, INT_MIN / 2, INT_MAX / 2))};
}

SECEditLineCol SECEditController::WrappedPointToLineCol(CPoint point, int width, int height) const
{
    int line = m_nTopLine;
    int row = m_nTopSubRow;
    std::vector<secedit::RowStart> rows = RowsOfLine(line);
    for (int down = point.y >= 0 ? point.y / height : 0; down > 0; --down) {
        if (row + 1 < static_cast<int>(rows.size())) {
            ++row;
            continue;
        }
        const int next = NextShownLine(line);
        if (next >= GetLineCount())
            break;
        line = next;
        row = 0;
        rows = RowsOfLine(line);
    }
    if (point.y < 0 && row > 0) {
        --row;
    } else if (point.y < 0 && line > 0) {
        line = PreviousShownLine(line);
        rows = RowsOfLine(line);
        row = static_cast<int>(rows.size()) - 1;
    }
    const int x = std::max(0, point.x - GetGutterWidth());
    const int visual = rows[static_cast<std::size_t>(row)].visual + (x + width / 2) / width;
    int col = TextColumn(line, visual);
    // A point right of a row's end stands for the end of that row.
    if (row + 1 < static_cast<int>(rows.size()))
        col = std::min(col, rows[static_cast<std::size_t>(row) + 1].col - 1);
    return {line, std::max(col, rows[static_cast<std::size_t>(row)].col)};
}

// Up and Down go a row, keeping the screen column within the row.
void SECEditController::WrappedCaretVertical(bool down)
{
    std::vector<secedit::RowStart> rows = RowsOfLine(m_caret.nLine);
    int row = secedit::RowOfColumn(rows, m_caret.nCol);
    const int inRow = VisualColumn(m_caret.nLine, m_caret.nCol) - rows[static_cast<std::size_t>(row)].visual;
    if (m_nGoalVisualCol < 0)
        m_nGoalVisualCol = inRow;
    int line = m_caret.nLine;
    if (down && row + 1 < static_cast<int>(rows.size())) {
        ++row;
    } else if (!down && row > 0) {
        --row;
    } else {
        line = down ? NextShownLine(line) : PreviousShownLine(line);
        if (line < 0 || line >= GetLineCount())
            return;
        rows = RowsOfLine(line);
        row = down ? 0 : static_cast<int>(rows.size()) - 1;
    }
    const secedit::RowStart& start = rows[static_cast<std::size_t>(row)];
    int col = TextColumn(line, start.visual + m_nGoalVisualCol);
    if (row + 1 < static_cast<int>(rows.size()))
        col = std::min(col, rows[static_cast<std::size_t>(row) + 1].col - 1);
    MoveCaretSelecting({line, std::max(col, start.col)});
}

// Scrolls so that the caret's row is in the window; answers whether it scrolled.
bool SECEditController::WrappedMakeCaretVisible()
{
    const std::vector<secedit::RowStart> rows = RowsOfLine(m_caret.nLine);
    const int row = secedit::RowOfColumn(rows, m_caret.nCol);
    const long long from = WrappedRowsFromTop(m_caret.nLine, row);
    const int lines = GetVisibleLineCount();
    if (from >= 0 && from < lines && m_nLeftCol == 0)
        return false;
    m_nLeftCol = 0;
    if (from < 0) {
        m_nTopLine = m_caret.nLine;
        m_nTopSubRow = row;
        return true;
    }
    // The caret's row becomes the window's last: walk up from it.
    int line = m_caret.nLine;
    int sub = row;
    for (int above = lines - 1; above > 0; --above) {
        if (sub > 0) {
            --sub;
            continue;
        }
        const int previous = PreviousShownLine(line);
        if (previous < 0)
            break;
        line = previous;
        sub = static_cast<int>(RowsOfLine(line).size()) - 1;
    }
    m_nTopLine = line;
    m_nTopSubRow = sub;
    return true;
}

// The caret keeps its row in the window: it moves inside the window before
// the window moves down, and after the window moves up.
void SECEditController::PageWrapped(bool down, int page)
{
    if (!down)
        ScrollWrappedRows(-page);
    for (int row = 0; row < page; ++row)
        WrappedCaretVertical(down);
    if (down)
        ScrollWrappedRows(page);
}

void SECEditController::ScrollWrappedRows(int rows)
{
    int line = m_nTopLine;
    int sub = m_nTopSubRow;
    for (; rows > 0; --rows) {
        if (sub + 1 < static_cast<int>(RowsOfLine(line).size())) {
            ++sub;
        } else if (NextShownLine(line) < GetLineCount()) {
            line = NextShownLine(line);
            sub = 0;
        }
    }
    for (; rows < 0; ++rows) {
        if (sub > 0) {
            --sub;
        } else if (line > 0) {
            line = PreviousShownLine(line);
            sub = static_cast<int>(RowsOfLine(line).size()) - 1;
        }
    }
    if (line == m_nTopLine && sub == m_nTopSubRow)
        return;
    m_nTopLine = line;
    m_nTopSubRow = sub;
    UpdateScrollBars();
    if (CWnd* wnd = GetWindow())
        wnd->Invalidate(FALSE);
}
