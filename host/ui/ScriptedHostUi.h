// The scripted, headless host UI: answers message boxes, file dialogs, dialogs and
// popup menus from queues of prepared answers, keeps the clipboard in memory, and
// records everything the component showed so that a test or a script can read it
// back. Constructing one installs it as the host UI and routes the error
// manager's reports to it; destroying it puts the previous ones back.
#pragma once

#include "host/ui/HostUiErrorSink.h"
#include "platform/afx/HostUi.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace hostui {

// One step of the user working a dialog.
struct DialogAction {
    enum class Kind { TypeText, Click, SetCheck, SelectItem, DoubleClick, ColumnClick, ListKeyDown, Close };
    Kind kind = Kind::Click;
    UINT id = 0;
    std::string text;
    int value = 0;

    static DialogAction Type(UINT id, std::string text) { return {Kind::TypeText, id, std::move(text), 0}; }
    static DialogAction Click(UINT id) { return {Kind::Click, id, {}, 0}; }
    static DialogAction Check(UINT id, bool on = true) { return {Kind::SetCheck, id, {}, on ? 1 : 0}; }
    static DialogAction Select(UINT id, int index) { return {Kind::SelectItem, id, {}, index}; }
    static DialogAction DoubleClick(UINT id) { return {Kind::DoubleClick, id, {}, 0}; }
    static DialogAction ColumnClick(UINT id, int column) { return {Kind::ColumnClick, id, {}, column}; }
    static DialogAction KeyDown(UINT id, int vKey) { return {Kind::ListKeyDown, id, {}, vKey}; }
    static DialogAction Close() { return {Kind::Close, 0, {}, 0}; }
};

struct MessageBoxRecord {
    std::string text;
    std::string caption;
    UINT type = 0;
    int answer = 0;
};

struct ErrorRecord {
    std::string text;
    int level = 0;
};

struct FileDialogRecord {
    afx::FileDialogRequest request;
    std::optional<std::string> answer;
};

struct PopupMenuRecord {
    std::string items;  // afx::DescribeMenu of the menu shown
    CPoint at;
    UINT flags = 0;
    UINT picked = 0;  // what the script picked, before the framework's checks
};

struct DialogRecord {
    UINT id = 0;
    std::string title;
    std::vector<bool> actionsAccepted;  // one entry per scripted action: did the control take it
    bool closedByHost = false;          // the script ran out with the dialog still open
};

struct StatusPane {
    std::string text;
    UINT style = 0;
    int width = 0;
};

class ScriptedHostUi : public afx::HostUi {
public:
    ScriptedHostUi();
    ~ScriptedHostUi() override;
    ScriptedHostUi(const ScriptedHostUi&) = delete;
    ScriptedHostUi& operator=(const ScriptedHostUi&) = delete;

    // Answers, used in order. Without a queued answer a message box gets its default
    // button, a file dialog and a popup menu are cancelled, and a dialog is closed as Cancel.
    void QueueMessageBoxAnswer(int answer) { m_messageAnswers.push_back(answer); }
    void QueueFileDialogAnswer(std::optional<std::string> path, int filterIndex = 1);
    void QueueDialogScript(UINT dialogId, std::vector<DialogAction> actions);
    void QueuePopupPick(UINT command) { m_popupPicks.push_back(command); }
    // What the next error reports are answered (4: start the failed transaction again); 0 when none is queued.
    void QueueErrorAnswer(int answer) { m_errorAnswers.push_back(answer); }
    void SetClipboardOpenFails(bool fails) { m_clipboardOpenFails = fails; }
    // When set, a message box that asks (more than an OK button) and finds no
    // queued answer takes the answer that changes least (Cancel, else No,
    // else Abort) in place of its default button, and is kept for
    // TakeUnansweredQuestion: a script must not have a question answered
    // for it.
    void SetUnansweredQuestionsRefused(bool refused) { m_refuseUnanswered = refused; }
    // The text of the first asking box that found no answer since the last call.
    std::optional<std::string> TakeUnansweredQuestion();
    void SetPrintAccepted(bool accepted) { m_printAccepted = accepted; }

