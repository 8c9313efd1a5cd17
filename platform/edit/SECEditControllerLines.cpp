// The line commands of the edit controller: comment, delete, move, duplicate
// and join lines, change the case of the selection, delete a word, and the
// zoom. Each is one undo step and costs the lines it touches; a derived
// controller may refuse one on lines it protects (RefuseLineEdit).
#include "platform/edit/SECEditController.h"

#include "platform/afx/CmdUI.h"
#include "platform/afx/DocView.h"
#include "platform/afx/StatusBar.h"
#include "platform/afx/Wnd.h"
#include "platform/edit/SECEditCommands.h"
#include "platform/edit/SECEditStrings.h"

#include <algorithm>
#include <tuple>
#include <cctype>

namespace {

constexpr std::string_view kLineComment = "//";
constexpr std::string_view kCommentOpen = "(*";
constexpr std::string_view kCommentClose = "*)";

std::size_t IndentOf(const std::string& text)
{
    return std::min(text.find_first_not_of(" \t"), text.size());
}

bool IsBlank(const std::string& text) { return IndentOf(text) == text.size(); }

} // namespace

std::string SECEditController::LineText(int line) const
{
    std::string text;
    m_pModel->GetTextBlock(text, line, 0, -1, -1);
    return text;
}

void SECEditController::SelectedLines(int& first, int& last) const
{
    const SECEditLineColPair range = m_sel.IsEmpty() ? SECEditLineColPair(m_caret, m_caret) : m_sel.Ordered();
    first = range.start.nLine;
    last = range.end.nCol == 0 && range.end.nLine > first ? range.end.nLine - 1 : range.end.nLine;
}

BOOL SECEditController::RefuseLineEdit(const SECEditLineColPair&, secedit::LineEdit) { return FALSE; }

void SECEditController::ShowStatusText(const std::string& text)
{
    m_statusText = text;
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CStatusBar* bar = frame != nullptr ? frame->GetMessageBar() : nullptr;
    if (bar != nullptr)
        bar->SetPaneText(0, text.c_str());
}

// Puts `lines` (joined with CR LF) in place of lines first..last as one undo step.
void SECEditController::ReplaceLines(int first, int last, const std::vector<std::string>& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\r\n" : "") + lines[i];
    m_pModel->SealUndo();
    m_pModel->ReplaceText({first, 0}, {last, m_pModel->GetLineLength(last)}, text);
    m_pModel->SealUndo();
}

BOOL SECEditController::MayChangeText() { return m_pModel != nullptr && !IsReadOnly(); }

BOOL SECEditController::ReplaceRanges(std::vector<SECEditLineColPair> ranges, const std::string& text)
{
    if (!MayChangeText())
        return FALSE;
    for (const SECEditLineColPair& range : ranges) {
        if (!MayRunLineCommand(range, secedit::LineEdit::change))
            return FALSE;
    }
    // From the last place to the first, so that each range stays where it was.
    std::sort(ranges.begin(), ranges.end(), [](const SECEditLineColPair& a, const SECEditLineColPair& b) {
        return std::tie(b.start.nLine, b.start.nCol) < std::tie(a.start.nLine, a.start.nCol);
    });
    m_pModel->SealUndo();
    m_pModel->BeginUndoGroup();
    for (const SECEditLineColPair& range : ranges)
        m_pModel->ReplaceText(range.start, range.end, text);
    m_pModel->EndUndoGroup();
    m_pModel->SealUndo();
    return TRUE;
}

bool SECEditController::MayRunLineCommand(const SECEditLineColPair& range, secedit::LineEdit edit)
{
    if (!m_pModel || IsReadOnly() || RefuseLineEdit(range, edit))
        return false;
    if (!m_statusText.empty())
        ShowStatusText("");  // the last refusal's reason no longer holds
    return true;
}

bool SECEditController::MayRunLineCommand(int first, int last, secedit::LineEdit edit)
{
    return m_pModel && MayRunLineCommand({{first, 0}, {last, m_pModel->GetLineLength(last)}}, edit);
}

