// "Why is this step still active?": for an active step, each outgoing
// transition's condition with the value of each operand, the false ones
// marked.
#pragma once

#include <string>
#include <vector>

#include "platform/seqsim/Simulator.h"

namespace seqsim {

struct OperandState {
    std::string text;   // "Level >= 80"
    bool value = false;
    std::vector<std::string> values;  // "Level = 50"
};

struct TransitionState {
    std::int32_t transition;
    bool value = false;
    bool waiting = false;  // another preceding step is not active
    std::vector<OperandState> operands;
};

struct StepState {
    std::int32_t step;
    std::int64_t activeFor = 0;
    std::vector<TransitionState> transitions;
};

// What holds `step`; evaluates the conditions on the current values.
StepState ExplainStep(Simulator& simulator, std::int32_t step);

// The same as text lines:
//   step Fill has been active for T#4s
//     Fill->Mix (line 9): Level >= 80 AND NOT Stop = FALSE
//       FALSE  Level >= 80   [Level = 50]
//       TRUE   NOT Stop      [Stop = FALSE]
std::vector<std::string> ExplainLines(Simulator& simulator, std::int32_t step);

}  // namespace seqsim
