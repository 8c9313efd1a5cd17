/*
 * Turns a simulator's recorded events into text lines, reads stored trace text back, and compares
 * the two. An event carries only indexes and a value, so the step, transition and variable names
 * are looked up in the simulator's program while formatting. TraceLines gives the run's side of a
 * comparison and ReadTrace the stored side, and CompareTrace stops at the first line that differs.
 * Both sides go through Squeeze, so spacing alone is not a difference.
 */
#include "platform/seqsim/Trace.h"

#include <algorithm>

namespace seqsim {
namespace {

// A blank is only remembered and gets written when the next other character arrives, so blanks at
// both ends vanish: "  a \t b " becomes "a b". '\r' counts as a blank, which lets a file with CRLF
// line ends match one with LF.
std::string Squeeze(std::string_view text)
{
    std::string out;
    bool space = false;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\t' || c == '\r';
        if (blank) {
            space = !out.empty();
            continue;
        }
        if (space)
            out.push_back(' ');
        space = false;
        out.push_back(c);
    }
    return out;
}

std::string Value(const Simulator& sim, const Event& e)
{
    const Slot& slot = sim.Code().variables[static_cast<std::size_t>(e.index)];
    return slot.name + " = " + FormatValue(slot.type, e.value, &e.text);
}

}  // namespace

std::vector<std::string> TraceHeader(const Program& program)
{
    std::vector<std::string> lines;
    for (const Slot& s : program.variables)
        if (s.kind == SlotKind::Tag || s.kind == SlotKind::External)
            lines.push_back("tag " + s.name + " " + std::string(TypeName(s.type)));
    return lines;
}

std::string FormatEvent(const Simulator& sim, const Event& e)
{
    const Program& p = sim.Code();
    std::string out = FormatDuration(e.time) + " " + std::to_string(e.cycle) + " ";
    switch (e.kind) {
    case EventKind::Active: return out + "active " + p.steps[static_cast<std::size_t>(e.index)].name;
    case EventKind::Inactive: return out + "inactive " + p.steps[static_cast<std::size_t>(e.index)].name;
    case EventKind::Fired: return out + "fired " + p.transitions[static_cast<std::size_t>(e.index)].name;
    case EventKind::Input: return out + "input " + Value(sim, e);
    case EventKind::Value: return out + Value(sim, e);
    case EventKind::Fault: {
        // The event holds no message, so line and text come from the fault the simulator holds
        // when this is called.
        const std::optional<seqsim::Fault>& f = sim.Fault();
        return out + "fault line " + std::to_string(f ? f->line : 0) + ": " + (f ? f->message : std::string());
    }
    case EventKind::Limit:
        return out + "limit " + p.steps[static_cast<std::size_t>(e.index)].name;
    }
    return out;
}

std::vector<std::string> TraceLines(const Simulator& sim)
{
    std::vector<std::string> lines = TraceHeader(sim.Code());
    for (const Event& e : sim.Events())
        lines.push_back(FormatEvent(sim, e));
    return lines;
}

std::vector<TraceLine> ReadTrace(std::string_view text)
{
    std::vector<TraceLine> lines;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        // Counted before blank and comment lines are dropped, so that messages name the line as an
        // editor shows it.
        ++number;
        const std::string line = Squeeze(text.substr(0, end));
        // A last line without '\n' has end == text.size(); the limit keeps end + 1 from reaching
        // past the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.empty() && line[0] != '#')
            lines.push_back(TraceLine{number, line});
    }
    return lines;
}

std::optional<std::string> CompareTrace(const std::vector<TraceLine>& expected, const std::vector<std::string>& actual,
                                        const std::string& file)
{
    const std::size_t n = std::min(expected.size(), actual.size());
    for (std::size_t i = 0; i < n; ++i) {
        // ReadTrace has already squeezed the expected text, so only the run's line needs it here.
        const std::string got = Squeeze(actual[i]);
        if (got != expected[i].text)
            return file + ":" + std::to_string(expected[i].line) + ": expected '" + expected[i].text + "', the run gave '" +
                   got + "'";
    }
    // The common part agrees. At most one list is longer than n, so only one of these two checks
    // can apply.
    if (expected.size() > n)
        return file + ":" + std::to_string(expected[n].line) + ": expected '" + expected[n].text +
               "', the run ended before it";
    if (actual.size() > n)
        return file + ": ends where the run goes on with '" + Squeeze(actual[n]) + "'";
    return std::nullopt;
}

}  // namespace seqsim
