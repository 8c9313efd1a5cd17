// The live check of a SEQ block's view: a pause of 300 ms after the last
// change of the text runs the checker on a copy of the text as the compile
// reads it (link blocks replaced by their links' code) in a worker thread,
// and its diagnostics are set on the shown lines when the text is still the
// one copied. Typing never waits for the checker.
#pragma once

#include "platform/edit/LineDiagnostics.h"

#include <QFutureWatcher>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class SECEditViewport;
namespace seqcheck {
class RepeatedCheck;
}

namespace vedra {

class LiveCheck : public QObject {
    Q_OBJECT
public:
    // Answers the viewport to check, or null once it is gone or not to be
    // checked; asked anew each time, since the view may close meanwhile.
    using Viewport = std::function<SECEditViewport*()>;

    static constexpr int kPauseMs = 300;

    explicit LiveCheck(Viewport viewport, QObject* parent = nullptr);

    // Switched off, nothing is checked and the marks stay as they are.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_enabled; }
    // Called after input and commands: when the text changed, the pause starts again.
    void TextMayHaveChanged();

private:
    void Run();
    void Arrived();

    Viewport m_viewport;
    QTimer m_pause;
    QFutureWatcher<std::vector<secedit::LineDiagnostic>> m_worker;
    bool m_enabled = false;
    std::uint64_t m_seenRevision = 0;     // the revision of the text last seen
    std::uint64_t m_checkedRevision = 0;  // the revision of the copy being checked
    std::vector<secedit::ShownLine> m_checkedLines;  // where the lines of that copy are shown
    bool m_checkedMapped = false;
    std::shared_ptr<seqcheck::RepeatedCheck> m_check;  // the worker's, kept from check to check
};

}  // namespace vedra
