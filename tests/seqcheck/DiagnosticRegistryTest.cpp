// The registry of diagnostics is the table of docs/seql.md, row for row.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/seqcheck/Diagnostics.h"

namespace {

// "| S1001 | error | meaning |" rows of the table under "## Diagnostic codes".
std::vector<std::string> DocumentedRows()
{
    // QUILL_SOURCE_DIR is a string set by the build, so the test does not depend on the working
    // directory. If the guide cannot be opened, no rows are returned and the comparison with the
    // registry fails.
    std::ifstream in(std::string(QUILL_SOURCE_DIR) + "/docs/seql.md");
    std::vector<std::string> rows;
    bool inTable = false;
    for (std::string line; std::getline(in, line);) {
        // Any second-level heading ends the table unless it is the wanted one. A '### ' heading
        // does not begin with '## ' and so leaves the state as it is.
        if (line.starts_with("## "))
            inTable = line == "## Diagnostic codes";
        // The length test comes first because it makes reading line[2] valid. A dash at that place
        // marks the separator row under the header, and '| code ' marks the header itself; neither
        // is a diagnostic.
        if (inTable && line.size() > 8 && line[0] == '|' && line[2] != '-' && !line.starts_with("| code "))
            rows.push_back(line);
    }
    return rows;
}

TEST(DiagnosticRegistry, MatchesTheTableOfTheLanguageGuide)
{
    std::vector<std::string> registry;
    // Rebuilds the guide's rows with the same spacing. The comparison is exact, so order, wording
    // and blanks must agree in both places when a code is added.
    for (const seqcheck::DiagnosticInfo& info : seqcheck::DiagnosticRegistry())
        registry.push_back("| " + std::string(info.code) + " | "
                           + (info.severity == seqcheck::Severity::Error ? "error" : "warning") + " | "
                           + std::string(info.meaning) + " |");
    EXPECT_EQ(DocumentedRows(), registry);
}

TEST(DiagnosticRegistry, EveryExampleGivesItsCodeAndReportsTakeTheRegisteredSeverity)
{
    const char* const text = "PROGRAM p\nVAR x : BOOL; r : REAL; END_VAR\nx := r = 1.0;\nx := 2.5;\nEND_PROGRAM\n";
    const auto diagnostics = seqcheck::Check(text, seqcheck::Mode::CompilationUnit);
    ASSERT_EQ(diagnostics.size(), 2u);
    for (const seqcheck::Diagnostic& d : diagnostics) {
        const seqcheck::DiagnosticInfo* info = seqcheck::FindDiagnostic(d.code);
        // Stops here on an unregistered code, since the next lines read through the pointer.
        ASSERT_NE(info, nullptr) << d.code;
        EXPECT_EQ(d.severity, info->severity) << d.code;
        EXPECT_FALSE(info->example.empty()) << d.code;
    }
    // Lookup ignores case but returns the entry with its registered spelling; an unknown code
    // gives null.
    EXPECT_EQ(seqcheck::FindDiagnostic("w3010")->code, "W3010");
    EXPECT_EQ(seqcheck::FindDiagnostic("X0000"), nullptr);
}

}  // namespace
