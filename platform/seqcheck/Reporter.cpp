/*
 * Error and Warning both go through Add, which settles the severity, applies the cap and remembers
 * whether the diagnostic was kept. AddNote relies on that memory, so a note must follow its
 * diagnostic directly. Take sorts what was kept and hands it over, which makes it the last call of
 * a check.
 */
#include "platform/seqcheck/Reporter.h"

#include <algorithm>

#include "platform/seqcheck/Diagnostics.h"

namespace seqcheck {

void Reporter::Error(const char* code, int line, int column, std::string message, int openerLine)
{
    Add({Severity::Error, code, line, column, std::move(message), openerLine, {}});
}

void Reporter::Warning(const char* code, int line, int column, std::string message)
{
    Add({Severity::Warning, code, line, column, std::move(message), 0, {}});
}

std::string Reporter::LineText(int line) const
{
    const auto after = std::upper_bound(m_firstLines.begin(), m_firstLines.end(), line);
    return std::to_string(after == m_firstLines.begin() ? line : line - *(after - 1) + 1);
}

void Reporter::AddNote(int line, int column, std::string message)
{
    if (m_lastKept && !m_diagnostics.empty())
        m_diagnostics.back().notes.push_back({line, column, std::move(message)});
}

void Reporter::Add(Diagnostic diagnostic)
{
    // Cleared first, so that notes for a dropped diagnostic do not end up on an earlier one.
    m_lastKept = false;
    if (m_stopped)
        return;
    // The severity listed for the code wins over the one implied by calling Error or Warning.
    if (const DiagnosticInfo* info = FindDiagnostic(diagnostic.code))
        diagnostic.severity = info->severity;
    // The 1001st diagnostic is replaced by the kTooMany error at its position. m_lastKept stays
    // false, so the notes meant for it are dropped.
    if (m_diagnostics.size() == kMaxDiagnostics) {
        diagnostic.severity = Severity::Error;
        diagnostic.code = code::kTooMany;
        diagnostic.message = "more than " + std::to_string(kMaxDiagnostics) + " faults; the check stops here";
        diagnostic.openerLine = 0;
        m_diagnostics.push_back(std::move(diagnostic));
        m_stopped = true;
        return;
    }
    m_diagnostics.push_back(std::move(diagnostic));
    m_lastKept = true;
}

std::vector<Diagnostic> Reporter::Take()
{
    std::stable_sort(m_diagnostics.begin(), m_diagnostics.end(), [](const Diagnostic& a, const Diagnostic& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return std::move(m_diagnostics);
}

}  // namespace seqcheck
