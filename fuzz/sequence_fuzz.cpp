// Runs arbitrary SEQ block code that passes the check in the simulator for
// 300 cycles, its tags changing as the input's bytes say, and reads the same
// bytes as a stimulus file and as a stored trace: no input may reach
// undefined behaviour, a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/seqsim/Lower.h"
#include "platform/seqsim/Simulator.h"
#include "platform/seqsim/Stimulus.h"
#include "platform/seqsim/Trace.h"
#include "platform/seqsim/Why.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    seqsim::Stimulus stimulus;
    (void)seqsim::ReadStimulus(text, "fuzz", false, stimulus);
    (void)seqsim::ReadTrace(text);
    const seqsim::Lowered lowered = seqsim::Lower(text, stimulus.tags);
    if (!lowered.program)
        return 0;
    const seqsim::Program& program = *lowered.program;
    seqsim::Simulator sim(program, 10'000'000);
    sim.WatchTags();
    for (const seqsim::StimulusChange& c : stimulus.changes) {
        seqsim::Change change;
        if (!seqsim::Resolve(program, c, change))
            sim.Schedule(change);
    }
    for (std::size_t s = 0; s < program.steps.size() && s < 4; ++s)
        sim.Limit(static_cast<std::int32_t>(s), 2'000'000'000);
    // Every tag that is no STRING takes a value made of the input's bytes
    // every few cycles.
    std::uint64_t seed = 1469598103934665603ULL;
    for (std::uint8_t b : text)
        seed = (seed ^ b) * 1099511628211ULL;
    for (int cycle = 0; cycle < 300 && !sim.Ended(); ++cycle) {
        if (cycle % 7 == 0) {
            for (std::size_t i = 0; i < program.variables.size(); ++i) {
                const seqsim::Slot& slot = program.variables[i];
                if (slot.kind != seqsim::SlotKind::Tag || slot.type == seqsim::Type::String)
                    continue;
                seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
                seqsim::Cell value;
                if (seqsim::IsReal(slot.type))
                    value.r = static_cast<double>(static_cast<std::int64_t>(seed >> 40) - (1 << 23)) / 64.0;
                else if (slot.type == seqsim::Type::Bool)
                    value.i = static_cast<std::int64_t>(seed >> 63);
                else if (seqsim::BitsOf(slot.type) == 64)
                    value.i = static_cast<std::int64_t>(seed);
                else
                    value.i = seqsim::MinOf(slot.type) +
                              static_cast<std::int64_t>((seed >> 8) % static_cast<std::uint64_t>(
                                                                          seqsim::MaxOf(slot.type) - seqsim::MinOf(slot.type) + 1));
                sim.Force(static_cast<std::int32_t>(i), value);
            }
        }
        sim.Cycle();
    }
    (void)seqsim::TraceLines(sim);
    for (std::int32_t step : sim.ActiveSteps())
        (void)seqsim::ExplainLines(sim, step);
    return 0;
}
