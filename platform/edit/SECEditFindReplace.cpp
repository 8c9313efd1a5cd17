/*
 * Runs find, mark, replace and replace-all for an edit controller, and the modeless dialog that
 * starts them. The dialog's handlers copy the controls into one find/replace state shared by all
 * controllers, then call the functions in secedit with that state and the dialog's controller.
 * Those functions go through Search, which asks the model for a hit and turns its length into an
 * end position; the result comes back as a selection, line marks or changed text. The state also
 * records which dialog is registered, and the constructor, destructor and OnCancel keep that
 * pointer current.
 */
#include "platform/edit/SECEditFindReplace.h"

#include "platform/afx/DocView.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/StatusBar.h"
#include "platform/edit/LineLimit.h"
#include "platform/edit/SECEditController.h"
#include "platform/edit/SECEditResources.h"
#include "platform/edit/SECEditStrings.h"

#include <algorithm>

namespace {

// Remember drops the oldest entries beyond this many.
constexpr std::size_t kHistoryLength = 16;

void Inform(const std::string& text)
{
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

void Warn(const std::string& text)
{
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// A note on the status line of the main frame, which needs no answer.
void Note(const std::string& text)
{
    // The cast gives null when there is no main window or it is not a frame; the note is then
    // dropped without a message.
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CStatusBar* bar = frame != nullptr ? frame->GetMessageBar() : nullptr;
    const int index = bar != nullptr ? bar->CommandToIndex(ID_SEPARATOR) : -1;
    if (index >= 0)
        bar->SetPaneText(index, text.c_str());
}

// Where a match of `length` characters that starts at `at` ends.
SECEditLineCol MatchEnd(SECEdit& model, SECEditLineCol at, int length)
{
    SECEditLineCol end = at;
    for (int left = length; left > 0;) {
        const int lineLeft = model.GetLineLength(end.nLine) - end.nCol;
        // The last line has no line end to step over, so a length that runs past it is cut to the
        // line's end.
        if (left <= lineLeft || end.nLine + 1 >= model.GetLineCount())
            return {end.nLine, end.nCol + std::min(left, lineLeft)};
        left -= lineLeft + 2;  // the CR LF
        end = {end.nLine + 1, 0};
    }
    // Reached when nothing is left after a line end, and also with left at -1 when the match stops
    // between CR and LF: such a match takes the whole line end. A length of 0 returns the start.
    return end;
}

// Search fills in the two positions only; the replacement stays as it was until the caller expands
// it for this match.
struct Match {
    SECEditLineCol start;
    SECEditLineCol end;
    std::string replacement;  // what replaces it
};

// The next match from `from`; with wrap off it never goes back past it.
bool Search(SECEdit& model, SECEditFindReplaceState& state, SECEditLineCol from, bool wrap,
            SECEditFindOptions& options, Match& match)
{
    // The options are built anew for each search, so after a failure strError belongs to this
    // search: empty means no match, a text means that the pattern was not accepted.
    options = state.Options();
    options.bWrap = wrap;
    int line = 0, col = 0;
    if (!model.FindText(from.nLine, from.nCol, line, col, state.strFind.c_str(), options))
        return false;
    match.start = {line, col};
    match.end = MatchEnd(model, match.start, options.nMatchLength);
    return true;
}

// Whether replacing every match with its replacement keeps each line within
// the limit. Matches inside one line add up on that line.
bool FitsLineLimit(SECEdit& model, const std::vector<Match>& matches)
{
    // Needs the matches in text order and the text still unchanged, because the running length
    // starts from the model's present line length. A line of -1 means that no running length is
    // held.
    int line = -1;
    long long length = 0;
    for (const Match& match : matches) {
        const std::string& text = match.replacement;
        // A line break in the match or in its replacement changes which lines exist, so a sum over
        // one line cannot describe it; the match is checked by itself and the running length is
        // given up.
        if (text.find('\n') != std::string::npos || match.start.nLine != match.end.nLine) {
            if (!secedit::ReplacementFits(model, {match.start, match.end}, text))
                return false;
            line = -1;
            continue;
        }
        if (match.start.nLine != line) {
            line = match.start.nLine;
            length = model.GetLineLength(line);
        }
        // Two matches of 3 characters replaced by 5 on a line of 100 give 102 and then 104.
        length += static_cast<long long>(text.size()) - (match.end.nCol - match.start.nCol);
        if (length > SECEDIT_MAX_LINE_LENGTH)
            return false;
    }
    return true;
}

} // namespace

// Wrapping is not part of the state: Search sets it for each call.
SECEditFindOptions SECEditFindReplaceState::Options() const
{
    SECEditFindOptions options;
    options.bMatchCase = bMatchCase;
    options.bWholeWord = bWholeWord;
    options.bRegex = bRegex;
    options.bForward = bForward;
    return options;
}

// A text that is already known moves to the front instead of appearing twice: with b, a in the
// list, remembering a gives a, b. Empty text is not kept.
void SECEditFindReplaceState::Remember(const std::string& text)
{
    if (text.empty())
        return;
    history.erase(std::remove(history.begin(), history.end(), text), history.end());
    history.insert(history.begin(), text);
    if (history.size() > kHistoryLength)
        history.resize(kHistoryLength);
}

namespace secedit {

BOOL FindNext(SECEditController& controller, SECEditFindReplaceState& state)
{
    SECEdit* model = controller.GetEditModel();
    if (!model || state.strFind.empty())
        return FALSE;
    SECEditLineColPair selection;
    controller.GetSelection(selection);
    // Starting at the far edge of the selection in the search direction keeps the match found last
    // from being found again at once, so repeated calls advance through the text.
    const SECEditLineCol from = state.bForward ? selection.end : selection.start;
    SECEditFindOptions options;
    Match match;
    if (!Search(*model, state, from, true, options, match)) {
        Warn(options.strError.empty() ? FormatMessage(IDS_STRING_NOT_FOUND, state.strFind) : options.strError);
        return FALSE;
    }
    // A search that went round to the match it started from has been
    // through the whole text; one that passed an end goes on with a note.
    if (options.bWrapped && match.start == selection.start && match.end == selection.end)
        Inform(FormatMessage(IDS_SEARCH_FINISHED, state.strFind));
    else if (options.bWrapped)
        Note(state.bForward ? "Passed the end, continuing from the top"
                            : "Passed the start, continuing from the bottom");
    controller.SetSelection({match.start, match.end});
    controller.MakeCaretVisible(TRUE);
    return TRUE;
}

int MarkAll(SECEditController& controller, SECEditFindReplaceState& state)
{
    SECEdit* model = controller.GetEditModel();
    if (!model || state.strFind.empty())
        return 0;
    // The search runs on a copy, so that going forward here leaves the direction chosen by the
    // user alone.
    SECEditFindReplaceState forward = state;
    forward.bForward = TRUE;
    SECEditFindOptions options;
    Match match;
    SECEditLineCol from;
    int lines = 0;
    int lastLine = -1;
    // Without wrapping, a match before the start means the search went round.
    while (Search(*model, forward, from, false, options, match) && match.start >= from) {
        if (match.start.nLine != lastLine) {
            model->SetItemDataFlag(match.start.nLine, SECEDIT_MARKALL);
            lastLine = match.start.nLine;
            ++lines;
        }
        // One mark is enough for a line, so the rest of it is skipped. Three matches on one line
        // add 1 to the result, which counts lines and not matches.
        from = {match.start.nLine + 1, 0};
        if (from.nLine >= model->GetLineCount())
            break;
    }
    if (lines == 0)
        Warn(options.strError.empty() ? FormatMessage(IDS_STRING_NOT_FOUND, state.strFind) : options.strError);
    return lines;
}

BOOL ReplaceCurrent(SECEditController& controller, SECEditFindReplaceState& state)
{
    SECEdit* model = controller.GetEditModel();
    if (!model || state.strFind.empty())
        return FALSE;
    if (model->GetReadOnly()) {
        Warn(LoadMessage(IDS_REPLACE_READ_ONLY));
        return FALSE;
    }
    SECEditLineColPair selection;
    if (controller.GetSelection(selection)) {
        SECEditFindReplaceState forward = state;
        forward.bForward = TRUE;
        SECEditFindOptions options;
        Match match;
        // Searching again from the start of the selection shows whether the selection is exactly a
        // match under the present options. If it is not, nothing is replaced and the call only
        // moves on to the next match, so a first Replace usually selects and the second one
        // replaces.
        const bool selectedIsMatch = Search(*model, forward, selection.start, false, options, match)
                                     && match.start == selection.start && match.end == selection.end;
        if (selectedIsMatch) {
            // The expansion has to come before the change: for a regular expression it reads the
            // matched text from the model at this position.
            if (!model->ExpandReplacement(match.start, state.strFind.c_str(), options, state.strReplace,
                                          match.replacement)) {
                Warn(options.strError);
                return FALSE;
            }
            // A derived model may refuse the text here; the base class accepts everything.
            if (!model->AcceptsReplacement(match.replacement))
                return FALSE;
            if (!controller.ReplaceSelection(match.replacement.c_str()))
                return FALSE;
        }
    }
    // The result is that of the search for the next match, so FALSE can also follow a replacement
    // that was made.
    return FindNext(controller, state);
}

// Collects every match of the range first and then replaces them from the
// last to the first, so that each search runs over unchanged text and each
// change leaves the positions of the matches before it valid: the whole
// operation is linear in the text. Nothing is replaced when one replacement
// would make a line too long.
int ReplaceAll(SECEditController& controller, SECEditFindReplaceState& state)
{
    // Returns -1 when it gives up before changing anything, and 0 when it ran but found no match;
    // the closing message is shown in that case too.
    SECEdit* model = controller.GetEditModel();
    if (!model || state.strFind.empty())
        return -1;
    if (model->GetReadOnly()) {
        Warn(LoadMessage(IDS_REPLACE_READ_ONLY));
        return -1;
    }
    SECEditLineColPair range{{0, 0}, model->EndOfText()};
    const BOOL inSelection = state.bInSelection && controller.GetSelection(range);
    SECEditFindReplaceState forward = state;
    forward.bForward = TRUE;
    std::vector<Match> matches;
    SECEditFindOptions options;
    Match match;
    // A match that reaches beyond the end of the range ends the collection, so text outside a
    // selection is not changed.
    for (SECEditLineCol from = range.start;
         Search(*model, forward, from, false, options, match) && match.start >= from && match.end <= range.end;) {
        if (!model->ExpandReplacement(match.start, state.strFind.c_str(), options, state.strReplace, match.replacement))
            break;
        match.replacement = secedit::TextStore::Normalise(match.replacement);
        matches.push_back(match);
        // Going on from the end of the match keeps matches from overlapping: "aa" is found once in
        // "aaa".
        from = match.end;
    }
    // Set by a pattern that was not accepted or by an expansion that failed. Matches collected
    // before the failure are dropped too, so the operation is not left half done.
    if (!options.strError.empty()) {
        Warn(options.strError);
        return -1;
    }
    // Every replacement is tested before the first change, so one refusal leaves the whole text as
    // it was.
    for (const Match& each : matches)
        if (!model->AcceptsReplacement(each.replacement))
            return -1;
    if (!FitsLineLimit(*model, matches)) {
        Warn(FormatMessage(IDS_LINE_TOO_LONG, SECEDIT_MAX_LINE_LENGTH));
        return -1;
    }
    const SECEditLineCol textEnd = model->EndOfText();
    const int linesAfter = textEnd.nLine - range.end.nLine;
    const int colsAfter = model->GetLineLength(range.end.nLine) - range.end.nCol;
    model->BeginUndoGroup();
    for (auto it = matches.rbegin(); it != matches.rend(); ++it)
        model->ReplaceText(it->start, it->end, it->replacement);
    model->EndUndoGroup();
    if (inSelection) {
        // The end of the selection keeps its distance from the end of the text.
        const int line = model->GetLineCount() - 1 - linesAfter;
        controller.SetSelection({range.start, {line, model->GetLineLength(line) - colsAfter}});
    } else {
        controller.ClearSelection(TRUE);
        controller.MoveCaret(controller.GetCaretLine(), controller.GetCaretCol(), TRUE);
    }
    const int count = static_cast<int>(matches.size());
    Inform(FormatMessage(inSelection ? IDS_REPLACED_IN_SELECTION : IDS_REPLACED_IN_DOCUMENT, count));
    return count;
}

} // namespace secedit

BEGIN_MESSAGE_MAP(SECEditFindReplaceDlg, CDialog)
    ON_BN_CLICKED(secedit::IDC_MARK_ALL, OnMarkAll)
    ON_BN_CLICKED(secedit::IDC_REPLACE, OnReplace)
    ON_BN_CLICKED(secedit::IDC_REPLACE_ALL, OnReplaceAll)
END_MESSAGE_MAP()

SECEditFindReplaceDlg::SECEditFindReplaceDlg(SECEditController& controller, BOOL bFindOnly)
    : CDialog(bFindOnly ? secedit::IDD_FIND : secedit::IDD_REPLACE), m_controller(controller), m_bFindOnly(bFindOnly)
{
    // The dialog registers itself in the shared state before its window exists. It keeps using the
    // controller until it is destroyed, so the controller must outlive it.
    secedit::RegisterResources();
    SECEditFindReplaceState& state = SECEditController::GetFindReplaceState();
    state.pController = &controller;
    state.pDialog = this;
}

SECEditFindReplaceDlg::~SECEditFindReplaceDlg()
{
    // Clears the pointer only if it still names this dialog, so that a dialog registered later is
    // not lost.
    SECEditFindReplaceState& state = SECEditController::GetFindReplaceState();
    if (state.pDialog == this)
        state.pDialog = nullptr;
}

BOOL SECEditFindReplaceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SECEditFindReplaceState& state = SECEditController::GetFindReplaceState();
    // A selection within one line, or else the word at the caret, is what
    // the user most likely wants to find.
    SECEditLineColPair selection;
    const BOOL selected = m_controller.GetSelection(selection);
    // With nothing to take from the caret, the text of the last search stays.
    if (const std::string atCaret = m_controller.FindTextAtCaret(); !atCaret.empty())
        state.strFind = atCaret;
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(secedit::IDC_FIND_WHAT)))
        for (const std::string& text : state.history)
            combo->AddString(text.c_str());
    SetDlgItemText(secedit::IDC_FIND_WHAT, state.strFind);
    CheckDlgButton(secedit::IDC_MATCH_CASE, state.bMatchCase);
    CheckDlgButton(secedit::IDC_WHOLE_WORD, state.bWholeWord);
    CheckDlgButton(secedit::IDC_REGEX, state.bRegex);
    if (m_bFindOnly) {
        CheckRadioButton(secedit::IDC_UP, secedit::IDC_DOWN, state.bForward ? secedit::IDC_DOWN : secedit::IDC_UP);
        return TRUE;
    }
    SetDlgItemText(secedit::IDC_REPLACE_WITH, state.strReplace);
    // A selection over several lines is taken as the range to work in, one within a line is not.
    // This is decided anew at each opening, whatever was chosen before.
    state.bInSelection = selected && selection.start.nLine != selection.end.nLine;
    CheckRadioButton(secedit::IDC_IN_SELECTION, secedit::IDC_WHOLE_FILE,
                     state.bInSelection ? secedit::IDC_IN_SELECTION : secedit::IDC_WHOLE_FILE);
    return TRUE;
}

