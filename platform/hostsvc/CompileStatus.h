// The status text the compile control leaves in a SEQ block's parameter
// "CompilationStatus", and the other texts of a clean compile: the code with
// line numbers and the cross-reference of its names.
//
// A diagnostic is one line "(LINE:COLUMN:IDENTIFIER) error CODE: message"
// (or "warning"), where IDENTIFIER is the SEQ block's identifier string, so
// that the output window leads a pick back to the block. Lines of detail
// follow it: the source line and a caret under the column, and, when the
// line lies in the code a link generates, the link and its template. Each
// detail line begins "  <LINE:>(LINE:COLUMN)", so that a pick of it goes to
// the same line and its target stays the block, whatever brackets the
// source itself holds. Every line ends with CR LF and begins with a
// printable byte; the text ends with a summary line.
#pragma once

#include "platform/afx/HostUi.h"
#include "platform/seqcheck/Check.h"

#include <string>
#include <string_view>
#include <vector>

namespace hostsvc {

// Lines [firstLine, lastLine] (1-based) of the compiled text came from the
// link `linkName`, made from the template `templateName`.
struct LinkSpan {
    int firstLine = 0;
    int lastLine = 0;
    std::string linkName;
    std::string templateName;
};

struct StatusInput {
    std::string_view text;           // the text the checker read
    std::string blockOid;            // the SEQ block's identifier string
    std::string blockName;
    bool compile = false;            // "Production_Compilation", else a syntax check only
    const std::vector<seqcheck::Diagnostic>* diagnostics = nullptr;
    const std::vector<LinkSpan>* links = nullptr;  // sorted by line, not overlapping
};

std::string FormatStatus(const StatusInput& input);

// The same diagnostics as data, each with its link and template when its
// line lies in the code a link generates.
std::vector<afx::CompileDiagnostic> DiagnosticData(const StatusInput& input);

// The text with each line's 1-based number right-aligned before it.
std::string LineNumbersText(std::string_view text);

// One line per name: the name, then "read:" and "written:" with their lines.
std::string CrossReferenceText(const std::vector<seqcheck::CrossReferenceEntry>& entries);

}  // namespace hostsvc
