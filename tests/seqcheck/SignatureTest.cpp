// The signature shown inside a call's parentheses, asked at a place marked
// '|' in a text: the callee's parameters and the current one.
#include "platform/seqcheck/NavigationSignature.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Leaves PROGRAM main open on purpose: a case's code follows as its statements, and the tests
// append END_PROGRAM. The length of this text is therefore the offset at which a case's code
// begins.
const std::string kDeclarations =
    "FUNCTION_BLOCK Pump\n"
    "VAR_INPUT speed : INT; enable : BOOL; END_VAR\n"
    "VAR_OUTPUT running : BOOL; END_VAR\n"
    "END_FUNCTION_BLOCK\n"
    "FUNCTION Scale : REAL\n"
    "VAR_INPUT raw : INT; factor : REAL; END_VAR\n"
    "Scale := factor;\n"
    "END_FUNCTION\n"
    "PROGRAM main\n"
    "VAR pump1 : Pump; t : TON; r : REAL; n : INT; b : BOOL; END_VAR\n";

TEST(Signature, ShowsTheCalleesParametersWithTheCurrentOne)
{
    struct {
        const char* code;  // a statement of main, '|' the place
        const char* label;
        // Counts from 0 through the inputs and on into the outputs: for TON, IN is 0, PT is 1 and
        // Q is 2. -1 means that no parameter is current.
        int active;
    } cases[] = {
        {"t(|", "TON(IN : BOOL, PT : TIME) => Q : BOOL, ET : TIME", 0},
        {"t(IN := b, |);", "TON(IN : BOOL, PT : TIME) => Q : BOOL, ET : TIME", 1},
        {"t(PT := T#1s, IN := |);", "TON(IN : BOOL, PT : TIME) => Q : BOOL, ET : TIME", 0},  // the named one
        {"t(IN := b, Q => |", "TON(IN : BOOL, PT : TIME) => Q : BOOL, ET : TIME", 2},
        {"pump1(speed := 3, |", "Pump(speed : INT, enable : BOOL) => running : BOOL", 1},
        {"r := Scale(n, (* , *) 'a,b' |", "Scale(raw : INT, factor : REAL) : REAL", 1},  // comment, string
        {"r := Scale(n, (n + 1) * |", "Scale(raw : INT, factor : REAL) : REAL", 1},  // through an expression's ( )
        {"r := Scale(ABS(|", "ABS(IN : ANY) : ANY", 0},  // the innermost call
        {"r := Scale(ABS(n), |", "Scale(raw : INT, factor : REAL) : REAL", 1},
        {"n := ADD(1, 2, 3, |", "ADD(IN1 : ANY, IN2 : ANY, ...) : ANY", 1},  // the last input repeats
        {"n := Scale(1,\n  2, |", "Scale(raw : INT, factor : REAL) : REAL", -1},  // past the last one
    };
    for (const auto& c : cases) {
        std::string code = c.code;
        // Taken before the bar is erased. The text in front of it does not move, so the index
        // still names the marked place: in "t(IN := b, |);" it is 11, where the ')' stands
        // afterwards.
        const std::size_t bar = code.find('|');
        code.erase(bar, 1);
        const std::string text = kDeclarations + code + "\nEND_PROGRAM\n";
        const seqcheck::Model model = seqcheck::BuildModel(text, seqcheck::Mode::CompilationUnit);
        // The model and the query get the same text, so that the offset fits both.
        const std::optional<seqcheck::Signature> signature =
            seqcheck::SignatureAt(model, text, kDeclarations.size() + bar);
        // Stops the test here, because the next lines dereference the optional.
        ASSERT_TRUE(signature.has_value()) << c.code;
        EXPECT_EQ(signature->label, c.label) << c.code;
        EXPECT_EQ(signature->active, c.active) << c.code;
    }
}

TEST(Signature, NoneOutsideACallsParentheses)
{
    // Covers places after a finished call, in parentheses that merely group, also right after IF
    // or AND, and in a comment that looks like a call. Each text needs its '|', as erase would
    // throw on the npos of a failed find.
    for (const char* code : {"n := 1;|", "t(IN := b);|", "IF (b|", "b := b AND (b|", "n := (n + |", "(* t(| *)"}) {
        std::string statement = code;
        const std::size_t bar = statement.find('|');
        statement.erase(bar, 1);
        const std::string text = kDeclarations + statement + "\nEND_PROGRAM\n";
        const seqcheck::Model model = seqcheck::BuildModel(text, seqcheck::Mode::CompilationUnit);
        EXPECT_FALSE(seqcheck::SignatureAt(model, text, kDeclarations.size() + bar).has_value()) << code;
    }
}

} // namespace
