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
// it for Backspace).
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
    const std::vector<std::string> texts(static_cast<std::size_t>(rect.lastLine - rect.firstLine + 1), std::string(typed));
    return ReplaceColumn(rect, texts, static_cast<int>(typed.size()));
}

// Puts texts[i] in place of the rectangle's part of its line i, as one undo
// step, and leaves a rectangle of no width `advance` columns right of its
// left edge. A line that does not reach the column is padded with blanks
// when text goes there and left alone otherwise. One line that a derived
// controller protects refuses the whole edit (having said why).
BOOL SECEditController::ReplaceColumn(const ColumnRect& rect, const std::vector<std::string>& texts, int advance)
{
    struct Piece {
        int line;
        int from;
        int to;
        int pad;
    };
    std::vector<Piece> pieces;
    for (int line = rect.firstLine; line <= rect.lastLine; ++line) {
        const std::string& text = texts[static_cast<std::size_t>(line - rect.firstLine)];
        const int end = VisualColumn(line, m_pModel->GetLineLength(line));
        const Piece piece{line, TextColumn(line, rect.left), TextColumn(line, rect.right),
                          text.empty() ? 0 : std::max(0, rect.left - end)};
        if (RefuseLineEdit({{line, piece.from}, {line, piece.to}}, secedit::LineEdit::change))
            return FALSE;
        pieces.push_back(piece);
    }
    m_pModel->SealUndo();
    m_pModel->BeginUndoGroup();
    for (const Piece& piece : pieces) {
        const std::string& text = texts[static_cast<std::size_t>(piece.line - rect.firstLine)];
        if (piece.from < piece.to)
            m_pModel->DeleteText({piece.line, piece.from}, {piece.line, piece.to});
        if (!text.empty())
            m_pModel->InsertText({piece.line, piece.from}, std::string(static_cast<std::size_t>(piece.pad), ' ') + text);
    }
    m_pModel->EndUndoGroup();
    m_pModel->SealUndo();
    const int column = rect.left + advance;
    m_bColumnMode = TRUE;
    m_colAnchor = {m_colAnchor.nLine, column};
    m_colCaret = {m_colCaret.nLine, column};
    ApplyCaret({m_colCaret.nLine, TextColumn(m_colCaret.nLine, column)}, TRUE);
    m_sel.Reset(m_caret);
    InvalidateLines(rect.firstLine, rect.lastLine);
    return TRUE;
}

namespace {

std::string& LastColumnCopy()
{
    static std::string text;
    return text;
}

std::string WithoutCarriageReturns(std::string text)
{
    std::erase(text, '\r');
    return text;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else if (c != '\r')
            lines.back() += c;
    }
    return lines;
}

}  // namespace

void SECEditController::RememberCopy(const std::string& text)
{
    LastColumnCopy() = m_bColumnMode ? WithoutCarriageReturns(text) : std::string();
}

// A rectangle copied here goes in as a rectangle: over a column selection of
// as many lines (or one line on every line of it), else from the caret's
// screen column down its lines, padding short lines with blanks. Other
// text goes in as usual.
bool SECEditController::PasteColumn(const std::string& text)
{
    const std::string& copied = LastColumnCopy();
    if (copied.empty() || WithoutCarriageReturns(text) != copied || !m_pModel)
        return false;
    std::vector<std::string> lines = SplitLines(text);
    ColumnRect rect{};
    const bool over = m_bColumnMode != FALSE;
    if (over) {
        rect = GetColumnRect();
        const std::size_t height = static_cast<std::size_t>(rect.lastLine - rect.firstLine + 1);
        if (lines.size() == 1)
            lines.assign(height, lines.front());
        if (lines.size() != height)
            return false;
    } else {
        const int column = VisualColumn(m_caret.nLine, m_caret.nCol);
        rect = {m_caret.nLine, m_caret.nLine + static_cast<int>(lines.size()) - 1, column, column};
        if (rect.lastLine >= GetLineCount())
            return false;
        m_colAnchor = {rect.firstLine, column};
        m_colCaret = {rect.lastLine, column};
    }
    std::size_t width = 0;
    for (const std::string& line : lines)
        width = std::max(width, line.size());
    // Every line of the rectangle takes the width of the widest, so that
    // what follows it stays aligned.
    for (std::string& line : lines)
        line.resize(width, ' ');
    if (!ReplaceColumn(rect, lines, static_cast<int>(width)))
        return true;  // refused, and said why
    if (!over)
        EndColumnSelection();
    return true;
}

void SECEditController::CutColumn()
{
    const ColumnRect rect = GetColumnRect();
    if (IsReadOnly() || rect.left == rect.right || !CopySelectionToClipboard())
        return;
    ColumnEdit({}, ColumnDelete::after);
}

int SECEditController::VisualOfPoint(CPoint point) const
{
    const int x = point.x - GetGutterWidth();
    return std::max(0, m_nLeftCol + (x + m_nCharWidth / 2) / std::max(1, m_nCharWidth));
}
