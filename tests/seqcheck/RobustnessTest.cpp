// Hostile input: deep nesting, huge texts, binary bytes, unterminated
// comments and strings each end in diagnostics, never a crash or a hang.
#include <functional>
#include <ostream>

#include <gtest/gtest.h>

#include "platform/seqcheck/Check.h"
#include "tests/seqcheck/DiagnosticText.h"

namespace {

using seqcheck::Mode;

// Appends the piece the given number of times; zero times gives an empty text.
std::string Repeat(const std::string& piece, std::size_t times)
{
    std::string text;
    // Reserving the whole length first avoids regrowing the buffer. The largest case repeats 8
    // bytes 12,500,000 times, which is 100,000,000 bytes.
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

struct Hostile {
    const char* name;
    Mode mode;
    // A function rather than a finished string, so a huge text is built when its case runs and not
    // while the table is initialized.
    std::function<std::string()> text;
    // Empty means the text must give no diagnostic at all; the count is then not looked at.
    std::string firstCode;  // the code of the first diagnostic
    // Beside a non-empty code, 0 means that the number is left unchecked, as for the binary bytes.
    std::size_t count;      // how many diagnostics in all
};

// Names a case in test output by its name, not by its bytes.
void PrintTo(const Hostile& hostile, std::ostream* out) { *out << hostile.name; }

const Hostile kHostile[] = {
    {"100000 nested parentheses", Mode::CompilationUnit,
     [] { return "PROGRAM p\nVAR x : INT; END_VAR\nx := " + Repeat("(", 100000) + "1" + Repeat(")", 100000) + ";\nEND_PROGRAM\n"; },
     "S1013", 1},
    {"100000 nested IFs", Mode::CompilationUnit,
     [] { return "PROGRAM p\nVAR x : BOOL; END_VAR\n" + Repeat("IF x THEN\n", 100000) + Repeat("END_IF;\n", 100000) + "END_PROGRAM\n"; },
     "S1013", 1},
    {"100000 unary minus signs", Mode::CompilationUnit,
     [] { return "PROGRAM p\nVAR x : INT; END_VAR\nx := " + Repeat("- ", 100000) + "1;\nEND_PROGRAM\n"; }, "", 0},
    {"binary bytes", Mode::CompilationUnit,
     [] {
         std::string text;
         // 7919 is odd, so the products run through all 256 byte values before they repeat: 0,
         // 239, 222 and so on. 4096 rounds give each value 16 times, the NUL byte included.
         for (int i = 0; i < 4096; ++i)
             text += static_cast<char>((i * 7919) % 256);
         return text;
     },
     "S1001", 0},
    {"unterminated comment", Mode::CompilationUnit, [] { return std::string("PROGRAM p\n(* never closed\nEND_PROGRAM\n"); },
     "S1002", 1},
    {"unterminated C-style comment", Mode::SeqBlock, [] { return std::string("INITIAL_STEP S: END_STEP /* open"); },
     "S1002", 1},
    {"unterminated pragma", Mode::SeqBlock, [] { return std::string("{ pragma\nINITIAL_STEP S: END_STEP\n"); }, "S1006", 1},
    {"unterminated string at the end", Mode::CompilationUnit,
     [] { return std::string("PROGRAM p\nVAR s : STRING := 'abc"); }, "S1003", 0},
    {"a 100 MB line", Mode::SeqBlock,
     [] { return "INITIAL_STEP S: A(N); END_STEP\nACTION A: " + Repeat("x := 1; ", 12'500'000) + "END_ACTION\n"; }, "", 0},
    {"1000000 lines", Mode::SeqBlock,
     [] { return "INITIAL_STEP S: A(N); END_STEP\nACTION A:\n" + Repeat("x := x + 1;\n", 1'000'000) + "END_ACTION\n"; }, "", 0},
    {"many faults stop at the cap", Mode::SeqBlock, [] { return Repeat("@\n", 5000); }, "S1001", 1001},
    {"a CASE cut off before its selector", Mode::SeqBlock,
     [] { return std::string("INITIAL_STEP S: END_STEP\nACTION A:\n  CASE mod"); }, "W3003", 4},
};

class HostileInput : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileInput, EndsInDiagnostics)
{
    const Hostile& h = GetParam();
    const auto diagnostics = seqcheck::Check(h.text(), h.mode);
    // An empty code is the case that expects silence, so it returns before front() is reached.
    if (h.firstCode.empty()) {
        EXPECT_TRUE(diagnostics.empty()) << seqtest::Listing(diagnostics);
        return;
    }
    // ASSERT rather than EXPECT, because front() on an empty container is undefined.
    ASSERT_FALSE(diagnostics.empty());
    EXPECT_EQ(diagnostics.front().code, h.firstCode) << seqtest::Listing(diagnostics);
    if (h.count != 0) {
        EXPECT_EQ(diagnostics.size(), h.count) << seqtest::Listing(diagnostics);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HostileInput, ::testing::ValuesIn(kHostile), [](const auto& info) {
    std::string name;
    // GoogleTest takes letters, digits and underscores in a parameter's name, so other characters
    // become '_'. Two names must still differ after that. The cast matters because isalnum is
    // undefined for negative values.
    for (const char* c = info.param.name; *c != '\0'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

TEST(HostileInput, UnterminatedCommentNamesItsOpener)
{
    const auto diagnostics = seqcheck::Check("PROGRAM p\nVAR x : INT; END_VAR\n(* open\nx := 1;\n", Mode::CompilationUnit);
    // The comment opens at the start of the third line, hence 3:1. The ASSERT also guarantees the
    // one element that the next line indexes.
    ASSERT_EQ(seqtest::Positions(diagnostics), std::vector<std::string>{"3:1 S1002"});
    EXPECT_EQ(diagnostics[0].openerLine, 3);
}

}  // namespace
