// The host UI boundary: every service that a windowing system, the framework or
// the configurator host gives the component's user interface. The framework layer
// reaches the host only through this interface. host/ui has the scripted headless
// implementation; the desktop host implements it with real windows.
#pragma once

#include "platform/afx/AfxTypes.h"
#include "platform/afx/Geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CDC;
class CDialog;
class CMenu;
class CWnd;

namespace afx {

struct MessageBoxRequest {
    std::string text;
    std::string caption;
    UINT type = 0;  // MB_ flags
};

struct FileDialogRequest {
    bool open = true;  // false: a save dialog
    std::string title;
    std::string defaultExt;
    std::string initialName;
    std::vector<std::pair<std::string, std::string>> filters;  // (description, pattern)
    int filterIndex = 1;                                       // one-based
    DWORD flags = 0;                                           // OFN_ flags
};

struct FileDialogAnswer {
    std::string path;
    int filterIndex = 1;
};

// One line handed to the host's output window.
struct OutputLine {
    std::string tab;
    std::string text;
    int number = -1;
    std::string target;      // identifier string of the object the line speaks of
    std::string editorName;  // editor that opens the target
    std::string extra;
};

// A diagnostic of a compile, as data: what the host marks in the block's
// view without reading the status text again.
struct CompileNote {
    int line = 0;  // 1-based, in the compiled text
    int column = 0;
    std::string message;
};

struct CompileDiagnostic {
    std::string code;      // "C2010"
    bool error = true;     // else a warning
    int line = 0;          // 1-based, in the compiled (expanded) text
    int column = 0;        // 1-based, counting bytes
    std::string message;
    std::string object;    // identifier string of the compiled object
    std::string link;      // the link whose generated code holds the line; empty when none
    std::string linkTemplate;
    std::vector<CompileNote> notes;
};

// What the user wants of the compile's warnings: all of them raised to
// errors, some codes ("W3002") not reported.
struct CompileWarnings {
    bool asErrors = false;
    std::vector<std::string> off;
};

enum class PrintMode { Print, Direct, Preview };

struct PrintJob {
    PrintMode mode = PrintMode::Print;
    std::string title;  // the document's title
    std::string text;   // the whole text to print
};

class HostUi {
public:
    virtual ~HostUi() = default;

    // Answers the ID_ value of the button chosen.
    virtual int ShowMessageBox(const MessageBoxRequest& request) = 0;
    // Answers the chosen file, or nothing when the user cancels.
    virtual std::optional<FileDialogAnswer> ShowFileDialog(const FileDialogRequest& request) = 0;
    // Lets the user work the dialog (its User... operations) until it ends or the
    // user gives up; the framework closes a dialog still open afterwards as Cancel.
    virtual void RunModalDialog(CDialog& dialog) = 0;
    // Shows a modeless dialog and answers at once whether it stays open while
    // the user works elsewhere. A host without modeless windows lets the user
    // work it as a modal dialog and answers false (the framework then closes it).
    virtual bool ShowModelessDialog(CDialog& dialog)
    {
        RunModalDialog(dialog);
        return false;
    }
    // A modeless dialog is going away: the host stops showing it.
    virtual void ModelessDialogDestroyed(CDialog&) {}
    // Shows a popup menu at a screen point; answers the picked command id, 0 for none.
    virtual UINT TrackPopupMenu(const CMenu& menu, CPoint screen, UINT flags, CWnd* owner) = 0;

    // Clipboard data by format id (names through GetClipboardFormatName).
    virtual bool OpenClipboard() = 0;
    virtual void CloseClipboard() = 0;
    virtual void EmptyClipboard() = 0;
    virtual void SetClipboardData(UINT format, std::string bytes) = 0;
    virtual std::optional<std::string> GetClipboardData(UINT format) = 0;
    virtual bool IsClipboardFormatAvailable(UINT format) = 0;

    virtual void SetWaitCursor(bool on) = 0;
    // A pane of the main frame's status bar changed its text, style or width.
    virtual void StatusPaneChanged(UINT paneId, const std::string& text, UINT style, int width) = 0;
    // The main frame's menu bar changed (DrawMenuBar).
    virtual void MainMenuChanged(const CMenu& menu) = 0;
    virtual void InvalidateWindow(CWnd& wnd) = 0;
    // Repaints a part of wnd (client coordinates); a host that cannot repaint
    // parts repaints the whole window.
    virtual void InvalidateWindowRect(CWnd& wnd, const CRect&) { InvalidateWindow(wnd); }
    // A window was shown or hidden (ShowWindow).
    virtual void WindowVisibilityChanged(CWnd&) {}
    // The range, page or position of a window's scroll bar changed.
    virtual void ScrollInfoChanged(CWnd&) {}
    // A window is going away (destroyed or deleted): the host sends it nothing more.
    virtual void WindowDestroyed(CWnd&) {}
    // A surface to measure or draw in wnd with.
    virtual std::unique_ptr<CDC> CreateSurface(CWnd& wnd) = 0;

    // An error report of the error manager, with its level; answers what the
    // reporter is told (4 asks a failed transaction to start again, 0 otherwise).
    virtual int ReportError(const std::string& text, int level) = 0;

    // The output window.
    virtual void AddOutputTab(const std::string& tab) = 0;
    virtual void ClearOutputTab(const std::string& tab) = 0;
    virtual void SelectOutputTab(const std::string& tab) = 0;
    virtual void AddOutputLine(const OutputLine& line) = 0;
    // The diagnostics of the compile of `target` (an object's identifier
    // string), handed over before its status lines.
    virtual void CompileDiagnostics(const std::string& target, const std::vector<CompileDiagnostic>& diagnostics)
    {
        (void)target;
        (void)diagnostics;
    }

    // The user's setting for the compile's warnings, read at every compile;
    // the default reports them as the checker's table gives them.
    virtual CompileWarnings CompileWarningSettings() { return {}; }

    // Prints (or previews) a text; answers false when the user cancels.
    virtual bool Print(const PrintJob& job) = 0;
};

// The host UI in use. Until a host installs one, a headless default answers every
// question with its default (Cancel for dialogs), keeps an in-memory clipboard and
// writes message boxes and error reports to standard error.
HostUi& AfxGetHostUi();
// Installs a host UI (null: the default again); answers the one installed before.
HostUi* AfxSetHostUi(HostUi* host);
// Tells the installed host UI, if any, that a window is going away.
void AfxWindowDestroyed(CWnd& wnd);

}  // namespace afx
