// The cached diagnostics of a text kept through edits: each equals a check
// of the whole new text, and an edit inside one POU's statements re-checks
// that POU only.
#include "platform/seqcheck/ModelCache.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

const std::string kProgram =
    "TYPE Mode : (Off, Slow, Fast); END_TYPE\n"
    "FUNCTION_BLOCK Pump\n"
    "VAR_INPUT speed : INT; END_VAR\n"
    "VAR_OUTPUT running : BOOL; END_VAR\n"
    "VAR_TEMP spare : INT; END_VAR\n"
    "running := speed > 0;\n"
    "END_FUNCTION_BLOCK\n"
    "\n"
    "FUNCTION Twice : INT\n"
    "VAR_INPUT v : INT; END_VAR\n"
    "VAR unused : INT; tmp : INT; END_VAR\n"
    "tmp := v;\n"
    "Twice := tmp * 2;\n"
    "END_FUNCTION\n"
    "(* between the POUs *)\n"
    "PROGRAM main\n"
    "VAR pump1 : Pump; level : INT; m : Mode; r : REAL; END_VAR\n"
    "pump1(speed := level);\n"
    "level := Twice(level);\n"
    "CASE m OF Off: level := 0; END_CASE;\n"
    "IF r = 1.0 THEN level := 1; END_IF;\n"
    "END_PROGRAM\n";

std::string Text(const std::vector<seqcheck::Diagnostic>& diagnostics)
{
    std::string out;
    for (const seqcheck::Diagnostic& d : diagnostics) {
        out += d.code + " " + std::to_string(d.line) + ":" + std::to_string(d.column) + " " + d.message + " " +
               std::to_string(d.openerLine);
        for (const seqcheck::Note& n : d.notes)
            out += " [" + std::to_string(n.line) + ":" + std::to_string(n.column) + " " + n.message + "]";
        out += "\n";
    }
    return out;
}

std::string Edited(std::string text, const char* at, std::size_t removed, const char* inserted)
{
    const std::size_t offset = text.find(at);
    return text.replace(offset, removed, inserted);
}

TEST(ModelCache, AnEditInsideOnePousStatementsIsCheckedForThatPouAndEqualsAWholeCheck)
{
    struct {
        const char* at;        // the edit's place: the first occurrence of this text
        std::size_t removed;   // bytes taken away there
        const char* inserted;  // and written instead
        bool partial;          // checked for one POU only
    } cases[] = {
        {"tmp := v;", 0, "tmp := ;", true},                          // a fault in a function
        {"running := speed", 0, "x := 1;\n", true},                    // an undeclared name, a line more
        {"Twice := tmp", 0, "\n\n", true},                             // lines added before later faults
        {"level := Twice", 0, "(* ", false},                           // a comment that runs on past END_PROGRAM
        {"level := Twice", 0, "pump1(speed := TRUE); ", true},         // a call's argument of the wrong type
        {"CASE m OF", 0, "IF level > 0 THEN\n", true},                 // an IF left open
        {"tmp := v;", 9, "", true},                                    // the only use of a local taken away
        {"VAR unused", 0, "VAR extra : INT; END_VAR\n", false},        // a declaration
        {"END_FUNCTION\n", 0, "END_FUNCTION_BLOCK\n", false},         // the END keywords
        {"running := speed > 0;\n", 0, "END_FUNCTION_BLOCK\n", false},  // a POU closed early
        {"(* between", 0, "x", false},                                 // outside the POUs
        {"speed : INT", 5, "rate", false},                             // a parameter renamed
    };
    for (const auto& c : cases) {
        seqcheck::ModelCache cache;
        cache.Diagnostics(kProgram, seqcheck::Mode::CompilationUnit);
        const std::string edited = Edited(kProgram, c.at, c.removed, c.inserted);
        const std::string got = Text(cache.Diagnostics(edited, seqcheck::Mode::CompilationUnit));
        EXPECT_EQ(got, Text(seqcheck::Check(edited, seqcheck::Mode::CompilationUnit))) << c.at << " + " << c.inserted;
        EXPECT_EQ(cache.LastCheckWasPartial(), c.partial) << c.at << " + " << c.inserted;
        const std::string again = Text(cache.Diagnostics(kProgram, seqcheck::Mode::CompilationUnit));
        EXPECT_EQ(again, Text(seqcheck::Check(kProgram, seqcheck::Mode::CompilationUnit))) << "and back";
    }
}

// Edits one after another at random places, of the pieces that open and
// close things: every answer equals a whole check.
TEST(ModelCache, EveryAnswerAfterASeriesOfEditsEqualsAWholeCheck)
{
    const char* pieces[] = {";", "(*", "*)", "END_IF;", "IF level > 0 THEN ", "x := 1;", "\n", "'", "tmp",
                            "END_PROGRAM", "VAR q : INT; END_VAR", "level := ", "Twice(", ")", "//", "{"};
    std::mt19937 random(23);
    seqcheck::ModelCache cache;
    std::string text = kProgram;
    int partial = 0;
    for (int step = 0; step < 300; ++step) {
        if (step % 60 == 0)
            text = kProgram;
        const std::size_t at = random() % (text.size() + 1);
        if (random() % 3 == 0)
            text.erase(at, random() % 6);
        else
            text.insert(at, pieces[random() % std::size(pieces)]);
        ASSERT_EQ(Text(cache.Diagnostics(text, seqcheck::Mode::CompilationUnit)),
                  Text(seqcheck::Check(text, seqcheck::Mode::CompilationUnit)))
            << "step " << step << ":\n" << text;
        partial += cache.LastCheckWasPartial() ? 1 : 0;
    }
    EXPECT_GT(partial, 0);
}

TEST(ModelCache, TheModelIsBuiltOncePerText)
{
    seqcheck::ModelCache cache;
    const seqcheck::Model& model = cache.ModelOf(kProgram, seqcheck::Mode::CompilationUnit);
    EXPECT_EQ(&cache.ModelOf(kProgram, seqcheck::Mode::CompilationUnit), &model);
    EXPECT_EQ(cache.Text(), kProgram);
    EXPECT_EQ(Text(cache.Diagnostics(kProgram, seqcheck::Mode::CompilationUnit)), Text(model.diagnostics));
    const std::string edited = Edited(kProgram, "tmp := v;", 0, "tmp := ;");
    cache.Diagnostics(edited, seqcheck::Mode::CompilationUnit);
    EXPECT_EQ(cache.ModelOf(edited, seqcheck::Mode::CompilationUnit).diagnostics.size(),
              seqcheck::Check(edited, seqcheck::Mode::CompilationUnit).size());
    EXPECT_EQ(cache.Text(), edited);
}

} // namespace
