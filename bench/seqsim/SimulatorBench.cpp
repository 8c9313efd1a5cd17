// The simulator's speed: cycles per second of a generated 1,000-line SEQ
// block with 50 steps and 20 timers (goal: 1,000,000 cycles/s or more on one
// core: an hour of plant time at a 10 ms cycle in under 0.4 s), and the time
// from the text to the first cycle of a 50,000-line block (goal: under
// 100 ms).
//
// The block: five lanes of nine steps run side by side (five steps active
// in every cycle), each step's action doing a few lines of arithmetic and
// its transition waiting on the step's time, a timer or a counter; a clock
// network of four steps calls the twenty timers in every cycle.
#include <string>

#include <benchmark/benchmark.h>

#include "platform/seqsim/Lower.h"
#include "platform/seqsim/Simulator.h"

namespace {

constexpr int kTimers = 20;

std::string Block(int lanes, int stepsPerLane)
{
    std::string t = "VAR\n";
    for (int i = 0; i < kTimers; ++i)
        t += "  t" + std::to_string(i) + " : TON;\n";
    for (int k = 0; k < lanes; ++k)
        t += "  n" + std::to_string(k) + ", m" + std::to_string(k) + " : DINT;\n  r" + std::to_string(k) +
             " : REAL;\n  b" + std::to_string(k) + " : BOOL;\n";
    t += "  ticks : DINT;\nEND_VAR\n";
    // The clock network: four steps, each calling every timer.
    for (int c = 0; c < 4; ++c) {
        t += std::string(c == 0 ? "INITIAL_STEP" : "STEP") + " C" + std::to_string(c) + ":\n  Tick(N);\nEND_STEP\n";
        t += "TRANSITION FROM C" + std::to_string(c) + " TO C" + std::to_string((c + 1) % 4) +
             "\n  := t" + std::to_string(c) + ".Q;\nEND_TRANSITION\n";
    }
    t += "ACTION Tick:\n  ticks := ticks + 1;\n";
    for (int i = 0; i < kTimers; ++i)
        t += "  t" + std::to_string(i) + "(IN := NOT t" + std::to_string(i) + ".Q, PT := T#" +
             std::to_string(20 + 10 * i) + "ms);\n";
    t += "END_ACTION\n";
    // The lanes: a start step opens them all.
    t += "INITIAL_STEP Start:\nEND_STEP\nTRANSITION FROM Start TO (";
    for (int k = 0; k < lanes; ++k)
        t += std::string(k ? ", " : "") + "L" + std::to_string(k) + "_0";
    t += ")\n  := TRUE;\nEND_TRANSITION\n";
    for (int k = 0; k < lanes; ++k) {
        const std::string lane = std::to_string(k);
        for (int s = 0; s < stepsPerLane; ++s) {
            const std::string step = "L" + lane + "_" + std::to_string(s);
            const std::string next = "L" + lane + "_" + std::to_string((s + 1) % stepsPerLane);
            t += "STEP " + step + ":\n  A" + step + "(N);\nEND_STEP\n";
            t += "TRANSITION FROM " + step + " TO " + next + "\n  := " + step + ".T >= T#" +
                 std::to_string(30 + 10 * ((s + k) % 5)) + "ms AND (t" + std::to_string((s + k) % kTimers) +
                 ".Q OR n" + lane + " > 3);\nEND_TRANSITION\n";
            t += "ACTION A" + step + ":\n";
            t += "  n" + lane + " := n" + lane + " + 1;\n";
            t += "  IF n" + lane + " > 1000 THEN\n    n" + lane + " := 0;\n  END_IF;\n";
            t += "  m" + lane + " := (m" + lane + " * 3 + n" + lane + ") MOD 1000;\n";
            t += "  r" + lane + " := r" + lane + " * 0.5 + 1.0;\n";
            t += "  b" + lane + " := m" + lane + " > 500 XOR b" + lane + ";\n";
            t += "  CASE m" + lane + " MOD 4 OF\n    0: r" + lane + " := r" + lane + " + 0.25;\n    1, 2: m" + lane +
                 " := m" + lane + " + 1;\n  ELSE\n    b" + lane + " := NOT b" + lane + ";\n  END_CASE;\n";
            t += "END_ACTION\n";
        }
    }
    return t;
}

int Lines(const std::string& text)
{
    int n = 0;
    for (char c : text)
        n += c == '\n';
    return n;
}

void CyclesOfThousandLineBlock(benchmark::State& state)
{
    const std::string text = Block(5, 9);
    const seqsim::Lowered lowered = seqsim::Lower(text);
    if (!lowered.program) {
        state.SkipWithError(lowered.errors.at(0).message.c_str());
        return;
    }
    seqsim::Simulator sim(*lowered.program, 10'000'000);
    std::int64_t cycles = 0;
    std::int64_t active = 0;
    std::int64_t fired = 0;
    for (auto _ : state) {
        sim.Cycle();
        ++cycles;
        if ((cycles & 1023) == 0) {
            active += static_cast<std::int64_t>(sim.ActiveSteps().size());
            for (const seqsim::Event& e : sim.Events())
                fired += e.kind == seqsim::EventKind::Fired;
            sim.ClearEvents();
        }
    }
    state.SetItemsProcessed(cycles);
    state.counters["lines"] = Lines(text);
    state.counters["steps"] = static_cast<double>(lowered.program->steps.size());
    state.counters["active"] = static_cast<double>(active) / static_cast<double>(std::max<std::int64_t>(cycles / 1024, 1));
    state.counters["fired/cycle"] = static_cast<double>(fired) / static_cast<double>(std::max<std::int64_t>(cycles, 1));
}
BENCHMARK(CyclesOfThousandLineBlock)->Unit(benchmark::kNanosecond);

void StartOfFiftyThousandLineBlock(benchmark::State& state)
{
    const std::string text = Block(53, 45);
    for (auto _ : state) {
        const seqsim::Lowered lowered = seqsim::Lower(text);
        seqsim::Simulator sim(*lowered.program, 10'000'000);
        sim.Cycle();
        benchmark::DoNotOptimize(sim.CycleCount());
    }
    state.counters["lines"] = Lines(text);
}
BENCHMARK(StartOfFiftyThousandLineBlock)->Unit(benchmark::kMillisecond);

}  // namespace
