// Stimulus files and tag lists: what the inputs of a run do over time and
// which type each tag has.
//
//   # comment
//   tag Level INT          the type of a tag
//   0ms Start TRUE         at a time, an input takes a value
//   2.5s Level 50
//   T#1m Name 'text'
//
// A tag list holds only `tag` lines. A change is checked against the
// program once it is lowered (Resolve).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/seqsim/Lower.h"
#include "platform/seqsim/Simulator.h"

namespace seqsim {

struct StimulusChange {
    std::string source;  // "FILE:LINE" or "--set NAME=VALUE@TIME", for messages
    std::int64_t time = 0;
    std::string name;
    std::string value;
};

struct Stimulus {
    std::vector<TagType> tags;
    std::vector<StimulusChange> changes;
};

// Reads `text` (named `file` in messages) into `out`; on malformed text
// answers one line naming the file, the line and what was expected.
std::optional<std::string> ReadStimulus(std::string_view text, const std::string& file, bool tagsOnly,
                                        Stimulus& out);

// Reads NAME=VALUE@TIME (the time may be left out: 0).
std::optional<std::string> ReadSetting(std::string_view setting, StimulusChange& out);

// The change as the simulator takes it; on an unknown or read-only name or
// a value of the wrong type answers one line naming its source.
std::optional<std::string> Resolve(const Program& program, const StimulusChange& change, Change& out);

}  // namespace seqsim
