// The auto-close option of the edit controller: typing an opening bracket
// or quote adds its partner, a closer steps over the same closer, Backspace
// takes an empty pair; never inside a comment or a string.
#include "platform/edit/SECEditController.h"

#include "platform/afx/CmdUI.h"
#include "platform/edit/AutoClose.h"
#include "platform/lexis/LineScanner.h"

namespace {

BOOL& AutoCloseOption()
{
    static BOOL on = FALSE;
    return on;
}

bool EndsClosed(std::string_view piece)
{
    return piece.ends_with("*)") || piece.ends_with("*/");
}

}  // namespace

BOOL SECEditController::GetAutoClose() { return AutoCloseOption(); }
void SECEditController::SetAutoClose(BOOL on) { AutoCloseOption() = on; }
void SECEditController::OnAutoClose() { SetAutoClose(!GetAutoClose()); }
void SECEditController::OnUpdateAutoClose(CCmdUI* pCmdUI) { pCmdUI->SetCheck(GetAutoClose() ? 1 : 0); }

// A column inside a comment or a string (or after one left open at the
// line's end) is not code.
bool SECEditController::InCodeAt(int line, int col) const
{
    const std::string text = LineText(line);
    lexis::LineScanner scanner(m_pModel->LexRules(), text, m_pModel->LexStateAt(line));
    for (lexis::Piece piece; scanner.Next(piece);) {
        if (piece.kind != lexis::Piece::Comment && piece.kind != lexis::Piece::String)
            continue;
        const int start = static_cast<int>(piece.start);
        const int end = start + static_cast<int>(piece.length);
        if (start < col && col < end)
            return false;
        if (col != end || end != static_cast<int>(text.size()))
            continue;
        const std::string_view shown = std::string_view(text).substr(piece.start, piece.length);
        const bool open = piece.kind == lexis::Piece::String ? shown.size() == 1 || shown.back() != shown.front()
                                                             : !EndsClosed(shown);
        if (open)
            return false;
    }
    return true;
}

bool SECEditController::TypeAutoClosed(char c)
{
    const SECEditLineCol at = m_caret;
    switch (secedit::AutoCloseFor(LineText(at.nLine), at.nCol, c)) {
    case secedit::AutoCloseAction::none: return false;
    case secedit::AutoCloseAction::stepOver: break;
    case secedit::AutoCloseAction::pair:
        if (!InCodeAt(at.nLine, at.nCol))
            return false;
        ReplaceSelectionTyped(std::string{c, secedit::ClosingOf(c)});
        break;
    }
    m_nGoalVisualCol = -1;
    ApplyCaret({at.nLine, at.nCol + 1}, TRUE);
    m_sel.Reset(m_caret);
    return true;
}

bool SECEditController::DeleteEmptyPair()
{
    const SECEditLineCol at = m_caret;
    if (!secedit::InsideEmptyPair(LineText(at.nLine), at.nCol))
        return false;
    m_pModel->DeleteText({at.nLine, at.nCol - 1}, {at.nLine, at.nCol + 1}, true);
    m_nGoalVisualCol = -1;
    ApplyCaret({at.nLine, at.nCol - 1}, TRUE);
    m_sel.Reset(m_caret);
    return true;
}
