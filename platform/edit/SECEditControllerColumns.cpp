// Column selection: a rectangle of lines and screen columns, made with
// Alt+drag or Alt+Shift+arrows. Typing, Delete and Backspace act on every
// line of it as one undo step; a line of the rectangle that a derived
// controller protects (RefuseLineEdit) stops the whole edit. Costs the lines
// of the rectangle.
#include "platform/edit/SECEditController.h"

#include "platform/afx/Wnd.h"
#include "platform/edit/SECEditCommands.h"

#include <algorithm>

SECEditController::ColumnRect SECEditController::GetColumnRect() const
{
    return {std::min(m_colAnchor.nLine, m_colCaret.nLine), std::max(m_colAnchor.nLine, m_colCaret.nLine),
            std::min(m_colAnchor.nCol, m_colCaret.nCol), std::max(m_colAnchor.nCol, m_colCaret.nCol)};
}

void SECEditController::EndColumnSelection()
{
    if (!m_bColumnMode)
        return;
    m_bColumnMode = FALSE;
    const ColumnRect rect = GetColumnRect();
    InvalidateLines(rect.firstLine, rect.lastLine);
}

// `to` is a line and a screen column; the caret goes there.
void SECEditController::ExtendColumnSelection(SECEditLineCol to)
{
    if (!m_pModel)
        return;
    if (!m_bColumnMode) {
        m_bColumnMode = TRUE;
        m_colAnchor = {m_caret.nLine, VisualColumn(m_caret.nLine, m_caret.nCol)};
        m_colCaret = m_colAnchor;
    }
    const ColumnRect before = GetColumnRect();
    to.nLine = std::clamp(to.nLine, 0, GetLineCount() - 1);
    to.nCol = std::max(0, to.nCol);
    m_colCaret = to;
    m_sel.Reset(m_caret);
    ApplyCaret({to.nLine, TextColumn(to.nLine, to.nCol)}, TRUE);
    m_sel.Reset(m_caret);
    const ColumnRect after = GetColumnRect();
    InvalidateLines(std::min(before.firstLine, after.firstLine), std::max(before.lastLine, after.lastLine));
}

// Alt+Shift+arrows move the rectangle's moving corner by a line or a column.
BOOL SECEditController::ColumnArrowKey(UINT key)
{
    const SECEditLineCol from = m_bColumnMode ? m_colCaret : SECEditLineCol(m_caret.nLine, VisualColumn(m_caret.nLine, m_caret.nCol));
    switch (key) {
    case VK_UP: ExtendColumnSelection({from.nLine - 1, from.nCol}); return TRUE;
    case VK_DOWN: ExtendColumnSelection({from.nLine + 1, from.nCol}); return TRUE;
    case VK_LEFT: ExtendColumnSelection({from.nLine, from.nCol - 1}); return TRUE;
    case VK_RIGHT: ExtendColumnSelection({from.nLine, from.nCol + 1}); return TRUE;
    default: return FALSE;
    }
}

std::string SECEditController::ColumnText() const
{
    const ColumnRect rect = GetColumnRect();
    std::string text;
    for (int line = rect.firstLine; line <= rect.lastLine; ++line) {
        const int from = TextColumn(line, rect.left);
        const int to = TextColumn(line, rect.right);
        text += (line > rect.firstLine ? "\r\n" : "") + LineText(line).substr(static_cast<std::size_t>(from),
                                                                              static_cast<std::size_t>(to - from));
    }
    return text;
}

// Replaces the rectangle's part of every line with `typed`, or with nothing
// (a rectangle of no width loses the character after it for Delete, before
// it for Backspace). A line that does not reach the column is padded with
// blanks when text is typed and left alone otherwise.
BOOL SECEditController::ColumnEdit(std::string_view typed, ColumnDelete deletion)
{
    if (!m_pModel || IsReadOnly())
        return FALSE;
    ColumnRect rect = GetColumnRect();
    if (rect.left == rect.right && typed.empty()) {
        if (deletion == ColumnDelete::before && rect.left == 0)
            return FALSE;
        (deletion == ColumnDelete::before ? rect.left : rect.right) += deletion == ColumnDelete::before ? -1 : 1;
    }
    struct Piece {
        int line;
        int from;
        int to;
        int pad;
    };
    std::vector<Piece> pieces;
    for (int line = rect.firstLine; line <= rect.lastLine; ++line) {
        const int length = m_pModel->GetLineLength(line);
        const int end = VisualColumn(line, length);
        const Piece piece{line, TextColumn(line, rect.left), TextColumn(line, rect.right),
                          typed.empty() ? 0 : std::max(0, rect.left - end)};
        if (!RefuseLineEdit({{line, piece.from}, {line, piece.to}}, secedit::LineEdit::change))
            pieces.push_back(piece);
        else
            return FALSE;  // the refusal has said why
    }
    m_pModel->SealUndo();
    m_pModel->BeginUndoGroup();
    for (const Piece& piece : pieces) {
        if (piece.from < piece.to)
            m_pModel->DeleteText({piece.line, piece.from}, {piece.line, piece.to});
        if (!typed.empty())
            m_pModel->InsertText({piece.line, piece.from}, std::string(static_cast<std::size_t>(piece.pad), ' ') + std::string(typed));
    }
    m_pModel->EndUndoGroup();
    m_pModel->SealUndo();
    const int column = rect.left + static_cast<int>(typed.size());
    m_colAnchor = {m_colAnchor.nLine, column};
    m_colCaret = {m_colCaret.nLine, column};
    ApplyCaret({m_colCaret.nLine, TextColumn(m_colCaret.nLine, column)}, TRUE);
    m_sel.Reset(m_caret);
    InvalidateLines(rect.firstLine, rect.lastLine);
    return TRUE;
}

int SECEditController::VisualOfPoint(CPoint point) const
{
    const int x = point.x - GetGutterWidth();
    return std::max(0, m_nLeftCol + (x + m_nCharWidth / 2) / std::max(1, m_nCharWidth));
}
