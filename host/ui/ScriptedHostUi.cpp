/*
 * Stands in for the user: it takes answers from queues filled beforehand and records what was
 * shown. Each message box, file dialog, popup menu or error report uses up the front entry of its
 * queue, and modal dialogs take scripts queued under their template id. An empty queue gives a
 * fixed fallback, such as cancel for a file dialog. Most calls also add a line to one shared log,
 * which keeps the order across the different kinds of record.
 */
#include "host/ui/ScriptedHostUi.h"

#include "platform/afx/Dialog.h"
#include "platform/afx/Menu.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/RecordingSurface.h"

#include <algorithm>

namespace hostui {

ScriptedHostUi::ScriptedHostUi()
    : m_previous(afx::AfxSetHostUi(this)), m_errorSink(std::make_unique<HostUiErrorSink>())
{
}

ScriptedHostUi::~ScriptedHostUi()
{
    // The error sink goes before the previous host UI returns, so this sink never routes a report
    // to that one.
    m_errorSink.reset();
    afx::AfxSetHostUi(m_previous);
}

void ScriptedHostUi::QueueFileDialogAnswer(std::optional<std::string> path, int filterIndex)
{
    // A missing path is stored as an empty string, which ShowFileDialog takes as cancel; queueing
    // an empty path therefore cancels too.
    m_fileAnswers.push_back({path.value_or(std::string()), filterIndex});
}

void ScriptedHostUi::QueueDialogScript(UINT dialogId, std::vector<DialogAction> actions)
{
    // Scripts with the same id are kept in order, one for each time that dialog runs.
    m_dialogScripts[dialogId].push_back(std::move(actions));
}

StatusPane ScriptedHostUi::Pane(UINT paneId) const
{
    auto it = m_panes.find(paneId);
    return it != m_panes.end() ? it->second : StatusPane{};
}

void ScriptedHostUi::ClearRecords()
{
    // Only records are dropped: queued answers and scripts, the clipboard, the main menu and an
    // unanswered question stay.
    m_messageBoxes.clear();
    m_errors.clear();
    m_fileDialogs.clear();
    m_popupMenus.clear();
    m_dialogs.clear();
    m_outputLines.clear();
    m_outputTabs.clear();
    m_selectedTab.clear();
    m_printJobs.clear();
    m_panes.clear();
    m_waitCursorCount = 0;
    m_invalidations = 0;
    m_log.clear();
}

std::optional<std::string> ScriptedHostUi::ClipboardContent(UINT format) const
{
    auto it = m_clipboard.find(format);
    return it != m_clipboard.end() ? std::optional<std::string>(it->second) : std::nullopt;
}

namespace {

// The answer of a question that changes least: Cancel, else No, else Abort.
int LeastChangingAnswer(UINT type)
{
    const std::vector<int> buttons = afx::MessageBoxButtons(type);
    // The order of the list decides: Yes/No/Cancel gives Cancel, Yes/No gives No, and
    // Abort/Retry/Ignore gives Abort.
    for (int answer : {IDCANCEL, IDNO, IDABORT})
        if (std::find(buttons.begin(), buttons.end(), answer) != buttons.end())
            return answer;
    return buttons.front();
}

}  // namespace

std::optional<std::string> ScriptedHostUi::TakeUnansweredQuestion()
{
    std::optional<std::string> text;
    // The swap leaves the member empty, so a question is handed out once and the next one can be
    // recorded.
    text.swap(m_unanswered);
    return text;
}

int ScriptedHostUi::ShowMessageBox(const afx::MessageBoxRequest& request)
{
    int answer = afx::MessageBoxDefaultAnswer(request.type);
    const bool asks = afx::MessageBoxButtons(request.type).size() > 1;
    // A queued answer wins over everything, even for a box with a single button. Without one, a
    // real question gets the least changing answer if refusing is switched on, and the default
    // button otherwise.
    if (!m_messageAnswers.empty()) {
        answer = m_messageAnswers.front();
        m_messageAnswers.pop_front();
    } else if (m_refuseUnanswered && asks) {
        answer = LeastChangingAnswer(request.type);
        // Keeps the first unanswered question until it is taken; later ones do not replace it.
        if (!m_unanswered)
            m_unanswered = request.text;
    }
    m_messageBoxes.push_back({request.text, request.caption, request.type, answer});
    m_log.push_back("message box: " + request.text + " -> " + std::to_string(answer));
    return answer;
}

std::optional<afx::FileDialogAnswer> ScriptedHostUi::ShowFileDialog(const afx::FileDialogRequest& request)
{
    std::optional<afx::FileDialogAnswer> answer;
    if (!m_fileAnswers.empty()) {
        if (!m_fileAnswers.front().path.empty())
            answer = m_fileAnswers.front();
        // A queued cancel is used up as well, so the next dialog gets the next answer.
        m_fileAnswers.pop_front();
    }
    m_fileDialogs.push_back({request, answer ? std::optional<std::string>(answer->path) : std::nullopt});
    m_log.push_back(std::string(request.open ? "open" : "save") + " file dialog -> " +
                    (answer ? answer->path : std::string("cancel")));
    return answer;
}

bool ScriptedHostUi::RunAction(CDialog& dialog, const DialogAction& a)
{
    using K = DialogAction::Kind;
    switch (a.kind) {
    case K::TypeText: return dialog.UserTypeText(a.id, a.text);
    case K::Click: return dialog.UserClick(a.id);
    case K::SetCheck: return dialog.UserSetCheck(a.id, a.value);
    case K::SelectItem: return dialog.UserSelectItem(a.id, a.value);
    case K::DoubleClick: return dialog.UserDoubleClick(a.id);
    case K::ColumnClick: return dialog.UserColumnClick(a.id, a.value);
    case K::ListKeyDown: return dialog.UserListKeyDown(a.id, static_cast<WORD>(a.value));
    // Closing reports no result of its own, so it always counts as accepted.
    case K::Close: dialog.UserClose(); return true;
    }
    return false;
}

void ScriptedHostUi::RunModalDialog(CDialog& dialog)
{
    UINT id = dialog.GetTemplateID();
    std::vector<DialogAction> script;
    auto queued = m_dialogScripts.find(id);
    if (queued != m_dialogScripts.end() && !queued->second.empty()) {
        // The script leaves the queue before it runs, so a dialog with the same id opened by one
        // of its actions takes the next script.
        script = std::move(queued->second.front());
        queued->second.pop_front();
    }
    m_dialogs.push_back({id, dialog.GetWindowText(), {}, false});
    // An index is kept rather than a reference, because an action may open another dialog, whose
    // record is appended to the same list.
    size_t record = m_dialogs.size() - 1;
    m_log.push_back("dialog " + std::to_string(id) + ": " + dialog.GetWindowText());
    for (const DialogAction& action : script) {
        // An action may end the dialog, and the rest of the script is then dropped: if the second
        // of three actions closes it, two results are recorded.
        if (!dialog.IsRunning())
            break;
        bool accepted = RunAction(dialog, action);
        m_dialogs[record].actionsAccepted.push_back(accepted);
    }
    // A dialog still open after its script, or one that had no script, is closed here so that the
    // call can return.
    if (dialog.IsRunning()) {
        m_dialogs[record].closedByHost = true;
        dialog.UserClose();
    }
}

UINT ScriptedHostUi::TrackPopupMenu(const CMenu& menu, CPoint screen, UINT flags, CWnd*)
{
    // 0 means that nothing was picked, which is also the result when no pick is queued.
    UINT picked = 0;
    if (!m_popupPicks.empty()) {
        picked = m_popupPicks.front();
        m_popupPicks.pop_front();
    }
    m_popupMenus.push_back({afx::DescribeMenu(menu), screen, flags, picked});
    m_log.push_back("popup menu -> " + std::to_string(picked));
    return picked;
}

bool ScriptedHostUi::OpenClipboard() { return !m_clipboardOpenFails; }

void ScriptedHostUi::SetClipboardData(UINT format, std::string bytes) { m_clipboard[format] = std::move(bytes); }

void ScriptedHostUi::SetWaitCursor(bool on)
{
    // Counts changes from off to on, not calls: on, on, off, on adds 2.
    if (on && !m_waitCursor)
        ++m_waitCursorCount;
    m_waitCursor = on;
}

void ScriptedHostUi::StatusPaneChanged(UINT paneId, const std::string& text, UINT style, int width)
{
    m_panes[paneId] = {text, style, width};
}

void ScriptedHostUi::MainMenuChanged(const CMenu& menu) { m_mainMenu = afx::DescribeMenu(menu); }

std::unique_ptr<CDC> ScriptedHostUi::CreateSurface(CWnd&) { return std::make_unique<afx::RecordingSurface>(); }

int ScriptedHostUi::ReportError(const std::string& text, int level)
{
    // Reports without a queued answer return 0.
    int answer = 0;
    if (!m_errorAnswers.empty()) {
        answer = m_errorAnswers.front();
        m_errorAnswers.pop_front();
    }
    m_errors.push_back({text, level});
    m_log.push_back("error " + std::to_string(level) + ": " + text);
    return answer;
}

void ScriptedHostUi::AddOutputTab(const std::string& tab)
{
    // A tab added twice is listed once, at its first place.
    if (std::find(m_outputTabs.begin(), m_outputTabs.end(), tab) == m_outputTabs.end())
        m_outputTabs.push_back(tab);
}

void ScriptedHostUi::ClearOutputTab(const std::string& tab)
{
    // Removes the tab's lines only; the tab itself and the log entries stay.
    std::erase_if(m_outputLines, [&](const afx::OutputLine& line) { return line.tab == tab; });
}

void ScriptedHostUi::SelectOutputTab(const std::string& tab) { m_selectedTab = tab; }

void ScriptedHostUi::AddOutputLine(const afx::OutputLine& line)
{
    m_outputLines.push_back(line);
    m_log.push_back("output " + line.tab + ": " + line.text);
}

bool ScriptedHostUi::Print(const afx::PrintJob& job)
{
    // The job is recorded even when the answer is that printing was not accepted.
    m_printJobs.push_back(job);
    m_log.push_back("print " + job.title);
    return m_printAccepted;
}

}  // namespace hostui
