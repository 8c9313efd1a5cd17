/*
 * Collects faults in the order they are found and hands them over sorted by line and column.
 * Errors and warnings both pass through Add(), which drops everything once m_stopped is set.
 * Take() moves the list out, so it belongs after the last report.
 */
#include "platform/seqcheck/Reporter.h"

#include <algorithm>

namespace seqcheck {

void Reporter::Error(const char* code, int line, int column, std::string message, int openerLine)
{
    Add({Severity::Error, code, line, column, std::move(message), openerLine});
}

void Reporter::Warning(const char* code, int line, int column, std::string message)
{
    Add({Severity::Warning, code, line, column, std::move(message), 0});
}

void Reporter::Add(Diagnostic diagnostic)
{
    if (m_stopped)
        return;
    // The fault after the thousandth is replaced by the kTooMany error at its position, so sorting
    // may place that entry before others.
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
}

std::vector<Diagnostic> Reporter::Take()
{
    std::stable_sort(m_diagnostics.begin(), m_diagnostics.end(), [](const Diagnostic& a, const Diagnostic& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return std::move(m_diagnostics);
}

}  // namespace seqcheck
