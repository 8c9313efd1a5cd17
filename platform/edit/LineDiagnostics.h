// The diagnostics a program has set on the lines of a view (a compile's or a
// checker's messages): at most one per line, found by line in logarithmic
// time so that drawing a line stays cheap however many there are.
#pragma once

#include <string>
#include <vector>

namespace secedit {

struct LineDiagnostic {
    int line = 0;    // zero-based
    int column = 0;  // zero-based, where the fault begins
    std::string message;

    bool operator==(const LineDiagnostic&) const = default;
};

class LineDiagnostics {
public:
    // Replaces them all; of several on one line the first given is kept.
    void Set(std::vector<LineDiagnostic> diagnostics);
    // The diagnostic on a line, or null.
    const LineDiagnostic* At(int line) const;
    const std::vector<LineDiagnostic>& All() const { return m_byLine; }

private:
    std::vector<LineDiagnostic> m_byLine;  // ascending lines, one each
};

} // namespace secedit