void SECEditFindReplaceDlg::ReadControls()
{
    SECEditFindReplaceState& state = SECEditController::GetFindReplaceState();
    state.pController = &m_controller;
    state.strFind = GetDlgItemText(secedit::IDC_FIND_WHAT);
    state.Remember(state.strFind);
    state.bMatchCase = IsDlgButtonChecked(secedit::IDC_MATCH_CASE) == BST_CHECKED;
    state.bWholeWord = IsDlgButtonChecked(secedit::IDC_WHOLE_WORD) == BST_CHECKED;
    state.bRegex = IsDlgButtonChecked(secedit::IDC_REGEX) == BST_CHECKED;
    // The find dialog leaves the replacement text and the range choice in the state untouched, so
    // they survive for the next replace dialog.
    if (m_bFindOnly) {
        state.bForward = IsDlgButtonChecked(secedit::IDC_UP) != BST_CHECKED;
        return;
    }
    // Replacing goes forward. The state is shared, so a later FindNext also goes forward until a
    // find dialog sets the direction again.
    state.bForward = TRUE;
    state.strReplace = GetDlgItemText(secedit::IDC_REPLACE_WITH);
    state.bInSelection = IsDlgButtonChecked(secedit::IDC_IN_SELECTION) == BST_CHECKED;
}

