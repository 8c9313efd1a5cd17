// The quick fixes of the checks with one fix, the rewrites of a call and the
// parameter names shown before positional arguments: each case gives a text,
// what is asked at it and the text the fix makes.
#include "platform/seqcheck/NavigationFixes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Tests the editor aids built on a checked program: fixes for a diagnostic, rewrites of a call
// between positional and named arguments, and parameter hints. A test builds a Model from a text,
// asks for fixes at a diagnostic or an offset, and uses Applied to turn a fix into new text that
// is compared and checked again. Edit offsets refer to the text the model was built from, so
// Applied works from the last edit to the first: inserting the six characters of 'MN := ' early
// would shift all later offsets by 6. This relies on the edits being in ascending order without
// overlap.
std::string Applied(std::string text, const seqcheck::Fix& fix)
{
    for (auto edit = fix.edits.rbegin(); edit != fix.edits.rend(); ++edit)
        text.replace(edit->offset, edit->length, edit->text);
    return text;
}

// Three values let a CASE cover one and leave two to be added, which shows the order in which they
// are inserted.
const std::string kColor = "TYPE Color : (Red, Green, Blue); END_TYPE\n";

TEST(Fixes, EachCheckWithOneFixIsMendedByIt)
{
    // The cases pin layout as well as content. A declaration joins a one-line VAR on its line,
    // gets a line of its own in a multi-line VAR, and brings a new VAR block where there is just
    // VAR_INPUT. END_IF takes the indentation of its IF. The declared type comes from the use: b
    // := a + 1 with an INT a gives INT, x * 2.0 gives REAL, and a condition or an operand of AND
    // gives BOOL.
    struct {
        std::string text;
        const char* code;  // the diagnostic fixed
        const char* title;
        std::string fixed;
    } cases[] = {
        {"PROGRAM p\nVAR a : INT; END_VAR\nb := a + 1;\nEND_PROGRAM\n", "C2010", "Declare 'b : INT' in VAR",
         "PROGRAM p\nVAR a : INT; b : INT; END_VAR\nb := a + 1;\nEND_PROGRAM\n"},
        {"PROGRAM p\nVAR\n    a : INT;\nEND_VAR\nIF c THEN a := 1; END_IF;\nEND_PROGRAM\n", "C2010",
         "Declare 'c : BOOL' in VAR",
         "PROGRAM p\nVAR\n    a : INT;\n    c : BOOL;\nEND_VAR\nIF c THEN a := 1; END_IF;\nEND_PROGRAM\n"},
        {"FUNCTION_BLOCK f\nVAR_INPUT x : REAL; END_VAR\ny := x * 2.0;\nEND_FUNCTION_BLOCK\n", "C2010",
         "Declare 'y : REAL' in VAR",
         "FUNCTION_BLOCK f\nVAR_INPUT x : REAL; END_VAR\nVAR\n    y : REAL;\nEND_VAR\ny := x * 2.0;\nEND_FUNCTION_BLOCK\n"},
        {"PROGRAM p\nVAR a : BOOL; END_VAR\na := a AND ready;\nEND_PROGRAM\n", "C2010", "Declare 'ready : BOOL' in VAR",
         "PROGRAM p\nVAR a : BOOL; ready : BOOL; END_VAR\na := a AND ready;\nEND_PROGRAM\n"},
        {"PROGRAM p\nVAR a : INT; END_VAR\na := 1\na := 2;\nEND_PROGRAM\n", "S1010", "Insert ';'",
         "PROGRAM p\nVAR a : INT; END_VAR\na := 1;\na := 2;\nEND_PROGRAM\n"},
        {"PROGRAM p\nVAR a : INT; END_VAR\n  IF a > 0 THEN\n    a := 2;\nEND_PROGRAM\n", "S1011", "Insert END_IF",
         "PROGRAM p\nVAR a : INT; END_VAR\n  IF a > 0 THEN\n    a := 2;\n  END_IF;\nEND_PROGRAM\n"},
        {"PROGRAM p\nVAR a : INT; END_VAR\na := 1;", "S1011", "Insert END_PROGRAM",
         "PROGRAM p\nVAR a : INT; END_VAR\na := 1;\nEND_PROGRAM\n"},
        {kColor + "PROGRAM p\nVAR c : Color; n : INT; END_VAR\nCASE c OF Red: n := 1; END_CASE;\nEND_PROGRAM\n", "W3008",
         "Add the missing CASE values",
         kColor + "PROGRAM p\nVAR c : Color; n : INT; END_VAR\nCASE c OF Red: n := 1; Green: ; Blue: ; END_CASE;\nEND_PROGRAM\n"},
        {kColor + "PROGRAM p\nVAR c : Color; n : INT; END_VAR\nCASE c OF\n  Green: n := 1;\nEND_CASE;\nEND_PROGRAM\n", "W3008",
         "Add the missing CASE values",
         kColor + "PROGRAM p\nVAR c : Color; n : INT; END_VAR\nCASE c OF\n  Green: n := 1;\n    Red: ;\n    Blue: ;\nEND_CASE;\nEND_PROGRAM\n"},
    };
    for (const auto& c : cases) {
        const seqcheck::Model model = seqcheck::BuildModel(c.text, seqcheck::Mode::CompilationUnit);
        // Takes the first finding with the wanted code; the fix is requested for that one.
        const auto d = std::find_if(model.diagnostics.begin(), model.diagnostics.end(),
                                    [&](const seqcheck::Diagnostic& x) { return x.code == c.code; });
        // A failed ASSERT ends the whole test, so the cases after it do not run.
        ASSERT_NE(d, model.diagnostics.end()) << c.text;
        const std::vector<seqcheck::Fix> fixes = seqcheck::FixesFor(model, c.text, *d);
        ASSERT_EQ(fixes.size(), 1u) << c.text;
        EXPECT_EQ(fixes[0].title, c.title);
        const std::string fixed = Applied(c.text, fixes[0]);
        EXPECT_EQ(fixed, c.fixed);
        // The mended text must be free of warnings too, so a new case has to be clean apart from
        // the fault it shows.
        EXPECT_TRUE(seqcheck::Check(fixed, seqcheck::Mode::CompilationUnit).empty()) << fixed;
    }
}

