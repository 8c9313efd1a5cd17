// Finding without the dialog: the next and the previous match of the last
// search, the next match of the word at the caret, and the partner of the
// bracket or block keyword at the caret.
#include "platform/edit/SECEditController.h"

#include "platform/edit/PairMatch.h"
#include "platform/edit/SECEditFindReplace.h"
#include "platform/edit/TextSearch.h"

namespace {

bool IsWordByte(char c) { return secedit::TextSearch::IsWordByte(static_cast<unsigned char>(c)); }

} // namespace

SECEditLineColPair SECEditController::WordAtCaret() const
{
    const std::string text = LineText(m_caret.nLine);
    int from = std::min(m_caret.nCol, static_cast<int>(text.size()));
    int to = from;
    while (from > 0 && IsWordByte(text[from - 1]))
        --from;
    while (to < static_cast<int>(text.size()) && IsWordByte(text[to]))
        ++to;
    return {{m_caret.nLine, from}, {m_caret.nLine, to}};
}

// The text Find starts with: the selection within one line, else the word
// at the caret; empty when there is neither.
std::string SECEditController::FindTextAtCaret() const
{
    SECEditLineColPair selection;
    if (GetSelection(selection))
        return selection.start.nLine == selection.end.nLine ? GetSelText() : std::string();
    const SECEditLineColPair word = WordAtCaret();
    return LineText(m_caret.nLine).substr(static_cast<std::size_t>(word.start.nCol),
                                          static_cast<std::size_t>(word.end.nCol - word.start.nCol));
}

// Without a search yet, the find dialog opens.
void SECEditController::FindAgain(BOOL bForward)
{
    SECEditFindReplaceState& state = GetFindReplaceState();
    if (state.strFind.empty()) {
        OnEditFind();
        return;
    }
    const BOOL direction = state.bForward;
    state.bForward = bForward;
    secedit::FindNext(*this, state);
    state.bForward = direction;
}

void SECEditController::OnFindNext() { FindAgain(TRUE); }
void SECEditController::OnFindPrevious() { FindAgain(FALSE); }

void SECEditController::OnFindWord()
{
    if (!m_pModel)
        return;
    const std::string word = FindTextAtCaret();
    if (word.empty())
        return;
    if (m_sel.IsEmpty())
        SetSelection(WordAtCaret());
    SECEditFindReplaceState& state = GetFindReplaceState();
    state.strFind = word;
    state.bRegex = FALSE;
    state.Remember(word);
    FindAgain(TRUE);
}

// The caret goes to the partner's start, where the pair is found again.
void SECEditController::OnMatchingPair()
{
    if (!m_pModel)
        return;
    const std::optional<secedit::PairMatch> pair = secedit::FindPair(*m_pModel, m_caret);
    if (!pair)
        return;
    ClearSelection(TRUE);
    MoveCaret(pair->partner.start.nLine, pair->partner.start.nCol, TRUE);
}