    // Records.
    const std::vector<MessageBoxRecord>& MessageBoxes() const { return m_messageBoxes; }
    const std::vector<ErrorRecord>& Errors() const { return m_errors; }
    const std::vector<FileDialogRecord>& FileDialogs() const { return m_fileDialogs; }
    const std::vector<PopupMenuRecord>& PopupMenus() const { return m_popupMenus; }
    const std::vector<DialogRecord>& Dialogs() const { return m_dialogs; }
    const std::vector<afx::OutputLine>& OutputLines() const { return m_outputLines; }
    const std::vector<std::string>& OutputTabs() const { return m_outputTabs; }
    const std::string& SelectedOutputTab() const { return m_selectedTab; }
    const std::vector<afx::PrintJob>& PrintJobs() const { return m_printJobs; }
    // The pane's last state; an empty pane when it never changed.
    StatusPane Pane(UINT paneId) const;
    const std::string& MainMenu() const { return m_mainMenu; }
    bool WaitCursorShown() const { return m_waitCursor; }
    int WaitCursorCount() const { return m_waitCursorCount; }
    int InvalidateCount() const { return m_invalidations; }
    // Every event in order, one line each, for transcripts of scripted sessions.
    const std::vector<std::string>& Log() const { return m_log; }
    void ClearRecords();

    // The in-memory clipboard, for a test to fill or read directly.
    void PutClipboard(UINT format, std::string bytes) { m_clipboard[format] = std::move(bytes); }
    std::optional<std::string> ClipboardContent(UINT format) const;

    // afx::HostUi
    int ShowMessageBox(const afx::MessageBoxRequest& request) override;
    std::optional<afx::FileDialogAnswer> ShowFileDialog(const afx::FileDialogRequest& request) override;
    void RunModalDialog(CDialog& dialog) override;
    UINT TrackPopupMenu(const CMenu& menu, CPoint screen, UINT flags, CWnd* owner) override;
    bool OpenClipboard() override;
    void CloseClipboard() override {}
    void EmptyClipboard() override { m_clipboard.clear(); }
    void SetClipboardData(UINT format, std::string bytes) override;
    std::optional<std::string> GetClipboardData(UINT format) override { return ClipboardContent(format); }
    bool IsClipboardFormatAvailable(UINT format) override { return m_clipboard.count(format) != 0; }
    void SetWaitCursor(bool on) override;
    void StatusPaneChanged(UINT paneId, const std::string& text, UINT style, int width) override;
    void MainMenuChanged(const CMenu& menu) override;
    void InvalidateWindow(CWnd&) override { ++m_invalidations; }
    std::unique_ptr<CDC> CreateSurface(CWnd& wnd) override;
    int ReportError(const std::string& text, int level) override;
    void AddOutputTab(const std::string& tab) override;
    void ClearOutputTab(const std::string& tab) override;
    void SelectOutputTab(const std::string& tab) override;
    void AddOutputLine(const afx::OutputLine& line) override;
    bool Print(const afx::PrintJob& job) override;

private:
    bool RunAction(CDialog& dialog, const DialogAction& action);

    afx::HostUi* m_previous = nullptr;
    std::unique_ptr<HostUiErrorSink> m_errorSink;

    std::deque<int> m_messageAnswers;
    bool m_refuseUnanswered = false;
    std::optional<std::string> m_unanswered;
    std::deque<afx::FileDialogAnswer> m_fileAnswers;  // an empty path is a cancel
    std::map<UINT, std::deque<std::vector<DialogAction>>> m_dialogScripts;
    std::deque<UINT> m_popupPicks;
    std::deque<int> m_errorAnswers;
    bool m_clipboardOpenFails = false;
    bool m_printAccepted = true;

    std::map<UINT, std::string> m_clipboard;

    std::vector<MessageBoxRecord> m_messageBoxes;
    std::vector<ErrorRecord> m_errors;
    std::vector<FileDialogRecord> m_fileDialogs;
    std::vector<PopupMenuRecord> m_popupMenus;
    std::vector<DialogRecord> m_dialogs;
    std::vector<afx::OutputLine> m_outputLines;
    std::vector<std::string> m_outputTabs;
    std::string m_selectedTab;
    std::vector<afx::PrintJob> m_printJobs;
    std::map<UINT, StatusPane> m_panes;
    std::string m_mainMenu;
    bool m_waitCursor = false;
    int m_waitCursorCount = 0;
    int m_invalidations = 0;
    std::vector<std::string> m_log;
};

}  // namespace hostui
