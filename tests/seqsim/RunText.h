// Runs SEQ block code in the simulator for a test and answers its trace.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/seqsim/Lower.h"
#include "platform/seqsim/Simulator.h"
#include "platform/seqsim/Trace.h"

namespace seqsim_test {

struct Input {
    std::string name;
    std::string value;
    std::int64_t timeMs;
};

// The trace of `cycles` cycles of 100 ms, watching every tag and the names
// in `watch`; the lowering's first fault instead when it refuses the text.
inline std::string Trace(const std::string& text, int cycles, const std::vector<Input>& inputs = {},
                         const std::vector<std::string>& watch = {})
{
    const seqsim::Lowered lowered = seqsim::Lower(text);
    if (!lowered.program)
        return "refused line " + std::to_string(lowered.errors.at(0).line) + ": " + lowered.errors[0].message;
    const seqsim::Program& program = *lowered.program;
    seqsim::Simulator sim(program, 100'000'000);
    sim.WatchTags();
    for (const std::string& name : watch) {
        const int slot = program.FindSlot(name);
        if (slot < 0)
            return "no slot " + name;
        sim.Watch(slot);
    }
    for (const Input& in : inputs) {
        const int slot = program.FindSlot(in.name);
        if (slot < 0)
            return "no slot " + in.name;
        std::string text;
        const auto value = seqsim::ParseValue(program.variables[static_cast<std::size_t>(slot)].type, in.value, &text);
        if (!value)
            return "bad value " + in.value;
        sim.Schedule({in.timeMs * 1'000'000, slot, *value, text});
    }
    sim.Run(cycles);
    std::string out;
    for (const std::string& line : seqsim::TraceLines(sim))
        out += line + "\n";
    return out;
}

// The lines of `trace` for which `keep` is true.
template <typename Keep>
std::string Filter(const std::string& trace, Keep keep)
{
    std::string out;
    std::size_t pos = 0;
    while (pos < trace.size()) {
        std::size_t end = trace.find('\n', pos);
        if (end == std::string::npos)
            end = trace.size() - 1;
        const std::string line = trace.substr(pos, end - pos + 1);
        if (keep(line))
            out += line;
        pos = end + 1;
    }
    return out;
}

// The lines of `trace` that hold `what` and report no input.
inline std::string Lines(const std::string& trace, const std::string& what)
{
    return Filter(trace, [&](const std::string& line) {
        return line.find(what) != std::string::npos && line.find(" input ") == std::string::npos;
    });
}

inline std::string WithoutTags(const std::string& trace)
{
    return Filter(trace, [](const std::string& line) { return !line.starts_with("tag "); });
}

}  // namespace seqsim_test
