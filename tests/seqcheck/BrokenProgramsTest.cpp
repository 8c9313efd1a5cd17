// Broken programs: every diagnostic with its exact code, line and column,
// and nothing more.
#include <gtest/gtest.h>

#include "platform/seqcheck/Check.h"
#include "tests/seqcheck/DiagnosticText.h"

namespace {

using seqcheck::Mode;

// One row of the table: a source text, how to read it, and the full list of diagnostics it must
// give. Every row is run as a separate test.
struct Broken {
    // Also becomes the test's name once other characters are turned into underscores, so two rows
    // must still differ after that change.
    const char* name;
    // CompilationUnit reads whole programs, functions and types; SeqBlock reads steps, transitions
    // and actions standing at the top level.
    Mode mode;
    // Lines and columns count from 1, and columns count bytes. In "f := a +;" the semicolon is the
    // ninth byte, which gives column 9.
    const char* text;
    std::vector<std::string> expected;  // "LINE:COLUMN CODE"
};

// Many rows also fix what must not be told. END_IF closing a WHILE gives one S1011 and no
// stray-closer fault; the two characters in "@@" give one S1001; the undeclared c in "c + c" is
// told at its first use alone. In the unreachable-step row S2 leads to S1 but nothing leads to S2,
// hence W3001 at S2, while T1 and T2 form a network with no INITIAL_STEP, told once at T1. After a
// fault, reading resumes, so the later "f := a * 2;" adds nothing.
const Broken kBroken[] = {
    {"missing semicolon", Mode::CompilationUnit,
     "PROGRAM p\nVAR x : INT; END_VAR\nx := 1\nx := 2;\nEND_PROGRAM\n", {"4:1 S1010"}},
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
     {"2:6 C2002", "3:6 W3001", "4:6 C2003"}},
    {"two INITIAL_STEPs in one network", Mode::SeqBlock,
     "INITIAL_STEP A: END_STEP\nINITIAL_STEP B: END_STEP\nTRANSITION FROM A TO B := TRUE; END_TRANSITION\n",
     {"2:14 C2004"}},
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
};

// Needs no set-up of its own, since the check takes just the text and the mode of a row.
class BrokenProgram : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenProgram, GivesExactlyItsDiagnostics)
{
    const Broken& b = GetParam();
    const auto diagnostics = seqcheck::Check(b.text, b.mode);
    // Equality of the full lists makes an extra diagnostic fail as surely as a missing one. The
    // listing is printed on failure, so the codes can be read with their messages.
    EXPECT_EQ(seqtest::Positions(diagnostics), b.expected) << seqtest::Listing(diagnostics);
}

// GoogleTest accepts letters, digits and underscores in a parameter name, so "missing semicolon"
// becomes missing_semicolon.
INSTANTIATE_TEST_SUITE_P(Table, BrokenProgram, ::testing::ValuesIn(kBroken), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c != '\0'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

TEST(BrokenProgramMessages, NameKeywordsTheUsersNamesAndTheOpenerLine)
{
    const auto unclosed = seqcheck::Check("PROGRAM p\nVAR a : BOOL; END_VAR\nIF a THEN\nEND_PROGRAM\n", Mode::CompilationUnit);
    // The size is asserted before indexing, so a changed count stops the test instead of reading
    // past the end.
    ASSERT_EQ(unclosed.size(), 1u);
    EXPECT_EQ(unclosed[0].message, "END_IF expected for the IF on line 3, found 'END_PROGRAM'");
    EXPECT_EQ(unclosed[0].openerLine, 3);
    EXPECT_EQ(unclosed[0].severity, seqcheck::Severity::Error);

    const auto sfc = seqcheck::Check("INITIAL_STEP S: Fill(N); END_STEP\nTRANSITION FROM S TO Drain := TRUE; END_TRANSITION\n",
                                     Mode::SeqBlock);
    // Two separate faults: Fill has neither an action nor a declaration, and Drain is not a step.
    // They come in the order of the source lines.
    ASSERT_EQ(sfc.size(), 2u);
    EXPECT_EQ(sfc[0].message, "'Fill' is neither an ACTION nor a declared variable");
    EXPECT_EQ(sfc[1].message, "transition to unknown step 'Drain'");

    const auto unreachable = seqcheck::Check("INITIAL_STEP S: END_STEP\nSTEP Idle: END_STEP\nTRANSITION FROM Idle TO S := TRUE; END_TRANSITION\n",
                                             Mode::SeqBlock);
    ASSERT_EQ(unreachable.size(), 1u);
    EXPECT_EQ(unreachable[0].severity, seqcheck::Severity::Warning);
    // Idle leads to S but is never entered, which gives a warning. Warnings alone must leave
    // HasError false, and the exit status of the check command follows the same rule.
    EXPECT_FALSE(seqcheck::HasError(unreachable));
}

}  // namespace
