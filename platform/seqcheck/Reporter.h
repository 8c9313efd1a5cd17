// Collects the diagnostics of one check: the stable codes, the cap on their
// number and the end of reporting once the text cannot be read any further.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/seqcheck/Check.h"

namespace seqcheck {

// The stable diagnostic codes.
namespace code {
inline constexpr const char* kUnexpectedCharacter = "S1001";
inline constexpr const char* kUnterminatedComment = "S1002";
inline constexpr const char* kUnterminatedString = "S1003";
inline constexpr const char* kBadEscape = "S1004";
inline constexpr const char* kBadLiteral = "S1005";
inline constexpr const char* kUnterminatedPragma = "S1006";
inline constexpr const char* kExpected = "S1010";
inline constexpr const char* kUnclosed = "S1011";
inline constexpr const char* kStrayEnd = "S1012";
inline constexpr const char* kTooDeep = "S1013";
inline constexpr const char* kMisplaced = "S1014";
inline constexpr const char* kTooMany = "S1099";
inline constexpr const char* kDuplicate = "C2001";
inline constexpr const char* kDuplicateStep = "C2002";
inline constexpr const char* kNoInitialStep = "C2003";
inline constexpr const char* kSecondInitialStep = "C2004";
inline constexpr const char* kUnknownStep = "C2005";
inline constexpr const char* kUnknownAction = "C2006";
inline constexpr const char* kTimeMissing = "C2007";
inline constexpr const char* kTimeGiven = "C2008";
inline constexpr const char* kUnknownQualifier = "C2009";
inline constexpr const char* kUndeclared = "C2010";
inline constexpr const char* kOutsideLoop = "C2011";
inline constexpr const char* kUnreachableStep = "W3001";
}  // namespace code

class Reporter {
public:
    static constexpr std::size_t kMaxDiagnostics = 1000;

    void Error(const char* code, int line, int column, std::string message, int openerLine = 0);
    void Warning(const char* code, int line, int column, std::string message);

    // Nothing after this is reported: the rest of the text cannot be read.
    void Stop() { m_stopped = true; }
    bool Stopped() const { return m_stopped; }

    // The diagnostics sorted by position (stable for equal positions).
    std::vector<Diagnostic> Take();

private:
    void Add(Diagnostic diagnostic);

    std::vector<Diagnostic> m_diagnostics;
    bool m_stopped = false;
};

}  // namespace seqcheck
