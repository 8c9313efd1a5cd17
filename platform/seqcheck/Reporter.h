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
inline constexpr const char* kVendorExtension = "S1015";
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
inline constexpr const char* kTypeMismatch = "C2020";
inline constexpr const char* kOperandType = "C2021";
inline constexpr const char* kComparisonType = "C2022";
inline constexpr const char* kArgumentType = "C2023";
inline constexpr const char* kResultType = "C2024";
inline constexpr const char* kIndexType = "C2025";
inline constexpr const char* kCaseType = "C2026";
inline constexpr const char* kConditionType = "C2027";
inline constexpr const char* kQualifierTimeType = "C2028";
inline constexpr const char* kConstantWritten = "C2029";
inline constexpr const char* kOutputWritten = "C2030";
inline constexpr const char* kUnknownCallee = "C2031";
inline constexpr const char* kUnknownType = "C2032";
inline constexpr const char* kUnknownMember = "C2033";
inline constexpr const char* kArgumentCount = "C2034";
inline constexpr const char* kUnknownParameter = "C2035";
inline constexpr const char* kRepeatedParameter = "C2036";
inline constexpr const char* kMissingInOut = "C2037";
inline constexpr const char* kIndexOutOfBounds = "C2038";
inline constexpr const char* kDuplicateCaseLabel = "C2039";
inline constexpr const char* kDivisionByZero = "C2040";
inline constexpr const char* kResultNotAssigned = "C2041";
inline constexpr const char* kInOutNotVariable = "C2042";
inline constexpr const char* kDuplicateTransition = "C2043";
inline constexpr const char* kFlowStructure = "C2044";
inline constexpr const char* kInternalReached = "C2045";
inline constexpr const char* kUnreachableStep = "W3001";
inline constexpr const char* kUnusedVariable = "W3002";
inline constexpr const char* kUnusedAction = "W3003";
inline constexpr const char* kUnusedStep = "W3004";
inline constexpr const char* kForVariableWritten = "W3005";
inline constexpr const char* kInputWritten = "W3006";
inline constexpr const char* kUnreachableCode = "W3007";
inline constexpr const char* kCaseMissesValues = "W3008";
inline constexpr const char* kStepWithoutExit = "W3009";
inline constexpr const char* kRealEquality = "W3010";
inline constexpr const char* kNeverTrue = "W3011";
inline constexpr const char* kStoredNeverReset = "W3012";
inline constexpr const char* kBranchesWriteOneVariable = "W3013";
}  // namespace code

class Reporter {
public:
    static constexpr std::size_t kMaxDiagnostics = 1000;

    void Error(const char* code, int line, int column, std::string message, int openerLine = 0);
    void Warning(const char* code, int line, int column, std::string message);
    // A note on the diagnostic reported last (none when it was not kept).
    void AddNote(int line, int column, std::string message);

    // Where each of several joined texts begins (ascending first lines).
    void SetFirstLines(std::vector<int> firstLines) { m_firstLines = std::move(firstLines); }
    // A line of the text as messages give it: within its own text.
    std::string LineText(int line) const;

    // Nothing after this is reported: the rest of the text cannot be read.
    void Stop() { m_stopped = true; }
    bool Stopped() const { return m_stopped; }

    // The diagnostics sorted by position (stable for equal positions).
    std::vector<Diagnostic> Take();

private:
    void Add(Diagnostic diagnostic);

    std::vector<Diagnostic> m_diagnostics;
    bool m_stopped = false;
    bool m_lastKept = false;
    std::vector<int> m_firstLines;
};

}  // namespace seqcheck
