// Run-time faults end the run with their line, cycle and values; REAL
// arithmetic follows IEEE 754 and is no fault.
#include "tests/seqsim/RunText.h"

namespace {

using seqsim_test::Lines;
using seqsim_test::Trace;

TEST(Faults, EachFaultEndsTheRunWithItsLineAndValues)
{
    struct Case {
        const char* declarations;
        const char* statement;
        const char* outcome;  // the trace line that holds " fault " or the value watched
    };
    // Except for the first, the cases fault in cycle 0. That one reaches 32767 in cycle 0 and
    // overflows in cycle 1. In the array case k goes from 9 to 10, the last valid index, and then
    // to 11. "--128" is the minus operator followed by the value -128.
    const Case cases[] = {
        {"i : INT := 32766;", "i := i + 1;", "100ms 1 fault line 3: integer overflow: 32767 + 1 does not fit INT\n"},
        {"i : SINT := -128;", "i := -i;", "0ms 0 fault line 3: integer overflow: --128 does not fit SINT\n"},
        {"u : UINT := 1;", "u := u - 2;", "0ms 0 fault line 3: integer overflow: 1 - 2 does not fit UINT\n"},
        {"d : DINT := 2147483647;", "d := d * 2;",
         "0ms 0 fault line 3: integer overflow: 2147483647 * 2 does not fit DINT\n"},
        {"u : UDINT := 4294967295;", "u := u * u;",
         "0ms 0 fault line 3: integer overflow: 4294967295 * 4294967295 does not fit UDINT\n"},
        {"l : LINT := 9223372036854775807;", "l := l + 1;",
         "0ms 0 fault line 3: integer overflow: 9223372036854775807 + 1 does not fit LINT\n"},
        {"z, d : DINT;", "d := 10 / z;", "0ms 0 fault line 3: division by zero: 10 / 0\n"},
        {"z, d : INT;", "d := 7 MOD z;", "0ms 0 fault line 3: division by zero: 7 MOD 0\n"},
        {"a : ARRAY[1..10] OF INT; k : INT := 9;", "k := k + 1; a[k] := 1; k := k + 1; a[k] := 2;",
         "0ms 0 fault line 3: index 11 outside the array's bounds 1..10\n"},
        {"d : DINT := 1000; s : SINT;", "s := DINT_TO_SINT(d);",
         "0ms 0 fault line 3: conversion of 1000 to SINT: the value does not fit\n"},
        {"r : REAL := 1.0E30; i : INT;", "i := REAL_TO_INT(r);",
         "0ms 0 fault line 3: conversion of 1e+30 to INT: the value does not fit\n"},
        {"b : BOOL := TRUE;", "WHILE b DO END_WHILE;",
         "0ms 0 fault line 3: a loop ran more than 1000000 rounds in one cycle\n"},
    };
    for (const Case& c : cases) {
        const std::string code = std::string("VAR ") + c.declarations + " END_VAR\n"
                                 "INITIAL_STEP Main: Body(N); END_STEP\n"
                                 "ACTION Body: " + c.statement + " END_ACTION\n";
        // Three cycles let the first case reach its fault in cycle 1 and leave one more, in which
        // a run that went on would show a second fault.
        const std::string trace = Trace(code, 3);
        EXPECT_EQ(Lines(trace, " fault "), c.outcome) << c.statement << "\n" << trace;
    }
}

TEST(Faults, RealArithmeticIsIeee)
{
    // z has no initial value and starts at 0, so r divides by zero. The same sum goes to a REAL
    // and to an LREAL: rounded to 32 bits it prints as 0.3, in 64 bits the rounding error shows.
    const char* code =
        "VAR_EXTERNAL r, q : REAL; x : LREAL; END_VAR VAR z : REAL; END_VAR\n"
        "INITIAL_STEP Main: Body(N); END_STEP\n"
        "ACTION Body: r := 1.0 / z; q := 0.1 + 0.2; x := 0.1 + 0.2; END_ACTION\n";
    const std::string trace = Trace(code, 1);
    EXPECT_EQ(Lines(trace, " = "), "0ms 0 r = +Inf\n0ms 0 q = 0.3\n0ms 0 x = 0.30000000000000004\n");
}

}  // namespace

namespace {

TEST(Faults, TheClockStopsBeforeItWouldOverflow)
{
    const seqsim::Lowered lowered = seqsim::Lower("INITIAL_STEP Main: END_STEP\n");
    // Must hold before the program is dereferenced below.
    ASSERT_TRUE(lowered.program);
    seqsim::Simulator sim(*lowered.program, 8'640'000'000'000'000);  // 100 days a cycle
    // 5000 cycles would take 4.32e19 ns, beyond the 9.22e18 that an int64 holds, so the run has to
    // end early and Run answers false.
    EXPECT_FALSE(sim.Run(5000));
    EXPECT_EQ(sim.CycleCount(), 1067);  // cycles 0 to 1066: the next would start past INT64_MAX ns
    EXPECT_TRUE(sim.Ended());
}

}  // namespace
