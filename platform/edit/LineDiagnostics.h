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

// Where a line of the text a checker read stands in the shown text, when
// the model shows blocks in place of the code they stand for.
struct ShownLine {
    int line = 0;        // zero-based, in the shown text
    std::string within;  // the name of the block whose code holds the line; "" for the shown code itself

    bool operator==(const ShownLine&) const = default;
};

// The text a checker reads for a model's text, and the shown line of each
// of its lines (empty: the lines are the shown ones).
struct CheckedText {
    std::string text;
    std::vector<ShownLine> lines;
    bool mapped = false;  // the text differs from the shown one; then an empty `lines` places no line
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
