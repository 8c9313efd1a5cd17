// Renaming a name: which places change, what is refused and why, and that
// the renamed text checks as cleanly as before.
#include "platform/seqcheck/NavigationRename.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kProgram =
    "FUNCTION_BLOCK Pump\n"
    "VAR_INPUT speed : INT; END_VAR\n"
    "VAR_OUTPUT running : BOOL; END_VAR\n"
    "running := speed > 0;\n"
    "END_FUNCTION_BLOCK\n"
    "FUNCTION Twice : INT\n"
    "VAR_INPUT v : INT; END_VAR\n"
    "Twice := v * 2;\n"
    "END_FUNCTION\n"
    "PROGRAM main\n"
    "VAR pump1 : Pump; level : INT; valve : BOOL; t : TON; END_VAR\n"
    "pump1(speed := level, running => valve);\n"
    "level := Twice(v := level) + Twice(level);\n"
    "IF pump1.running THEN level := 0; END_IF;\n"
    "t(IN := valve, PT := T#1s);\n"
    "END_PROGRAM\n";

// Each step appears in four places: its declaration, once after FROM, once after TO, and once
// before a dot as idle.T or run.X.
const std::string kBlock =
    "ACTION fill: END_ACTION\n"
    "INITIAL_STEP idle: fill(N); END_STEP\n"
    "STEP run: END_STEP\n"
    "TRANSITION FROM idle TO run := idle.T > T#2s; END_TRANSITION\n"
    "TRANSITION FROM run TO idle := run.X; END_TRANSITION\n";

const std::string kInitialised =
    "TYPE Point : STRUCT px : REAL; py : REAL; END_STRUCT; END_TYPE\n"
    "PROGRAM main VAR p : Point := (px := 1.0); m : Motor := (speed := 2); END_VAR END_PROGRAM\n"
    "FUNCTION_BLOCK Motor VAR_INPUT speed : INT; END_VAR\n"
    "END_FUNCTION_BLOCK\n";

// The same structure without an initialiser, so its fields can be renamed.
const std::string kStruct = "TYPE Point : STRUCT px : REAL; py : REAL; END_STRUCT; END_TYPE\n"
                            "PROGRAM main VAR p : Point; END_VAR p.px := p.py; END_PROGRAM\n";

// The plan must have been made from this very string object, because its places point into it. A
// copy with the same content would give wrong offsets.
std::string Renamed(const std::string& text, const seqcheck::RenamePlan& plan, const std::string& name)
{
    std::string out = text;
    // The places are replaced from the last to the first, which relies on the plan listing them in
    // text order. Going forwards, each change from level to height would add a byte and shift all
    // the places after it.
    for (auto place = plan.places.rbegin(); place != plan.places.rend(); ++place)
        out.replace(static_cast<std::size_t>(place->text.data() - text.data()), place->text.size(), name);
    return out;
}

// Only the messages are kept. Lines and columns are left out because a new name of another length
// moves whatever follows it on the line.
std::vector<std::string> Messages(const std::string& text, seqcheck::Mode mode)
{
    std::vector<std::string> messages;
    for (const seqcheck::Diagnostic& d : seqcheck::Check(text, mode))
        messages.push_back(d.message);
    return messages;
}

TEST(Rename, ChangesEveryPlaceOfTheNameAndTheRenamedTextChecksAsBefore)
{
    struct {
        const std::string* text;
        seqcheck::Mode mode;
        const char* at;  // the place: the first occurrence of this text
        const char* newName;
        std::size_t places;
    } cases[] = {
        {&kProgram, seqcheck::Mode::CompilationUnit, "level :=", "height", 6},
        {&kProgram, seqcheck::Mode::CompilationUnit, "speed > 0", "rpm", 3},         // and the formal argument
        {&kProgram, seqcheck::Mode::CompilationUnit, "running THEN", "active", 4},       // a member and an output
        {&kProgram, seqcheck::Mode::CompilationUnit, "v := level", "x", 3},          // from the formal argument
        {&kProgram, seqcheck::Mode::CompilationUnit, "Pump\nVAR_INPUT", "Motor", 2},  // a function block type
        {&kProgram, seqcheck::Mode::CompilationUnit, "Twice(level)", "Double", 4},   // a function and its result
        {&kProgram, seqcheck::Mode::CompilationUnit, "level :=", "LEVEL", 6},        // only the letter case
        {&kStruct, seqcheck::Mode::CompilationUnit, "px :", "qx", 2},                // a field
        {&kBlock, seqcheck::Mode::SeqBlock, "idle TO", "waiting", 4},                // a step, step.T
        {&kBlock, seqcheck::Mode::SeqBlock, "run.X", "running", 4},                  // step.X
        {&kBlock, seqcheck::Mode::SeqBlock, "fill(N)", "filling", 2},                // an action
    };
    for (const auto& c : cases) {
        // This is a reference and not a copy, so the model, the plan and Renamed all work on the
        // same bytes.
        const std::string& text = *c.text;
        const seqcheck::Model model = seqcheck::BuildModel(text, c.mode);
        const seqcheck::RenamePlan plan = seqcheck::PlanRename(model, text, text.find(c.at), c.newName);
        EXPECT_EQ(plan.refusal, "") << c.at;
        // The count and the messages complete each other: a use left with its old name would
        // normally show up as an undeclared name, while a place changed needlessly might only show
        // in the count.
        EXPECT_EQ(plan.places.size(), c.places) << c.at;
        EXPECT_EQ(Messages(Renamed(text, plan, c.newName), c.mode), Messages(text, c.mode)) << c.at;
    }
}

