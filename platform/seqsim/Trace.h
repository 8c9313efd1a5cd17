// The trace of a run as text, one line per change, and the comparison of a
// run with a stored trace: the sequence tests engineers keep with their
// configuration.
//
//   tag Level DINT             a tag of the run and its type (first lines)
//   0ms 0 active Start         a step became active
//   300ms 3 fired Start->Fill  a transition cleared
//   300ms 3 inactive Start
//   1s 10 input Level = 50     an input took a value
//   1s 10 Valve = TRUE         a watched value changed
//   2s 20 fault line 12: ...   a run-time fault ended the run
//   9s 90 limit Fill T#5s      a step was active longer than its limit
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/seqsim/Simulator.h"

namespace seqsim {

// The tag lines that open a trace.
std::vector<std::string> TraceHeader(const Program& program);

// One event as a trace line.
std::string FormatEvent(const Simulator& simulator, const Event& event);

// The whole trace so far: the header, then every event.
std::vector<std::string> TraceLines(const Simulator& simulator);

// A stored trace: its lines that are not blank or '#' comments, with their
// line numbers in the file.
struct TraceLine {
    int line;
    std::string text;
};
std::vector<TraceLine> ReadTrace(std::string_view text);

// The first difference between a stored trace and a run's lines, as one
// line naming the file and the line; empty when they agree. Runs of white
// space count as one space.
std::optional<std::string> CompareTrace(const std::vector<TraceLine>& expected, const std::vector<std::string>& actual,
                                        const std::string& file);

}  // namespace seqsim