// The base class's OnOK is not called, because it would close the dialog; it stays open for the
// next search.
void SECEditFindReplaceDlg::OnOK()
{
    ReadControls();
    secedit::FindNext(m_controller, SECEditController::GetFindReplaceState());
}

void SECEditFindReplaceDlg::OnCancel()
{
    // Unregistering before the base class closes the dialog makes the next ShowFindReplaceDlg
    // create a new one instead of destroying this one.
    SECEditFindReplaceState& state = SECEditController::GetFindReplaceState();
    if (state.pDialog == this)
        state.pDialog = nullptr;
    CDialog::OnCancel();
}

// The dialog owns itself once it has been created, so it must come from new, and nobody else may
// delete it or use it after its window is gone.
void SECEditFindReplaceDlg::PostNcDestroy() { delete this; }

void SECEditFindReplaceDlg::OnMarkAll()
{
    ReadControls();
    secedit::MarkAll(m_controller, SECEditController::GetFindReplaceState());
}

void SECEditFindReplaceDlg::OnReplace()
{
    ReadControls();
    secedit::ReplaceCurrent(m_controller, SECEditController::GetFindReplaceState());
}

void SECEditFindReplaceDlg::OnReplaceAll()
{
    ReadControls();
    secedit::ReplaceAll(m_controller, SECEditController::GetFindReplaceState());
}

// The dialog is modeless: one is open at a time, for the controller that
// opened it last. Asking again brings it back with the controller's selection.
void SECEditController::ShowFindReplaceDlg(BOOL bFindOnly)
{
    SECEditFindReplaceState& state = GetFindReplaceState();
    // Destroying the old window ends in PostNcDestroy, whose delete runs the destructor and clears
    // pDialog. This has to happen before the new dialog's constructor registers itself.
    if (state.pDialog != nullptr)
        state.pDialog->DestroyWindow();
    auto* dialog = new SECEditFindReplaceDlg(*this, bFindOnly);
    if (!dialog->Create(bFindOnly ? secedit::IDD_FIND : secedit::IDD_REPLACE, GetWindow()))
        delete dialog;
}

void SECEditController::HideFindReplaceDlg()
{
    SECEditFindReplaceState& state = GetFindReplaceState();
    // The dialog may by now serve another controller, which must not lose it. It is hidden and
    // stays registered, so the next ShowFindReplaceDlg destroys it and builds a new one.
    if (state.pDialog && state.pController == this && state.pDialog->IsRunning())
        state.pDialog->ShowWindow(SW_HIDE);
}
