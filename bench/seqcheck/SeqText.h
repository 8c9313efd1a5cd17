// A generated SEQ block for the benchmarks of the checker and of what the
// editor reads from its model.
#pragma once

#include <cstdint>
#include <string>

namespace benchtext {

// A clean SEQ block of about `lines` lines: declarations, then a chain of
// steps, each with the transition that leads to it and its action.
inline std::string SeqText(std::int64_t lines)
{
    std::string text = "VAR\n  level : REAL;\n  count : DINT;\n  pumpOn, alarm : BOOL;\nEND_VAR\n"
                       "INITIAL_STEP S0:\n  A0(N);\nEND_STEP\nACTION A0:\n  level := 0.0;\nEND_ACTION\n";
    std::int64_t written = 11;
    std::int64_t n = 0;
    for (; written < lines; ++n) {
        const std::string s = std::to_string(n);
        const std::string next = std::to_string(n + 1);
        text += "TRANSITION FROM S" + s + " TO S" + next + "\n  := level > 10.0 AND S" + s + ".T > T#2s;\nEND_TRANSITION\n";
        text += "STEP S" + next + ":\n  A" + next + "(N);\n  alarm(L, T#5s);\nEND_STEP\n";
        text += "ACTION A" + next + ":\n  count := count + 1; (* counts the passes *)\n  IF count > 100 THEN\n"
                "    pumpOn := FALSE;\n  END_IF;\nEND_ACTION\n";
        written += 13;
    }
    // The last step leads back to the first.
    text += "TRANSITION FROM S" + std::to_string(n) + " TO S0\n  := level < 1.0;\nEND_TRANSITION\n";
    return text;
}

}  // namespace benchtext
