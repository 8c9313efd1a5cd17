// Valid programs, SEQ blocks and whole compilation units: no diagnostic.
#include <gtest/gtest.h>

#include "platform/seqcheck/Check.h"
#include "tests/seqcheck/DiagnosticText.h"

namespace {

using seqcheck::Mode;

// One text the checker must accept in silence. The mode has to fit the text: SeqBlock for bare
// steps, transitions and actions with optional declarations, CompilationUnit for programs,
// function blocks, types and configurations.
struct Valid {
    // Also becomes the test's name once other characters than letters and digits are replaced, so
    // it must stay distinct from the other names after that.
    const char* name;
    Mode mode;
    const char* text;
};

// Many texts hold constructs that are easy to report wrongly. N and L are qualifiers in an
// association but variables in an action body, S2.X is read before S2 is written, and tags may be
// undeclared when a SEQ block has no declarations. The initializer [3(0), 1, 2, 3] gives 3 + 3 = 6
// values, which fill the 3 times 2 elements of ARRAY[1..3, 0..1]. When a text is edited, keep such
// details, since a simpler spelling would still pass but check less.
const Valid kValid[] = {
    {"simultaneous branches with a retry loop inside", Mode::SeqBlock,
     "VAR x, y, z : BOOL; END_VAR\nINITIAL_STEP S0: END_STEP\nSTEP A: END_STEP\nSTEP B: END_STEP\nSTEP A2: END_STEP\n"
     "TRANSITION FROM S0 TO (A, B) := x; END_TRANSITION\nTRANSITION FROM A TO A := y; END_TRANSITION\n"
     "TRANSITION FROM A TO A2 := z; END_TRANSITION\nTRANSITION FROM (A2, B) TO S0 := x; END_TRANSITION\n"},
    {"call forms of the standard, outputs to addresses, methods", Mode::CompilationUnit, R"(
FUNCTION_BLOCK Base
METHOD M : INT
M := 1;
END_METHOD
END_FUNCTION_BLOCK
FUNCTION_BLOCK Derived EXTENDS Base
METHOD N
THIS^.M();
SUPER^();
END_METHOD
END_FUNCTION_BLOCK
PROGRAM P
VAR a, b, c : BOOL; i : INT; w : WORD; t : TON; arr : ARRAY[0..1] OF TON; d : Derived; END_VAR
a := OR(a, b, c);
a := AND(IN1 := a, IN2 := b);
w := XOR(w, 16#FF);
i := MOD(i, 2);
t(IN := a, PT := T#1s, Q => %QX4.0);
d.M();
i := d.M();
arr[0]();
arr[1](IN := b);
END_PROGRAM
)"},
    {"SEQ block tags beside its own declarations", Mode::SeqBlock,
     "VAR n : INT; END_VAR\nINITIAL_STEP S0: Run(N); END_STEP\nACTION Run: n := n + 1; PLANT.START := TIC201.MODE = 2; END_ACTION\n"},
    {"every statement", Mode::CompilationUnit, R"(
FUNCTION_BLOCK Stepper
VAR_INPUT start : BOOL R_EDGE; limit : INT := 10; END_VAR
VAR_OUTPUT done, waiting : BOOL; END_VAR
VAR_IN_OUT counter : DINT; END_VAR
VAR i, j : INT; t : TON; arr : ARRAY[1..3, 0..1] OF INT := [3(0), 1, 2, 3]; state : (Idle, Run, Stop) := Idle; END_VAR
VAR_TEMP tmp : REAL; END_VAR
IF start AND NOT done THEN state := Run; ELSIF counter > 100 THEN state := Stop; ELSE ; END_IF;
CASE state OF
  Idle: i := 0;
  Run, Stop: i := 1;
ELSE
  i := 2;
END_CASE;
CASE i OF 10..20, 30: i := -1; END_CASE;
FOR i := 1 TO limit BY 2 DO
  IF i = 5 THEN CONTINUE; END_IF;
  WHILE j < i DO j := j + 1; IF j > 50 THEN EXIT; END_IF; END_WHILE;
END_FOR;
REPEAT j := j - 1; UNTIL j <= 0 END_REPEAT;
t(IN := start, PT := T#1s500ms);
done := t.Q;
t(IN := FALSE, Q => done, NOT Q => waiting);
tmp := INT_TO_REAL(i) ** 2.0 / 1.5E-3 + REAL#-1.0;
arr[1, 0] := arr[2, 1] MOD 3;
counter.3 := TRUE;
done := counter.%X2 XOR (i <> j) OR i >= j & j < 4;
RETURN;
END_FUNCTION_BLOCK
)"},
    {"literals and comments", Mode::CompilationUnit, R"(
(* a comment (* nested *) still a comment *)
/* a C-style comment /* nested */ too */
// a line comment
{ pragma text }
PROGRAM Literals
VAR
  a : INT := 16#7FFF; b : WORD := 2#1010_1010; c : BYTE := 8#17; d : DINT := 1_000_000;
  r : LREAL := 3.141_59E+0; e : TIME := TIME#-2d3h4m5s6ms; f : LTIME := LTIME#1us2ns;
  g : DATE := D#2024-01-20; h : LDATE := LDATE#2024-01-20; k : TOD := TOD#14:30:20.5;
  l : LTOD := LTIME_OF_DAY#01:02:03; m : DT := DT#2024-01-20-15:30:22; n : LDT := LDATE_AND_TIME#2024-01-20-15:30:22.25;
  s : STRING[20] := 'it$'s $$ $L$N$P$R$T$0A'; w : WSTRING := "double $" quote $00E9";
  x AT %IX0.0 : BOOL; y AT %QW4 : WORD; z AT %MD12 : DWORD; q AT %I* : BOOL; bits : BOOL := BOOL#1;
  p : REF_TO INT := NULL; cnt : INT;
END_VAR
p := REF(cnt);
p^ := a + INT#5;
x := %IX1.2;
END_PROGRAM
)"},
    {"types and object orientation", Mode::CompilationUnit, R"(
TYPE
  Color : (Red, Green := 5, Blue) := Red;
  Level : INT (0..100) := 50;
  Pair : STRUCT left : INT; right : ARRAY[0..1] OF Color; END_STRUCT;
  Name : STRING[32];
  Ref : REF_TO Pair;
  Alias : Level;
  Code : INT (Ok := 0, Failed := 1);
END_TYPE
INTERFACE IRun
  METHOD Run : BOOL VAR_INPUT speed : INT; END_VAR END_METHOD
END_INTERFACE
FUNCTION_BLOCK Base
VAR hue : Color := Color#Green; END_VAR
END_FUNCTION_BLOCK
FUNCTION_BLOCK FINAL Motor EXTENDS Base IMPLEMENTS IRun
VAR speedNow : INT; p : Pair := (left := 1, right := [Red, Blue]); END_VAR
METHOD PUBLIC Run : BOOL
VAR_INPUT speed : INT; END_VAR
speedNow := speed;
hue := Blue;
THIS^.speedNow := speed;
Run := TRUE;
END_METHOD
END_FUNCTION_BLOCK
FUNCTION Twice : INT
VAR_INPUT v : INT; END_VAR
Twice := v * 2;
END_FUNCTION
)"},
    {"what reaches a function block's variables", Mode::CompilationUnit, R"(
FUNCTION_BLOCK Valve
VAR_INPUT open : BOOL; END_VAR
VAR_OUTPUT isOpen : BOOL; END_VAR
VAR_IN_OUT wear : DINT; END_VAR
VAR PUBLIC cycles : DINT; END_VAR
VAR INTERNAL RETAIN hours : DINT; END_VAR
VAR moves : DINT; other : REF_TO Valve; END_VAR
METHOD Reset
moves := 0;
other^.moves := moves;
END_METHOD
isOpen := open; moves := moves + 1; wear := wear + moves;
END_FUNCTION_BLOCK
FUNCTION_BLOCK Gate EXTENDS Valve
moves := cycles;
END_FUNCTION_BLOCK
FUNCTION Scale : INT
VAR_INPUT raw, span : INT; END_VAR
VAR_IN_OUT clamp : INT; END_VAR
Scale := raw * span + clamp;
END_FUNCTION
PROGRAM Main
VAR v : Valve; n : DINT; k : INT; a : ARRAY[0..1] OF INT; END_VAR
v.open := TRUE;
v(wear := n);
n := v.cycles + v.hours + v.wear;
k := Scale(1, 2, a[0]) + Scale(raw := 1, clamp := k) + Scale(span := 2, raw := 3, clamp := a[1]);
END_PROGRAM
)"},
    {"configuration", Mode::CompilationUnit, R"(
VAR_GLOBAL Alarm : BOOL; END_VAR
PROGRAM Main
VAR_EXTERNAL Alarm : BOOL; END_VAR
VAR pump : BOOL; END_VAR
pump := NOT Alarm;
END_PROGRAM
CONFIGURATION Plant
  VAR_GLOBAL CONSTANT Limit : INT := 3; END_VAR
  RESOURCE Cpu ON PLC
    VAR_GLOBAL RETAIN Hours : UDINT; END_VAR
    TASK Fast (INTERVAL := T#10ms, PRIORITY := 1);
    TASK Slow (SINGLE := Alarm, PRIORITY := 5);
    PROGRAM RETAIN MainInstance WITH Fast : Main (pump => Alarm);
  END_RESOURCE
  VAR_ACCESS Remote : Cpu.MainInstance.pump : BOOL READ_ONLY; END_VAR
  VAR_CONFIG Cpu.MainInstance.pump AT %QX0.1 : BOOL; END_VAR
END_CONFIGURATION
)"},
    {"SFC inside a function block", Mode::CompilationUnit, R"(
FUNCTION_BLOCK Filler
VAR_INPUT full : BOOL; END_VAR
VAR valve, lamp : BOOL; END_VAR
INITIAL_STEP Wait: END_STEP
TRANSITION FROM Wait TO Fill := NOT full; END_TRANSITION
STEP Fill: Open(N); lamp(N); Beep(L, T#2s); END_STEP
TRANSITION FROM Fill TO Wait := full AND Fill.T > T#1s; END_TRANSITION
ACTION Open: valve := TRUE; END_ACTION
ACTION Beep: lamp := NOT lamp; END_ACTION
END_FUNCTION_BLOCK
)"},
    {"SEQ block with declarations", Mode::SeqBlock, R"(
VAR level : REAL; pumpOn, alarm, stopped : BOOL; delay : TIME := T#5s; END_VAR
INITIAL_STEP Idle:
  Stop(N);
END_STEP
TRANSITION Start (PRIORITY := 1) FROM Idle TO (Pump, Watch) := level < 10.0; END_TRANSITION
STEP Pump: Run(N); pumpOn(S); Hold(SD, delay, alarm); END_STEP
STEP Watch: Hold(DS, T#1m); Hold(SL, T#1h); Hold(D, T#3s); Stop(P); Stop(P0); Stop(P1); Stop(R); pumpOn(R); Hold(R); END_STEP
TRANSITION FROM (Pump, Watch) TO Idle := level > 90.0 OR Watch.X AND Pump.T > delay; END_TRANSITION
ACTION Run: level := level + 0.5; END_ACTION
ACTION Stop: stopped := TRUE; END_ACTION
ACTION Hold: alarm := TRUE; END_ACTION
)"},
    {"SEQ block without declarations uses outside names", Mode::SeqBlock, R"(
INITIAL_STEP S1: A(); END_STEP
TRANSITION FROM S1 TO S2 := TagIn AND S2.X = FALSE; END_TRANSITION
STEP S2: A(N); END_STEP
TRANSITION FROM S2 TO S1 := NOT TagIn; END_TRANSITION
ACTION A: TagOut := TagIn; N := N + 1; L := 3; END_ACTION
)"},
};

// Adds nothing to the GoogleTest base: the table's entry is the whole input, and no state passes
// from one text to the next through the fixture.
class ValidProgram : public ::testing::TestWithParam<Valid> {};

// Runs once for each table entry, so a false report in one text fails under that text's own name
// and leaves the others to run.
TEST_P(ValidProgram, GivesNoDiagnostic)
{
    // Text and mode must come from the same entry, since the mode tells the checker what kind of
    // text to expect.
    const auto diagnostics = seqcheck::Check(GetParam().text, GetParam().mode);
    // Requires an empty result, not merely one without errors: a warning, such as the W3003 that
    // the robustness tests expect for a cut-off CASE, would fail a valid text too. The listing
    // shows what was reported, since the bare condition would say no more than that the result was
    // not empty.
    EXPECT_TRUE(diagnostics.empty()) << seqtest::Listing(diagnostics);
}

// ValuesIn copies the table's entries into the parameter generator, and the lambda gives each its
// readable name in place of a number. A new entry in the table thus becomes a test without further
// code.
INSTANTIATE_TEST_SUITE_P(Table, ValidProgram, ::testing::ValuesIn(kValid), [](const auto& info) {
    std::string name;
    // Keeps letters and digits and turns the rest into '_', as GoogleTest refuses spaces and
    // punctuation in these names: "SFC inside a function block" becomes
    // SFC_inside_a_function_block. Two names that differ just in punctuation would collide. The
    // cast to unsigned char is needed because isalnum is undefined for negative values.
    for (const char* c = info.param.name; *c != '\0'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

}  // namespace
