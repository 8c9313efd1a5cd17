// The registry of diagnostics: every code the checker reports, with its
// default severity, a one-line meaning and a short example of a text that
// gives it.
#pragma once

#include <span>
#include <string_view>

#include "platform/seqcheck/Check.h"

namespace seqcheck {

struct DiagnosticInfo {
    std::string_view code;
    Severity severity = Severity::Error;
    std::string_view meaning;
    std::string_view example;  // ST or SEQ block code that gives it
};

// Every diagnostic, in the order of their codes.
std::span<const DiagnosticInfo> DiagnosticRegistry();

// The entry of `code` (letter case ignored), or nullptr.
const DiagnosticInfo* FindDiagnostic(std::string_view code);

}  // namespace seqcheck