// Whole lines get "// " at their common indentation, or lose it when every
// line that is not blank has it; a part of one line is put in "(* *)" or
// taken out of it.
void SECEditController::OnToggleComment()
{
    int first = 0, last = 0;
    SelectedLines(first, last);
    if (!MayRunLineCommand(first, last, secedit::LineEdit::comment))
        return;
    if (!CommentsCode()) {
        ShowStatusText(secedit::LoadMessage(secedit::IDS_NO_COMMENTS));
        return;
    }
    const SECEditLineColPair range = m_sel.Ordered();
    const bool inLine = !m_sel.IsEmpty() && range.start.nLine == range.end.nLine &&
                        (range.start.nCol > 0 || range.end.nCol < m_pModel->GetLineLength(range.end.nLine));
    if (inLine) {
        ToggleCommentInLine(range);
        return;
    }
    std::vector<std::string> lines;
    std::size_t indent = std::string::npos;
    bool commented = true;
    for (int line = first; line <= last; ++line) {
        lines.push_back(LineText(line));
        const std::string& text = lines.back();
        if (IsBlank(text))
            continue;
        indent = std::min(indent, IndentOf(text));
        commented = commented && text.compare(IndentOf(text), kLineComment.size(), kLineComment) == 0;
    }
    if (indent == std::string::npos)
        return;
    for (std::string& text : lines) {
        if (IsBlank(text))
            continue;
        if (commented) {
            const std::size_t at = IndentOf(text);
            const std::size_t length = kLineComment.size() + (text.compare(at + 2, 1, " ") == 0 ? 1 : 0);
            text.erase(at, length);
        } else {
            text.insert(indent, std::string(kLineComment) + " ");
        }
    }
    ReplaceLines(first, last, lines);
    SelectLineRange(first, last);
}

void SECEditController::ToggleCommentInLine(const SECEditLineColPair& range)
{
    const std::string selected = GetSelText();
    std::string replaced;
    const bool wrapped = selected.size() >= 4 && selected.rfind(kCommentOpen, 0) == 0 &&
                         selected.compare(selected.size() - 2, 2, kCommentClose) == 0;
    if (wrapped) {
        replaced = selected.substr(2, selected.size() - 4);
    } else if (selected.find(kCommentClose) != std::string::npos) {
        ShowStatusText(secedit::LoadMessage(secedit::IDS_COMMENT_END_INSIDE));
        return;
    } else {
        replaced = std::string(kCommentOpen) + selected + std::string(kCommentClose);
    }
    if (!ReplaceSelection(replaced.c_str()))
        return;
    SetSelection({range.start, {range.start.nLine, range.start.nCol + static_cast<int>(replaced.size())}});
}

void SECEditController::OnDeleteLine()
{
    int first = 0, last = 0;
    SelectedLines(first, last);
    if (!MayRunLineCommand(first, last, secedit::LineEdit::remove))
        return;
    // The line end that goes with the lines is the one after them, or before
    // them for the text's last lines.
    SECEditLineCol from{first, 0};
    SECEditLineCol to{last + 1, 0};
    if (last + 1 >= GetLineCount()) {
        to = {last, m_pModel->GetLineLength(last)};
        if (first > 0)
            from = {first - 1, m_pModel->GetLineLength(first - 1)};
    }
    m_pModel->SealUndo();
    m_pModel->DeleteText(from, to);
    m_pModel->SealUndo();
    ClearSelection(TRUE);
    MoveCaret(std::min(first, GetLineCount() - 1), 0, TRUE);
}

// The selected lines change places with the line above or below them.
void SECEditController::MoveLines(bool down)
{
    int first = 0, last = 0;
    SelectedLines(first, last);
    const int neighbour = down ? last + 1 : first - 1;
    if (neighbour < 0 || neighbour >= GetLineCount())
        return;
    if (!MayRunLineCommand(std::min(first, neighbour), std::max(last, neighbour), secedit::LineEdit::move))
        return;
    const bool hadSelection = !m_sel.IsEmpty();
    const SECEditLineCol caret = m_caret;
    std::vector<std::string> lines;
    for (int line = std::min(first, neighbour); line <= std::max(last, neighbour); ++line)
        lines.push_back(LineText(line));
    if (down)
        std::rotate(lines.begin(), lines.end() - 1, lines.end());
    else
        std::rotate(lines.begin(), lines.begin() + 1, lines.end());
    ReplaceLines(std::min(first, neighbour), std::max(last, neighbour), lines);
    const int shift = down ? 1 : -1;
    if (hadSelection)
        SelectLineRange(first + shift, last + shift);
    else
        MoveCaret(caret.nLine + shift, caret.nCol, TRUE);
}

