/*
 * Holds the catalogue of the checker's diagnostic codes, each with its severity, a short meaning
 * and a piece of source text that illustrates it. DiagnosticRegistry gives out the whole table for
 * listing, and FindDiagnostic looks up one row by its code. Both hand out views of the same
 * constant table and copy nothing, so there is no state to set up and no order of calls to keep.
 */
#include "platform/seqcheck/Diagnostics.h"

#include <array>

#include "platform/seqcheck/Text.h"

namespace seqcheck {
namespace {

// Carried by the rows whose code starts with S or C. ApplySeverities in Check.cpp leaves a
// diagnostic of this severity in place even when its code is in the disabled list.
constexpr Severity kError = Severity::Error;
// Carried by the rows whose code starts with W. A diagnostic reported with this severity can be
// dropped by its code or raised to an error through CheckOptions; that changes the diagnostics of
// one run and not the rows here.
constexpr Severity kWarning = Severity::Warning;

// A row gives code, severity, meaning and example, in that order. to_array counts the rows, so
// adding one needs no size changed. Codes ascend within each letter with gaps between groups, as
// from S1006 to S1010, but the lookup does not depend on the order. It does need each code to be
// there once, since the first match wins. Limits named in a meaning, such as 256 levels or 1000
// faults, are plain text and must be edited by hand when the limits change. Many examples are
// fragments; a comment inside one tells what else it needs, such as "in a whole program".
constexpr auto kRegistry = std::to_array<DiagnosticInfo>({
    {"S1001", kError, "unexpected character or byte in code", "x := 1 @ 2;"},
    {"S1002", kError, "comment not closed", "(* never closed"},
    {"S1003", kError, "string not closed on its line", "s := 'open;"},
    {"S1004", kError, "unknown `$` escape in a string", "s := 'a$Qb';"},
    {"S1005", kError, "malformed literal: number, duration, date or time, direct address", "t := T#5x;"},
    {"S1006", kError, "pragma not closed", "{ pragma"},
    {"S1010", kError, "syntax: something expected, found something else", "x := 1\nx := 2;"},
    {"S1011", kError, "a construct not closed: \"END_IF expected for the IF on line N\"", "IF a THEN b := 1;\nEND_PROGRAM"},
    {"S1012", kError, "an `END_...` word that closes nothing", "a := 1;\nEND_IF;"},
    {"S1013", kError, "nesting deeper than 256 levels; the rest is not checked", "x := ((((...1))));  (* 300 levels *)"},
    {"S1014", kError, "an element where it may not stand (statements at the top of a SEQ block, statements and SFC elements in one body, a POU in a SEQ block)",
     "x := TRUE;  (* at the top of a SEQ block *)"},
    {"S1015", kError, "a vendor extension that is not IEC 61131-3, with the standard form to use", "VAR p : POINTER TO INT; END_VAR"},
    {"S1099", kError, "more than 1000 faults; the check stops", "(* 1001 faults *)"},
    {"C2001", kError, "duplicate declaration", "VAR a : INT; a : BOOL; END_VAR"},
    {"C2002", kError, "duplicate step name", "STEP S1: END_STEP\nSTEP S1: END_STEP"},
    {"C2003", kError, "network without an INITIAL_STEP", "STEP A: END_STEP\nSTEP B: END_STEP\nTRANSITION FROM A TO B := TRUE; END_TRANSITION"},
    {"C2004", kError, "second INITIAL_STEP in a network", "INITIAL_STEP A: END_STEP\nINITIAL_STEP B: END_STEP\nTRANSITION FROM A TO B := TRUE; END_TRANSITION"},
    {"C2005", kError, "transition from or to an unknown step", "TRANSITION FROM S1 TO S9 := TRUE; END_TRANSITION"},
    {"C2006", kError, "action association to an unknown action", "STEP S1: Fill(N); END_STEP  (* no ACTION Fill *)"},
    {"C2007", kError, "time missing after L, D, SD, DS or SL", "STEP S1: A(L); END_STEP"},
    {"C2008", kError, "time given to N, R, S, P, P0 or P1", "STEP S1: A(N, T#1s); END_STEP"},
    {"C2009", kError, "unknown action qualifier", "STEP S1: A(Q); END_STEP"},
    {"C2010", kError, "variable used but not declared", "VAR a : INT; END_VAR\na := b;"},
    {"C2011", kError, "EXIT or CONTINUE outside a loop", "EXIT;"},
    {"C2020", kError, "a value of another type assigned or given as initial value", "VAR x : BOOL; END_VAR\nx := 3.5;"},
    {"C2021", kError, "an operator's operands of the wrong type", "VAR n : INT; x : BOOL; END_VAR\nn := x + TRUE;"},
    {"C2022", kError, "a comparison of values that cannot be compared", "VAR s : STRING; n : INT; x : BOOL; END_VAR\nx := s = n;"},
    {"C2023", kError, "a call's argument of the wrong type", "VAR t : TON; END_VAR\nt(IN := TRUE, PT := 5);"},
    {"C2024", kError, "a value of another type given as a function's result", "FUNCTION F : INT\nF := 'text';\nEND_FUNCTION"},
    {"C2025", kError, "an array index that is not an integer", "VAR a : ARRAY[1..3] OF INT; n : INT; END_VAR\nn := a[TRUE];"},
    {"C2026", kError, "a CASE selector or label of the wrong type", "VAR x : BOOL; END_VAR\nCASE x OF 1: ; END_CASE;"},
    {"C2027", kError, "a condition (IF, ELSIF, WHILE, REPEAT, transition) or indicator that is not BOOL", "VAR n : INT; END_VAR\nIF n THEN n := 1; END_IF;"},
    {"C2028", kError, "the time of L, D, SD, DS or SL that is not TIME", "VAR n : INT; END_VAR\nSTEP S1: A(L, n); END_STEP"},
    {"C2029", kError, "a constant written", "VAR CONSTANT LIMIT : INT := 10; END_VAR\nLIMIT := 3;"},
    {"C2030", kError, "an output of a function block instance written from outside it", "VAR t : TON; END_VAR\nt.Q := TRUE;"},
    {"C2031", kError, "an unknown function, function block or method called", "n := Scale(n);  (* in a whole program *)"},
    {"C2032", kError, "an unknown type", "VAR m : Motor; END_VAR  (* in a whole program *)"},
    {"C2033", kError, "an unknown structure field or function block member", "VAR t : TON; r : TIME; END_VAR\nr := t.ETX;"},
    {"C2034", kError, "a number of positional arguments other than the callee's inputs", "n := LEN(s, 2);"},
    {"C2035", kError, "an unknown formal parameter", "t(IN := TRUE, PX := T#1s);"},
    {"C2036", kError, "a formal parameter given twice", "t(IN := TRUE, IN := FALSE);"},
    {"C2037", kError, "a VAR_IN_OUT of the callee not given", "n := F(a := 1);  (* F has VAR_IN_OUT io *)"},
    {"C2038", kError, "a constant array index outside the bounds", "VAR a : ARRAY[1..3] OF INT; END_VAR\na[4] := 0;"},
    {"C2039", kError, "a CASE label given twice", "CASE n OF 1: ; 1: ; END_CASE;"},
    {"C2040", kError, "a division by a constant zero", "n := n / 0;"},
    {"C2041", kError, "a FUNCTION whose result is not assigned on every path", "FUNCTION F : INT\nIF a THEN F := 1; END_IF;\nEND_FUNCTION"},
    {"C2042", kError, "a literal or expression given to a VAR_IN_OUT, which needs a variable", "n := F(io := 5);  (* F has VAR_IN_OUT io *)"},
    {"C2043", kError, "a transition name declared twice", "TRANSITION T1 FROM A TO B := x; END_TRANSITION\nTRANSITION T1 FROM B TO A := y; END_TRANSITION"},
    {"C2044", kError, "a divergence closed by the other kind of convergence: a step activated twice, or a flow that stops",
     "TRANSITION FROM S0 TO (A, B) := x; END_TRANSITION\nTRANSITION FROM A TO C := y; END_TRANSITION\nTRANSITION FROM B TO C := z; END_TRANSITION"},
    {"C2045", kError, "a function block's internal variable reached from outside it (only inputs and outputs are)",
     "VAR f : Motor; n : INT; END_VAR\nn := f.count;  (* count is a VAR of Motor *)"},
    {"W3001", kWarning, "step that cannot be reached from the INITIAL_STEP", "INITIAL_STEP S: END_STEP\nSTEP Lost: END_STEP\nTRANSITION FROM Lost TO S := TRUE; END_TRANSITION"},
    {"W3002", kWarning, "a local variable declared and never used", "FUNCTION F : INT\nVAR spare : INT; END_VAR\nF := 0;\nEND_FUNCTION"},
    {"W3003", kWarning, "an action that no step associates", "INITIAL_STEP S: END_STEP\nACTION Spare: ; END_ACTION"},
    {"W3004", kWarning, "a step that no transition leads to or from", "INITIAL_STEP S: END_STEP\nSTEP Spare: END_STEP"},
    {"W3005", kWarning, "a FOR variable written inside its own loop", "FOR i := 1 TO 9 DO i := 2; END_FOR;"},
    {"W3006", kWarning, "a VAR_INPUT written inside its own POU", "FUNCTION F : INT\nVAR_INPUT a : INT; END_VAR\na := 1; F := a;\nEND_FUNCTION"},
    {"W3007", kWarning, "code after RETURN, EXIT or CONTINUE in the same block", "RETURN;\nn := 1;"},
    {"W3008", kWarning, "a CASE on an enumeration that misses values and has no ELSE", "CASE color OF Red: ; END_CASE;  (* Green, Blue missed *)"},
    {"W3009", kWarning, "an SFC step without an outgoing transition", "INITIAL_STEP A: END_STEP\nSTEP B: END_STEP\nTRANSITION FROM A TO B := x; END_TRANSITION"},
    {"W3010", kWarning, "REAL or LREAL values compared with `=` or `<>`", "x := r = 1.0;"},
    {"W3011", kWarning, "a transition whose condition is always FALSE", "TRANSITION FROM A TO B := FALSE; END_TRANSITION"},
    {"W3012", kWarning, "a stored action (S, SD, DS, SL) that no step resets", "STEP A: Pump(S); END_STEP  (* and no Pump(R) *)"},
    {"W3013", kWarning, "two branches of one simultaneous divergence writing the same variable",
     "TRANSITION FROM S0 TO (A, B) := x; END_TRANSITION  (* the actions of A and of B both write v *)"},
});

}  // namespace

// The span points into the constant table, which lives as long as the program, so a caller may
// keep it. It carries the number of rows, and they come in the order written above.
std::span<const DiagnosticInfo> DiagnosticRegistry() { return kRegistry; }

// Goes through the rows from the top and returns a pointer into the table: the caller must not
// delete it, and it stays valid until the program ends. The search takes time in proportion to the
// table's length, which is small. What counts as the same code is decided by SameName.
const DiagnosticInfo* FindDiagnostic(std::string_view code)
{
    // The loop variable has to be a reference: with a copy, &info would be the address of a local
    // that is gone after the return.
    for (const DiagnosticInfo& info : kRegistry)
        if (SameName(info.code, code))
            return &info;
    // A code without a row ends here, for example "S1007", which falls in the gap between S1006
    // and S1010. Callers have to test for null before they use the result.
    return nullptr;
}

}  // namespace seqcheck
