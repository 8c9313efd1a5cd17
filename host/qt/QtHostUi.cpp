#include "host/qt/QtHostUi.h"

#include "host/qt/EditSurface.h"
#include "host/qt/QtFileDialog.h"
#include "host/qt/QtMenus.h"
#include "host/qt/QtMessageBox.h"
#include "host/qt/QtSurface.h"
#include "host/qt/RememberedState.h"
#include "host/qt/TemplateDialog.h"
#include "host/qt/TextPrinter.h"
#include "platform/afx/MessageBox.h"
#include "platform/objsvc/Transaction.h"

#include <QApplication>
#include <QCursor>

namespace vedra {
namespace {

// Error reports of this level are the transaction bracket's notes that it
// starts a deadlocked transaction again: shown in the status line only.
constexpr int kRetryNoteLevel = 8;
// The level of a failed transaction's report.
constexpr int kFailedTransactionLevel = 5;

}  // namespace

QtHostUi::QtHostUi() : m_previous(afx::AfxSetHostUi(this)) {}

QtHostUi::~QtHostUi()
{
    SetWaitCursor(false);
    afx::AfxSetHostUi(m_previous);
}

QWidget* QtHostUi::DialogParent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

int QtHostUi::ShowMessageBox(const afx::MessageBoxRequest& request)
{
    return RunMessageBox(request, DialogParent());
}

std::optional<afx::FileDialogAnswer> QtHostUi::ShowFileDialog(const afx::FileDialogRequest& request)
{
    return RunFileDialog(request, DialogParent());
}

void QtHostUi::RunModalDialog(CDialog& dialog)
{
    TemplateDialog shown(dialog, DialogParent());
    shown.exec();
}

// A modeless dialog opens beside the window it works for, never over it
// modally; it is deleted when the CDialog goes.
bool QtHostUi::ShowModelessDialog(CDialog& dialog)
{
    auto* shown = new TemplateDialog(dialog, QApplication::activeWindow());
    shown->setModal(false);
    QObject::connect(shown, &TemplateDialog::userActed, shown, [this] {
        if (m_windows != nullptr)
            m_windows->AfterDialogAction();
    });
    m_modeless[&dialog] = shown;
    shown->show();
    shown->raise();
    shown->activateWindow();
    return true;
}

void QtHostUi::ModelessDialogDestroyed(CDialog& dialog)
{
    auto found = m_modeless.find(&dialog);
    if (found == m_modeless.end())
        return;
    found->second->Detach();
    m_modeless.erase(found);
}

void QtHostUi::WindowVisibilityChanged(CWnd& wnd)
{
    auto* dialog = dynamic_cast<CDialog*>(&wnd);
    TemplateDialog* shown = dialog != nullptr ? ModelessWindow(*dialog) : nullptr;
    if (shown != nullptr)
        shown->setVisible(wnd.IsWindowVisible());
}

TemplateDialog* QtHostUi::ModelessWindow(const CDialog& dialog) const
{
    auto found = m_modeless.find(&dialog);
    return found != m_modeless.end() ? found->second : nullptr;
}

// The point is in the framework's screen coordinates; for a window shown in
// an edit surface they are turned into the surface's real place on screen.
UINT QtHostUi::TrackPopupMenu(const CMenu& menu, CPoint screen, UINT, CWnd* owner)
{
    QPoint at = QCursor::pos();
    if (EditSurface* surface = owner != nullptr ? EditSurface::Find(*owner) : nullptr) {
        CPoint client = screen;
        owner->ScreenToClient(&client);
        at = surface->mapToGlobal(QPoint(client.x, client.y));
    }
    QMenu popup(DialogParent());
    FillMenu(popup, menu);
    return CommandOf(popup.exec(at));
}

void QtHostUi::SetWaitCursor(bool on)
{
    if (on == m_waitCursor)
        return;
    m_waitCursor = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void QtHostUi::StatusPaneChanged(UINT paneId, const std::string& text, UINT style, int width)
{
    if (m_windows != nullptr)
        m_windows->StatusPaneChanged(paneId, text, style, width);
}

// The framework hands over the frame's own menu: its update rules change it
// as popups open, so the main window keeps it as the mutable menu it is.
void QtHostUi::MainMenuChanged(const CMenu& menu)
{
    if (m_windows != nullptr)
        m_windows->MainMenuChanged(const_cast<CMenu&>(menu));
}

void QtHostUi::InvalidateWindow(CWnd& wnd)
{
    if (EditSurface* surface = EditSurface::Find(wnd))
        surface->update();
}

void QtHostUi::InvalidateWindowRect(CWnd& wnd, const CRect& rect)
{
    if (EditSurface* surface = EditSurface::Find(wnd))
        surface->update(rect.left, rect.top, rect.Width(), rect.Height());
}

void QtHostUi::WindowDestroyed(CWnd& wnd)
{
    if (EditSurface* surface = EditSurface::Find(wnd))
        surface->WindowGone();
}

void QtHostUi::ScrollInfoChanged(CWnd& wnd)
{
    if (EditSurface* surface = EditSurface::Find(wnd))
        surface->ScrollInfoChanged();
}

std::unique_ptr<CDC> QtHostUi::CreateSurface(CWnd&) { return std::make_unique<QtSurface>(nullptr); }

// A failed transaction (level 5) may be started again: the user is asked.
int QtHostUi::ReportError(const std::string& text, int level)
{
    if (text.empty())
        return 0;
    if (level == kRetryNoteLevel) {
        if (m_windows != nullptr)
            m_windows->ShowStatusMessage(text);
        return 0;
    }
    if (level == kFailedTransactionLevel) {
        int answer = RunMessageBox({text, afx::ApplicationTitle(), MB_RETRYCANCEL | MB_ICONHAND}, DialogParent());
        return answer == IDRETRY ? objsvc::kAnswerRetry : 0;
    }
    RunMessageBox({text, afx::ApplicationTitle(), MB_OK | MB_ICONEXCLAMATION}, DialogParent());
    return 0;
}

void QtHostUi::AddOutputTab(const std::string& tab)
{
    if (m_windows != nullptr)
        m_windows->AddOutputTab(tab);
}

void QtHostUi::ClearOutputTab(const std::string& tab)
{
    if (m_windows != nullptr)
        m_windows->ClearOutputTab(tab);
}

void QtHostUi::SelectOutputTab(const std::string& tab)
{
    if (m_windows != nullptr)
        m_windows->SelectOutputTab(tab);
}

void QtHostUi::AddOutputLine(const afx::OutputLine& line)
{
    if (m_windows != nullptr)
        m_windows->AddOutputLine(line);
}

void QtHostUi::CompileDiagnostics(const std::string& target, const std::vector<afx::CompileDiagnostic>& diagnostics)
{
    if (m_windows != nullptr)
        m_windows->CompileDiagnostics(target, diagnostics);
}

afx::CompileWarnings QtHostUi::CompileWarningSettings() { return RememberedState::CompileWarnings(); }

bool QtHostUi::Print(const afx::PrintJob& job) { return RunPrintJob(job, DialogParent()); }

}  // namespace vedra
