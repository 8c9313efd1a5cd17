#include "host/qt/LiveCheck.h"

#include "host/qt/DiagnosticMarks.h"
#include "host/qt/RememberedState.h"
#include "platform/edit/SECEdit.h"
#include "platform/edit/SECEditViewport.h"
#include "platform/seqcheck/Check.h"

#include <QtConcurrent/QtConcurrentRun>

namespace vedra {

LiveCheck::LiveCheck(Viewport viewport, QObject* parent)
    : QObject(parent), m_viewport(std::move(viewport)), m_check(std::make_shared<seqcheck::RepeatedCheck>())
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(kPauseMs);
    connect(&m_pause, &QTimer::timeout, this, &LiveCheck::Run);
    connect(&m_worker, &QFutureWatcherBase::finished, this, &LiveCheck::Arrived);
}

void LiveCheck::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    // A check already running goes on, but Arrived drops its result while the switch is off.
    if (!enabled) {
        m_pause.stop();
        return;
    }
    m_seenRevision = 0;  // checks the text as it stands
    TextMayHaveChanged();
}

void LiveCheck::TextMayHaveChanged()
{
    SECEditViewport* viewport = m_enabled ? m_viewport() : nullptr;
    if (viewport == nullptr)
        return;
    const std::uint64_t revision = viewport->GetModel()->GetTextRevision() + 1;  // never 0
    if (revision == m_seenRevision)
        return;
    m_seenRevision = revision;
    m_pause.start();
}

void LiveCheck::Run()
{
    SECEditViewport* viewport = m_enabled ? m_viewport() : nullptr;
    if (viewport == nullptr)
        return;
    if (m_worker.isRunning()) {  // the result that arrives is stale: check again after it
        m_pause.start();
        return;
    }
    // The text as the compile reads it: every link block replaced by its
    // link's code (read on this thread, from the database); the marks go
    // back to the shown lines.
    secedit::CheckedText checked = viewport->GetModel()->GetCheckedText();
    m_checkedRevision = viewport->GetModel()->GetTextRevision() + 1;
    m_checkedLines = std::move(checked.lines);
    m_checkedMapped = checked.mapped;
    const afx::CompileWarnings warnings = RememberedState::CompileWarnings();
    seqcheck::CheckOptions options;
    options.warningsAsErrors = warnings.asErrors;
    options.disabled = warnings.off;
    // One check runs at a time, so each reuses the memory of the one before
    // (shared with the worker in case this object goes first).
    m_worker.setFuture(QtConcurrent::run([text = std::move(checked.text), options = std::move(options), check = m_check] {
        return CheckMarks(check->Check(text, seqcheck::Mode::SeqBlock, options));
    }));
}

void LiveCheck::Arrived()
{
    SECEditViewport* viewport = m_enabled ? m_viewport() : nullptr;
    if (viewport == nullptr || viewport->GetModel()->GetTextRevision() + 1 != m_checkedRevision)
        return;
    viewport->SetDiagnostics(OnShownLines(m_worker.result(), {{}, m_checkedLines, m_checkedMapped}));
}

}  // namespace vedra