void SECEditController::OnMoveLinesUp() { MoveLines(false); }
void SECEditController::OnMoveLinesDown() { MoveLines(true); }

// A copy of the selected lines goes below them; the copy is selected.
void SECEditController::OnDuplicateLines()
{
    int first = 0, last = 0;
    SelectedLines(first, last);
    if (!MayRunLineCommand(first, last, secedit::LineEdit::duplicate))
        return;
    std::string copy;
    for (int line = first; line <= last; ++line)
        copy += "\r\n" + LineText(line);
    const SECEditLineCol end{last, m_pModel->GetLineLength(last)};
    m_pModel->SealUndo();
    m_pModel->InsertText(end, copy);
    m_pModel->SealUndo();
    const int count = last - first + 1;
    if (m_sel.IsEmpty())
        MoveCaret(m_caret.nLine + count, m_caret.nCol, TRUE);
    else
        SelectLineRange(first + count, last + count);
}

// The selected lines (or the caret's line and the next) become one, each
// joined line losing its indentation and a blank put between.
void SECEditController::OnJoinLines()
{
    int first = 0, last = 0;
    SelectedLines(first, last);
    if (last == first)
        ++last;
    if (last >= GetLineCount() || !MayRunLineCommand(first, last, secedit::LineEdit::join))
        return;
    std::string joined = LineText(first);
    for (int line = first + 1; line <= last; ++line) {
        const std::string text = LineText(line);
        const std::string rest = text.substr(IndentOf(text));
        while (!joined.empty() && (joined.back() == ' ' || joined.back() == '\t'))
            joined.pop_back();
        if (!joined.empty() && !rest.empty())
            joined += ' ';
        joined += rest;
    }
    ReplaceLines(first, last, {joined});
    ClearSelection(TRUE);
    MoveCaret(first, static_cast<int>(joined.size()), TRUE);
}

void SECEditController::ChangeCase(bool upper)
{
    if (m_sel.IsEmpty())
        return;
    if (!MayRunLineCommand(m_sel.Ordered(), secedit::LineEdit::change))
        return;
    std::string text = GetSelText();
    for (char& c : text)
        c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                    : std::tolower(static_cast<unsigned char>(c)));
    const SECEditLineColPair ends{m_sel.Anchor(), m_sel.End()};
    if (ReplaceSelection(text.c_str()))
        SetSelection(ends);
}

void SECEditController::OnUpperCase() { ChangeCase(true); }
void SECEditController::OnLowerCase() { ChangeCase(false); }

// Deletes from the caret to the start of the word before it (or after it);
// at a line's edge the line end goes, as Backspace and Delete take it.
void SECEditController::DeleteWord(bool left)
{
    if (!m_sel.IsEmpty()) {
        left ? DeleteBack() : Delete();
        return;
    }
    const SECEditLineCol to = left ? WordLeft(m_caret) : WordRight(m_caret);
    if (to == m_caret)
        return;
    const SECEditLineCol from = left ? to : m_caret;
    const SECEditLineCol end = left ? m_caret : to;
    const secedit::LineEdit edit = from.nLine != end.nLine ? secedit::LineEdit::join : secedit::LineEdit::change;
    if (!MayRunLineCommand({from, end}, edit))
        return;
    m_pModel->SealUndo();
    m_pModel->DeleteText(from, end);
    m_pModel->SealUndo();
    MoveCaret(from.nLine, from.nCol, TRUE);
}

void SECEditController::OnDeleteWordLeft() { DeleteWord(true); }
void SECEditController::OnDeleteWordRight() { DeleteWord(false); }

void SECEditController::OnZoomIn() { SetZoom(m_nZoom + 1); }
void SECEditController::OnZoomOut() { SetZoom(m_nZoom - 1); }
void SECEditController::OnZoomReset() { SetZoom(0); }

void SECEditController::OnShowWhitespace()
{
    m_bShowWhitespace = !m_bShowWhitespace;
    if (CWnd* wnd = GetWindow())
        wnd->Invalidate(FALSE);
}

void SECEditController::OnUpdateShowWhitespace(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bShowWhitespace ? 1 : 0);
}

void SECEditController::OnUpdateLineCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pModel && !IsReadOnly());
}