TEST(Rename, IsRefusedWithTheReasonWhenTheNewNameCannotStandThere)
{
    // The cases cover a clash in the same scope, an outer name that would become hidden, a nearer
    // name that would capture a use, reserved and malformed names, places without a declared name,
    // and initialisers. Clashes ignore letter case and the message quotes the existing spelling:
    // Running is refused because of running, PY because of py.
    struct {
        const std::string* text;
        seqcheck::Mode mode;
        const char* at;
        const char* newName;
        const char* refusal;
    } cases[] = {
        {&kProgram, seqcheck::Mode::CompilationUnit, "level :=", "valve", "\"valve\" is already declared here (line 11)"},
        {&kProgram, seqcheck::Mode::CompilationUnit, "speed > 0", "Running", "\"running\" is already declared here (line 3)"},
        {&kProgram, seqcheck::Mode::CompilationUnit, "level :=", "Twice", "\"Twice\" is declared around it and would be hidden (line 6)"},
        {&kProgram, seqcheck::Mode::CompilationUnit, "Twice(level)", "level",
         "\"level\" is declared nearer to line 13 and would take it over (line 11)"},
        {&kProgram, seqcheck::Mode::CompilationUnit, "level :=", "end_if", "\"end_if\" is a keyword"},
        {&kProgram, seqcheck::Mode::CompilationUnit, "level :=", "Int", "\"Int\" is an elementary type"},
        {&kProgram, seqcheck::Mode::CompilationUnit, "level :=", "TON", "\"TON\" is a standard function block"},
        {&kProgram, seqcheck::Mode::CompilationUnit, "level :=", "LIMIT", "\"LIMIT\" is a standard function"},
        {&kProgram, seqcheck::Mode::CompilationUnit, "level :=", "2nd", "\"2nd\" is not an identifier"},
        {&kProgram, seqcheck::Mode::CompilationUnit, "level :=", "a__b", "\"a__b\" is not an identifier"},
        {&kProgram, seqcheck::Mode::CompilationUnit, "level :=", "a_", "\"a_\" is not an identifier"},
        {&kProgram, seqcheck::Mode::CompilationUnit, "level :=", "a b", "\"a b\" is not an identifier"},
        {&kProgram, seqcheck::Mode::CompilationUnit, "THEN", "x", "no name declared in this text stands here"},
        {&kProgram, seqcheck::Mode::CompilationUnit, "IN :=", "x", "no name declared in this text stands here"},
        {&kProgram, seqcheck::Mode::CompilationUnit, "TON", "x", "no name declared in this text stands here"},
        {&kInitialised, seqcheck::Mode::CompilationUnit, "px : REAL", "x",
         "\"px\" also stands in an initialiser (line 2), which a rename does not follow"},
        {&kInitialised, seqcheck::Mode::CompilationUnit, "speed : INT", "rpm",
         "\"speed\" also stands in an initialiser (line 2), which a rename does not follow"},
        {&kStruct, seqcheck::Mode::CompilationUnit, "px := p", "PY", "\"py\" is already a field of this structure (line 1)"},
        {&kBlock, seqcheck::Mode::SeqBlock, "run:", "idle", "\"idle\" is already declared here (line 2)"},
        {&kBlock, seqcheck::Mode::SeqBlock, "run:", "fill", "\"fill\" is already declared here (line 1)"},
    };
    for (const auto& c : cases) {
        const std::string& text = *c.text;
        const seqcheck::Model model = seqcheck::BuildModel(text, c.mode);
        const seqcheck::RenamePlan plan = seqcheck::PlanRename(model, text, text.find(c.at), c.newName);
        // The whole message is compared, including the line it points to, so a change of wording
        // in the planner has to be followed here.
        EXPECT_EQ(plan.refusal, c.refusal) << c.at << " -> " << c.newName;
        // A refused plan holds no places, so applying one by mistake changes nothing.
        EXPECT_TRUE(plan.places.empty()) << c.at;
    }
}

TEST(Rename, AnEmptyNewNameAsksOnlyWhetherTheNameCanBeRenamed)
{
    const seqcheck::Model model = seqcheck::BuildModel(kProgram, seqcheck::Mode::CompilationUnit);
    const seqcheck::RenamePlan plan = seqcheck::PlanRename(model, kProgram, kProgram.find("valve)"), "");
    EXPECT_EQ(plan.refusal, "");
    // This must stop the test on failure, because the next check reads the first place.
    ASSERT_FALSE(plan.places.empty());
    EXPECT_EQ(plan.places[0].line, 11) << "the declaration first";
}

} // namespace
