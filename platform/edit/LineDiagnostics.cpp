/*
 * Set puts the diagnostics in ascending line order with one per line, and At relies on that order
 * for its binary search.
 */
#include "platform/edit/LineDiagnostics.h"

#include <algorithm>

namespace secedit {

void LineDiagnostics::Set(std::vector<LineDiagnostic> diagnostics)
{
    // The sort has to be stable: unique keeps the first of each run of equal lines, which must be
    // the one given first.
    std::stable_sort(diagnostics.begin(), diagnostics.end(),
                     [](const LineDiagnostic& a, const LineDiagnostic& b) { return a.line < b.line; });
    diagnostics.erase(std::unique(diagnostics.begin(), diagnostics.end(),
                                  [](const LineDiagnostic& a, const LineDiagnostic& b) { return a.line == b.line; }),
                      diagnostics.end());
    m_byLine = std::move(diagnostics);
}

const LineDiagnostic* LineDiagnostics::At(int line) const
{
    const auto it = std::lower_bound(m_byLine.begin(), m_byLine.end(), line,
                                     [](const LineDiagnostic& d, int l) { return d.line < l; });
    return it != m_byLine.end() && it->line == line ? &*it : nullptr;
}

} // namespace secedit