// A bare call such as mystery() uses no value, so there is nothing to derive a type from and no
// declaration can be offered.
TEST(Fixes, NoFixWhereTheUseImpliesNoType)
{
    const std::string text = "PROGRAM p\nVAR a : INT; END_VAR\nmystery();\nEND_PROGRAM\n";
    const seqcheck::Model model = seqcheck::BuildModel(text, seqcheck::Mode::CompilationUnit);
    for (const seqcheck::Diagnostic& d : model.diagnostics)
        EXPECT_TRUE(seqcheck::FixesFor(model, text, d).empty()) << d.message;
}

// One call for each situation: positional, named in declaration order, named in another order, and
// a function whose inputs repeat. Both Scale calls contain 'raw := n' and 'factor := 2.0', so the
// search texts below include the neighbouring argument to pick the right one.
const std::string kCalls =
    "FUNCTION Scale : REAL\nVAR_INPUT raw : INT; factor : REAL; END_VAR\nScale := factor;\nEND_FUNCTION\n"
    "PROGRAM p\nVAR n : INT; r : REAL; END_VAR\n"
    "n := LIMIT(0, n, 9);\n"
    "r := Scale(raw := n, factor := 2.0);\n"
    "r := Scale(factor := 2.0, raw := n);\n"
    "n := ADD(1, 2, 3);\n"
    "END_PROGRAM\n";

TEST(Fixes, ACallIsWrittenWithItsParameterNamesAndBack)
{
    struct {
        const char* at;  // inside the call's parentheses
        std::string rewritten;  // the statement after the rewrite; "" for none
    } cases[] = {
        {"0, n, 9", "n := LIMIT(MN := 0, IN := n, MX := 9);"},
        {"raw := n, factor", "r := Scale(n, 2.0);"},
        {"factor := 2.0, raw", ""},  // not in declaration order
        {"1, 2, 3", ""},             // the inputs repeat
    };
    const seqcheck::Model model = seqcheck::BuildModel(kCalls, seqcheck::Mode::CompilationUnit);
    for (const auto& c : cases) {
        // Finds the first occurrence, which lies just behind the opening parenthesis of the
        // intended call. A statement added earlier with the same arguments would be hit instead.
        const std::size_t at = kCalls.find(c.at);
        const std::vector<seqcheck::Fix> fixes = seqcheck::CallRewritesAt(model, kCalls, at);
        if (c.rewritten.empty()) {
            EXPECT_TRUE(fixes.empty()) << c.at;
            continue;
        }
        ASSERT_EQ(fixes.size(), 1u) << c.at;
        const std::string text = Applied(kCalls, fixes[0]);
        // The start of the line is found in the old text but used in the new one. That works
        // because the edits lie inside the call, behind that point, so the offset does not move.
        const std::size_t line = kCalls.rfind('\n', at) + 1;
        EXPECT_EQ(text.substr(line, text.find('\n', line) - line), c.rewritten);
        // Compares counts instead of demanding none, so the rewrite is judged by whether it
        // changes the number of findings, whatever the sample itself gives.
        EXPECT_EQ(seqcheck::Check(text, seqcheck::Mode::CompilationUnit).size(),
                  seqcheck::Check(kCalls, seqcheck::Mode::CompilationUnit).size());
    }
}

TEST(Fixes, PositionalArgumentsShowTheirParameterNames)
{
    const seqcheck::Model model = seqcheck::BuildModel(kCalls, seqcheck::Mode::CompilationUnit);
    std::vector<std::string> shown;
    // Joins the label with the character at its offset, so one string checks both: 'MN:' in front
    // of the 0 gives 'MN:0'.
    for (const seqcheck::ParameterHint& hint : seqcheck::ParameterHints(model, kCalls, 0, kCalls.size()))
        shown.push_back(hint.label + kCalls.substr(hint.offset, 1));
    // Three hints in all: the named Scale calls already show their names, and the repeating inputs
    // of ADD get none.
    EXPECT_EQ(shown, (std::vector<std::string>{"MN:0", "IN:n", "MX:9"}));
    // The range ends where LIMIT begins, before the first argument that has a hint.
    EXPECT_TRUE(seqcheck::ParameterHints(model, kCalls, 0, kCalls.find("LIMIT")).empty()) << "outside the range";
}

} // namespace
