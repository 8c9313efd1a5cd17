// The host UI boundary drawn with Qt Widgets: real message boxes, file
// dialogs, template dialogs and popup menus, the system clipboard, the wait
// cursor and printing; status panes, the main menu and the output window go
// to the main window; the instance wizard and the question picker and
// manager come with it. Constructing one installs it (and them) as the host UI;
// destroying it puts the previous one back. Needs a QApplication.
#pragma once

#include "host/qt/HostWindows.h"
#include "host/qt/QtClipboard.h"
#include "host/qt/QtSubstitutionUi.h"
#include "host/qt/QtWizardUi.h"
#include "platform/afx/HostUi.h"

#include <map>

class QWidget;

namespace vedra {

class TemplateDialog;

class QtHostUi : public afx::HostUi {
public:
    QtHostUi();
    ~QtHostUi() override;
    QtHostUi(const QtHostUi&) = delete;
    QtHostUi& operator=(const QtHostUi&) = delete;

    // The main window; null for none.
    void SetWindows(HostWindows* windows) { m_windows = windows; }

    int ShowMessageBox(const afx::MessageBoxRequest& request) override;
    std::optional<afx::FileDialogAnswer> ShowFileDialog(const afx::FileDialogRequest& request) override;
    void RunModalDialog(CDialog& dialog) override;
    bool ShowModelessDialog(CDialog& dialog) override;
    void ModelessDialogDestroyed(CDialog& dialog) override;
    void WindowVisibilityChanged(CWnd& wnd) override;
    // The window that shows a modeless dialog, or null.
    TemplateDialog* ModelessWindow(const CDialog& dialog) const;
    UINT TrackPopupMenu(const CMenu& menu, CPoint screen, UINT flags, CWnd* owner) override;
    bool OpenClipboard() override { return true; }
    void CloseClipboard() override {}
    void EmptyClipboard() override { m_clipboard.Empty(); }
    void SetClipboardData(UINT format, std::string bytes) override { m_clipboard.Set(format, std::move(bytes)); }
    std::optional<std::string> GetClipboardData(UINT format) override { return m_clipboard.Get(format); }
    bool IsClipboardFormatAvailable(UINT format) override { return m_clipboard.IsAvailable(format); }
    void SetWaitCursor(bool on) override;
    void StatusPaneChanged(UINT paneId, const std::string& text, UINT style, int width) override;
    void MainMenuChanged(const CMenu& menu) override;
    void InvalidateWindow(CWnd& wnd) override;
    void InvalidateWindowRect(CWnd& wnd, const CRect& rect) override;
    void ScrollInfoChanged(CWnd& wnd) override;
    void WindowDestroyed(CWnd& wnd) override;
    std::unique_ptr<CDC> CreateSurface(CWnd& wnd) override;
    int ReportError(const std::string& text, int level) override;
    void AddOutputTab(const std::string& tab) override;
    void ClearOutputTab(const std::string& tab) override;
    void SelectOutputTab(const std::string& tab) override;
    void AddOutputLine(const afx::OutputLine& line) override;
    void CompileDiagnostics(const std::string& target, const std::vector<afx::CompileDiagnostic>& diagnostics) override;
    afx::CompileWarnings CompileWarningSettings() override;
    bool Print(const afx::PrintJob& job) override;

private:
    // The window a dialog opens over: the active modal dialog or window.
    static QWidget* DialogParent();

    afx::HostUi* m_previous = nullptr;
    HostWindows* m_windows = nullptr;
    QtClipboard m_clipboard;
    std::map<const CDialog*, TemplateDialog*> m_modeless;  // the modeless dialogs shown
    // The host services' dialogs, installed with the host UI: the instance
    // wizard and the template editor library's question picker and manager.
    QtWizardUi m_wizard;
    QtSubstitutionUi m_questions;
    bool m_waitCursor = false;  // invariant: true exactly while an override cursor of ours is set
};

}  // namespace vedra
