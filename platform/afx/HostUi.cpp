/*
 * Decides which HostUi the framework talks to: the one a host has installed or, without one, a
 * built-in fallback that needs no windows. One static pointer holds the choice, so installing a
 * host redirects the calls that follow. The fallback answers at once instead of waiting for a
 * user, and its only state is a clipboard map.
 */
#include "platform/afx/HostUi.h"

#include "platform/afx/Dialog.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/RecordingSurface.h"

#include <cstdio>
#include <map>

namespace afx {
namespace {

// What runs without a host: no one to ask, so every question gets its default.
class DefaultHostUi : public HostUi {
public:
    int ShowMessageBox(const MessageBoxRequest& r) override
    {
        std::fprintf(stderr, "%s: %s\n", r.caption.c_str(), r.text.c_str());
        return MessageBoxDefaultAnswer(r.type);
    }
    std::optional<FileDialogAnswer> ShowFileDialog(const FileDialogRequest&) override { return std::nullopt; }
    void RunModalDialog(CDialog&) override {}
    UINT TrackPopupMenu(const CMenu&, CPoint, UINT, CWnd*) override { return 0; }
    bool OpenClipboard() override { return true; }
    void CloseClipboard() override {}
    void EmptyClipboard() override { m_clipboard.clear(); }
    void SetClipboardData(UINT format, std::string bytes) override { m_clipboard[format] = std::move(bytes); }
    // Hands out a copy. A format stored with empty bytes still answers a value, so only a format
    // never set, or emptied since, gives nothing.
    std::optional<std::string> GetClipboardData(UINT format) override
    {
        auto it = m_clipboard.find(format);
        return it != m_clipboard.end() ? std::optional<std::string>(it->second) : std::nullopt;
    }
    bool IsClipboardFormatAvailable(UINT format) override { return m_clipboard.count(format) != 0; }
    void SetWaitCursor(bool) override {}
    void StatusPaneChanged(UINT, const std::string&, UINT, int) override {}
    void MainMenuChanged(const CMenu&) override {}
    void InvalidateWindow(CWnd&) override {}
    std::unique_ptr<CDC> CreateSurface(CWnd&) override { return std::make_unique<RecordingSurface>(); }
    int ReportError(const std::string& text, int level) override
    {
        std::fprintf(stderr, "error (level %d): %s\n", level, text.c_str());
        return 0;
    }
    void AddOutputTab(const std::string&) override {}
    void ClearOutputTab(const std::string&) override {}
    void SelectOutputTab(const std::string&) override {}
    void AddOutputLine(const OutputLine&) override {}
    bool Print(const PrintJob&) override { return false; }

private:
    std::map<UINT, std::string> m_clipboard;
};

// Answers a reference to the pointer itself, so AfxSetHostUi can assign through it.
HostUi*& Installed()
{
    static HostUi* host = nullptr;
    return host;
}

}  // namespace

HostUi& AfxGetHostUi()
{
    // Lives until the program ends, so the fallback's clipboard survives a host being installed
    // and taken out again.
    static DefaultHostUi fallback;
    HostUi* host = Installed();
    return host != nullptr ? *host : fallback;
}

// Asks Installed() rather than AfxGetHostUi(), so a window that goes away without a host does not
// bring the fallback into being.
void AfxWindowDestroyed(CWnd& wnd)
{
    if (HostUi* host = Installed())
        host->WindowDestroyed(wnd);
}

// Ownership stays with the caller: a host must outlive its installation. Passing the answer back
// in later restores the earlier host.
HostUi* AfxSetHostUi(HostUi* host)
{
    HostUi* old = Installed();
    Installed() = host;
    return old;
}

}  // namespace afx
