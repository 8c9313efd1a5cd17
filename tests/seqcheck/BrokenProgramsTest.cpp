// Broken programs: every diagnostic with its exact code, line and column,
// and nothing more.
#include <gtest/gtest.h>

#include "platform/seqcheck/Check.h"
#include "tests/seqcheck/DiagnosticText.h"

namespace {

using seqcheck::Mode;

// Runs the checker over a table of small faulty programs and compares the complete list of
// findings with the list each row expects. A row travels from the table through the parameterized
// fixture into one test, which passes its text, mode and whole-program flag to Check and turns the
// result into position strings. A separate test looks at what those strings leave out: message
// wording, severity and the line of the opening keyword. Rows share no state, so one can be added
// or removed without touching the others.
struct Broken {
    // Also becomes the test's name once its punctuation is replaced, so two rows must still differ
    // after that.
    const char* name;
    // Decides the grammar the text is read with: CompilationUnit for PROGRAM, FUNCTION,
    // FUNCTION_BLOCK and TYPE, SeqBlock for bare steps, transitions and actions.
    Mode mode;
    // Points at a string literal, so copies of a row stay valid. In the row with \xA7 the hex
    // escape ends at the backslash of the following \n; a hex digit placed directly behind it
    // would be taken into the escape.
    const char* text;
    // Compared element by element, so the order counts: by line, then by column. Two findings may
    // share a position, as 2:14 C2004 and 2:14 W3009 do for a second INITIAL_STEP that also has no
    // outgoing transition.
    std::vector<std::string> expected;  // "LINE:COLUMN CODE"
    // Left out by rows that accept unknown names as coming from elsewhere: there n := Missing(1)
    // gives no finding. With true, the call n := Scale(n) is reported as C2031 and the type Motor
    // as C2032.
    bool closed = false;                // checked as a whole program
};

// Lines and columns count from 1, and the column depends on the fault. A missing semicolon is told
// just behind the last token: 'x := 1' has six characters, hence 3:7. A missing expression is told
// at the token found in its place: in '  a := ;' the semicolon is byte 8, hence 3:8. An unclosed
// block is told at the word that showed it was open, such as 5:1 for END_PROGRAM, not at its
// opener. When a row's text is edited, recount the positions behind the edit, since a shifted line
// break moves all later line numbers.
const Broken kBroken[] = {
    {"missing semicolon", Mode::CompilationUnit,
     "PROGRAM p\nVAR x : INT; END_VAR\nx := 1\nx := 2;\nEND_PROGRAM\n", {"3:7 S1010"}},
    {"unclosed IF names its opener", Mode::CompilationUnit,
     "PROGRAM p\nVAR a : BOOL; END_VAR\nIF a THEN\n  a := FALSE;\nEND_PROGRAM\n", {"5:1 S1011"}},
    {"wrong closer is taken as the missing one", Mode::CompilationUnit,
     "PROGRAM p\nVAR a : BOOL; END_VAR\nWHILE a DO\n  a := FALSE;\nEND_IF;\nEND_PROGRAM\n", {"5:1 S1011"}},
    {"stray END_IF", Mode::CompilationUnit, "PROGRAM p\nVAR a : BOOL; END_VAR\na := TRUE;\nEND_IF;\nEND_PROGRAM\n",
     {"4:1 S1012"}},
    {"independent faults are all told", Mode::CompilationUnit,
     "FUNCTION f : INT\nVAR_INPUT a : INT; END_VAR\nf := a +;\nf := (a;\nf := a * 2;\nEND_FUNCTION\n",
     {"3:9 S1010", "4:8 S1010"}},
    {"missing THEN", Mode::CompilationUnit,
     "PROGRAM p\nVAR a : BOOL; END_VAR\nIF a a := TRUE; END_IF;\nEND_PROGRAM\n", {"3:6 S1010"}},
    {"REPEAT without UNTIL", Mode::CompilationUnit,
     "PROGRAM p\nVAR a : BOOL; END_VAR\nREPEAT a := TRUE;\nEND_REPEAT;\nEND_PROGRAM\n", {"4:1 S1011"}},
    {"duplicate and undeclared variables", Mode::CompilationUnit,
     "PROGRAM p\nVAR a : INT; b : INT; END_VAR\nVAR_TEMP a : BOOL; END_VAR\nb := c + c;\nEND_PROGRAM\n",
     {"3:10 C2001", "4:6 C2010"}},
    {"EXIT and CONTINUE outside a loop", Mode::CompilationUnit,
     "PROGRAM p\nVAR i : INT; END_VAR\nEXIT;\nFOR i := 1 TO 3 DO IF i = 2 THEN EXIT; END_IF; END_FOR;\nCONTINUE;\nEND_PROGRAM\n",
     {"3:1 C2011", "5:1 C2011"}},
    {"malformed literals", Mode::CompilationUnit,
     "PROGRAM p\nVAR t : TIME; d : DATE; n : INT; END_VAR\nt := T#5x;\nd := D#2024-01;\nn := 16#FG;\nn := 3#1;\nEND_PROGRAM\n",
     {"3:6 S1005", "4:6 S1005", "5:6 S1005", "6:6 S1005"}},
    {"unterminated string and bad escape", Mode::CompilationUnit,
     "PROGRAM p\nVAR s : STRING; END_VAR\ns := 'a$Qb';\ns := 'open;\nEND_PROGRAM\n", {"3:8 S1004", "4:6 S1003"}},
    {"unexpected characters and bytes", Mode::CompilationUnit,
     "PROGRAM p\nVAR a : INT; END_VAR\na := 1 @@ ;\na := 2; \xA7\nEND_PROGRAM\n", {"3:8 S1001", "4:9 S1001"}},
    {"columns count bytes on CR LF lines", Mode::CompilationUnit,
     "PROGRAM p\r\nVAR a : INT; END_VAR\r\n  a := ;\r\nEND_PROGRAM\r\n", {"3:8 S1010"}},
    {"SFC faults", Mode::SeqBlock,
     "INITIAL_STEP S1: A(N); END_STEP\nTRANSITION FROM S1 TO S2 := TRUE; END_TRANSITION\n"
     "STEP S2: B(N); A(L); A(N, T#1s); A(Q); END_STEP\nTRANSITION FROM S2 TO (S1, S9) := S2.T > T#2s; END_TRANSITION\n"
     "ACTION A: ; END_ACTION\n",
     {"3:10 C2006", "3:18 C2007", "3:27 C2008", "3:36 C2009", "4:28 C2005"}},
    {"duplicate step, network without INITIAL_STEP, unreachable step", Mode::SeqBlock,
     "INITIAL_STEP S1: END_STEP\nSTEP S1: END_STEP\nSTEP S2: END_STEP\nSTEP T1: END_STEP\nSTEP T2: END_STEP\n"
     "TRANSITION FROM T1 TO T2 := TRUE; END_TRANSITION\nTRANSITION FROM S2 TO S1 := TRUE; END_TRANSITION\n",
     {"1:14 W3009", "2:6 C2002", "3:6 W3001", "4:6 C2003", "5:6 W3009"}},
    {"two INITIAL_STEPs in one network", Mode::SeqBlock,
     "INITIAL_STEP A: END_STEP\nINITIAL_STEP B: END_STEP\nTRANSITION FROM A TO B := TRUE; END_TRANSITION\n",
     {"2:14 C2004", "2:14 W3009"}},
    {"duplicate action, statements outside an action", Mode::SeqBlock,
     "VAR x : BOOL; END_VAR\nINITIAL_STEP S: A(N); END_STEP\nACTION A: x := TRUE; END_ACTION\n"
     "ACTION A: x := FALSE; END_ACTION\nx := TRUE;\n",
     {"4:8 C2001", "5:1 S1014"}},
    {"unclosed step and action", Mode::SeqBlock,
     "INITIAL_STEP S: A(N);\nACTION A: IF TRUE THEN ; END_IF\n", {"2:1 S1011", "3:1 S1011"}},
    {"undeclared name in a SEQ block with declarations", Mode::SeqBlock,
     "VAR x : BOOL; END_VAR\nINITIAL_STEP S: A(N); END_STEP\nACTION A: x := y; END_ACTION\n", {"3:16 C2010"}},
    {"bad declarations recover at ';'", Mode::CompilationUnit,
     "TYPE E : (A, B, A); R : STRUCT f : INT; f : BOOL; END_STRUCT; END_TYPE\nPROGRAM p\nVAR a : ; b : INT; END_VAR\n"
     "b := 1;\nEND_PROGRAM\n",
     {"1:17 C2001", "1:41 C2001", "3:9 S1010"}},
    {"the example of wrong types", Mode::CompilationUnit,
     "PROGRAM P\nVAR x : BOOL; n : INT; t : TON; r : REAL; END_VAR\nVAR CONSTANT LIMIT : INT := 10; END_VAR\n"
     "  x := 3.5;\n  n := x + TRUE;\n  t(IN := x, PT := 5);\n  r := t.ETX;\n  IF n THEN n := 1; END_IF;\n  LIMIT := 3;\n"
     "END_PROGRAM\n",
     {"4:8 C2020", "5:8 C2021", "6:20 C2023", "7:10 C2033", "8:6 C2027", "9:3 C2029"}},
    {"types of expressions, indexes, CASE and calls", Mode::CompilationUnit,
     "TYPE Color : (Red, Green, Blue); Pair : STRUCT a : INT; b : BOOL; END_STRUCT; END_TYPE\n"
     "FUNCTION Twice : INT\nVAR_INPUT v : INT; END_VAR\nVAR_IN_OUT io : INT; END_VAR\n"
     "IF v > 0 THEN Twice := v * 2; END_IF;\nEND_FUNCTION\n"
     "PROGRAM P\nVAR x : BOOL; n : INT; d : DINT; r : REAL; t : TON; c : Color; p : Pair; arr : ARRAY[1..3] OF INT;"
     " k : INT; tm : TIME; s : STRING; END_VAR\n"
     "d := n;\nn := d;\nx := n = r;\nx := s = n;\nn := arr[TRUE];\nn := arr[4];\nn := p.c;\nn := n / 0;\n"
     "CASE c OF Red: n := 1; Red: n := 2; END_CASE;\nCASE x OF 1: n := 1; END_CASE;\nt.Q := TRUE;\n"
     "n := Twice(1, 2, 3);\nn := Twice(v := 1, v := 2, w := 3);\nn := Missing(1);\nx := r = 1.0;\n"
     "FOR k := 1 TO 3 DO k := 2; END_FOR;\nRETURN;\nn := 5;\nn := MAX(1, r);\ntm := SEL(x, T#1s, 5);\n"
     "s := CONCAT(s, 'a', 'b');\nn := LEN(s) + FIND(s, 'a');\nr := INT_TO_REAL(n) * 2.0;\nn := REAL_TO_INT(r);\n"
     "WHILE n DO n := 0; END_WHILE;\nEND_PROGRAM\n",
     {"2:10 C2041", "10:6 C2020", "11:6 W3010", "12:6 C2022", "13:10 C2025", "14:10 C2038", "15:8 C2033",
      "16:10 C2040", "17:1 W3008", "17:24 C2039", "18:6 C2026", "19:1 C2030", "20:15 C2042", "20:18 C2034", "21:6 C2037",
      "21:20 C2036", "21:28 C2035", "23:6 W3010", "24:20 W3005", "26:1 W3007", "27:6 C2020", "28:20 C2023",
      "33:7 C2027"}},
    {"results, in-outs, argument counts and a block's internals", Mode::CompilationUnit,
     "FUNCTION_BLOCK Valve\nVAR_IN_OUT wear : DINT; END_VAR\nVAR moves : DINT; END_VAR\nmoves := wear;\nEND_FUNCTION_BLOCK\n"
     "FUNCTION Scale : INT\nVAR_INPUT raw, span : INT; END_VAR\nScale := 'raw';\nEND_FUNCTION\n"
     "PROGRAM Main\nVAR v : Valve; n : DINT; k : INT; END_VAR\n"
     "v(wear := n + 1);\nn := v.moves;\nv.moves := 0;\nk := Scale(1);\nk := LIMIT(0, k);\nEND_PROGRAM\n",
     {"8:10 C2024", "12:11 C2042", "13:8 C2045", "14:3 C2045", "15:6 C2034", "16:6 C2034"}},
    {"a whole program knows every type and function", Mode::CompilationUnit,
     "PROGRAM P\nVAR m : Motor; n : INT; END_VAR\nn := Scale(n);\nEND_PROGRAM\n", {"2:9 C2032", "3:6 C2031"}, true},
    {"SFC conditions, times, stored actions and transitions", Mode::SeqBlock,
     "VAR n : INT; go : BOOL; END_VAR\nINITIAL_STEP S0: Fill(S); Fill(L, n); END_STEP\n"
     "TRANSITION T1 FROM S0 TO S1 := n; END_TRANSITION\nTRANSITION T1 FROM S1 TO S0 := FALSE; END_TRANSITION\n"
     "STEP S1: END_STEP\nSTEP Lone: END_STEP\nACTION Fill: go := TRUE; END_ACTION\nACTION Spare: go := FALSE; END_ACTION\n",
     {"2:18 W3012", "2:35 C2028", "3:32 C2027", "4:12 C2043", "4:32 W3011", "6:6 W3004", "8:8 W3003"}},
    {"unused variables of a function, an input written", Mode::CompilationUnit,
     "FUNCTION F : INT\nVAR_INPUT a : INT; END_VAR\nVAR spare : INT; END_VAR\na := 1;\nF := a;\nEND_FUNCTION\n",
     {"3:5 W3002", "4:1 W3006"}},
    {"a misspelt END_IF, an IF that lost its END_IF inside a CASE: one message each", Mode::CompilationUnit,
     "PROGRAM p\nVAR a : BOOL; n : INT; END_POS : INT; END_VAR\nIF a THEN\n  END_POS := 1;\nEND_IFF;\n"
     "CASE n OF\n1: IF a THEN n := 2;\n2: n := 3;\n3: n := 4;\nEND_CASE;\nEND_PROGRAM\n",
     {"5:1 S1011", "8:1 S1011"}},
    {"vendor extensions name the standard form", Mode::CompilationUnit,
     "PROGRAM p\nVAR p : POINTER TO INT; r : REFERENCE TO INT; END_VAR\nEND_PROGRAM\n"
     "FUNCTION_BLOCK il\nVAR x : BOOL; END_VAR\nLD x\nST x\nEND_FUNCTION_BLOCK\n",
     {"2:9 S1015", "2:29 S1015", "6:1 S1015"}},
    {"a divergence closed by the other kind of convergence", Mode::SeqBlock,
     "VAR x, y, z : BOOL; END_VAR\nINITIAL_STEP S0: END_STEP\nSTEP A: END_STEP\nSTEP B: END_STEP\nSTEP C: END_STEP\n"
     "STEP D: END_STEP\nSTEP E: END_STEP\n"
     "TRANSITION FROM S0 TO (A, B) := x; END_TRANSITION\nTRANSITION FROM A TO C := y; END_TRANSITION\n"
     "TRANSITION FROM B TO C := z; END_TRANSITION\nTRANSITION FROM C TO D := x; END_TRANSITION\n"
     "TRANSITION FROM C TO E := y; END_TRANSITION\nTRANSITION FROM (D, E) TO S0 := z; END_TRANSITION\n",
     {"5:6 C2044", "13:18 C2044"}},
    {"two branches of one simultaneous divergence write one variable", Mode::SeqBlock,
     "VAR x, v, lamp : BOOL; END_VAR\nINITIAL_STEP S0: END_STEP\nSTEP A: SetV(N); lamp(N); END_STEP\n"
     "STEP B: ClearV(N); END_STEP\nSTEP A2: lamp(N); END_STEP\nTRANSITION FROM S0 TO (A, B) := x; END_TRANSITION\n"
     "TRANSITION FROM A TO A2 := x; END_TRANSITION\nTRANSITION FROM (A2, B) TO S0 := x; END_TRANSITION\n"
     "ACTION SetV: v := TRUE; END_ACTION\nACTION ClearV: v := FALSE; END_ACTION\n",
     {"6:27 W3013"}},
};

// Adds nothing to its base, but TEST_P needs a class of this name, and the base supplies GetParam
// with the row as its type.
class BrokenProgram : public ::testing::TestWithParam<Broken> {};

// Runs once for each row. Message texts are not compared here, so rewording a message leaves these
// tests alone, while moving or renumbering a diagnostic breaks them.
TEST_P(BrokenProgram, GivesExactlyItsDiagnostics)
{
    const Broken& b = GetParam();
    seqcheck::CheckOptions options;
    // The remaining options keep their defaults, so a row can differ from a plain check in this
    // one respect.
    options.closed = b.closed;
    const auto diagnostics = seqcheck::Check(b.text, b.mode, options);
    // Comparing whole vectors makes a missing, an additional and a misplaced finding fail alike.
    // The listing is printed on failure to show what was really reported.
    EXPECT_EQ(seqtest::Positions(diagnostics), b.expected) << seqtest::Listing(diagnostics);
}

// Without this generator the tests would be numbered by row, and inserting a row would rename the
// ones behind it. GoogleTest accepts letters, digits and underscores here and demands unique
// names.
INSTANTIATE_TEST_SUITE_P(Table, BrokenProgram, ::testing::ValuesIn(kBroken), [](const auto& info) {
    std::string name;
    // Replaces character by character: "missing semicolon" becomes missing_semicolon, and the end
    // of "recover at ';'" becomes recover_at____ with four underscores, for the space, the two
    // quotes and the semicolon. The cast is needed because isalnum is undefined for negative char
    // values.
    for (const char* c = info.param.name; *c != '\0'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

// Checks wording on three short programs: a block left open, names that lead nowhere in a step
// network, and a network that has warnings but no error.
TEST(BrokenProgramMessages, NameKeywordsTheUsersNamesAndTheOpenerLine)
{
    const auto unclosed = seqcheck::Check("PROGRAM p\nVAR a : BOOL; END_VAR\nIF a THEN\nEND_PROGRAM\n", Mode::CompilationUnit);
    // ASSERT rather than EXPECT, because the lines below index the vector and would read past its
    // end if it were empty.
    ASSERT_EQ(unclosed.size(), 1u);
    EXPECT_EQ(unclosed[0].message, "END_IF expected for the IF on line 3, found 'END_PROGRAM'");
    // The opener's line is also held as a number apart from the message, so a caller can point
    // back to it without parsing text. The IF stands on the third line, hence 3.
    EXPECT_EQ(unclosed[0].openerLine, 3);
    EXPECT_EQ(unclosed[0].severity, seqcheck::Severity::Error);

    // One unknown name sits in a step's action list and one in a transition's target, which are
    // looked up among different things: actions and variables for Fill, steps for Drain.
    const auto sfc = seqcheck::Check("INITIAL_STEP S: Fill(N); END_STEP\nTRANSITION FROM S TO Drain := TRUE; END_TRANSITION\n",
                                     Mode::SeqBlock);
    // Two findings and no more: S has an outgoing transition, even though its target is unknown,
    // so it is not also reported as a dead end.
    ASSERT_EQ(sfc.size(), 2u);
    EXPECT_EQ(sfc[0].message, "'Fill' is neither an ACTION nor a declared variable");
    EXPECT_EQ(sfc[1].message, "transition to unknown step 'Drain'");

    // Idle leads to S, but nothing leads to Idle. S in turn has no way out, which accounts for the
    // second warning.
    const auto unreachable = seqcheck::Check("INITIAL_STEP S: END_STEP\nSTEP Idle: END_STEP\nTRANSITION FROM Idle TO S := TRUE; END_TRANSITION\n",
                                             Mode::SeqBlock);
    ASSERT_EQ(unreachable.size(), 2u);
    EXPECT_EQ(unreachable[0].severity, seqcheck::Severity::Warning);
    EXPECT_EQ(unreachable[1].message, "step 'Idle' cannot be reached from the INITIAL_STEP");
    // A list that holds warnings alone does not count as erroneous; the exit status of the check
    // command makes the same distinction.
    EXPECT_FALSE(seqcheck::HasError(unreachable));
}

}  // namespace
