/*
 * Runs a lowered SEQ block for the script's simulate command, one subcommand per call, and writes
 * the results as text. Start turns the document's code into a program and builds a simulator on
 * it; step, set, watch and why then work on that pair until stop or another start drops it. Only
 * start reads the document, so later subcommands see the program as it was lowered then. Bad input
 * and a missing simulation are reported by throwing ScriptError.
 */
#include "host/cli/commands/ScriptSimulation.h"

#include <cstdlib>

#include "host/cli/commands/BlockCode.h"
#include "host/cli/commands/ScriptSession.h"
#include "platform/seqsim/Stimulus.h"
#include "platform/seqsim/Trace.h"
#include "platform/seqsim/Why.h"

namespace cli {

void ScriptSimulation::Run(const std::vector<std::string>& words, const CQuillDoc* doc, std::ostream& out)
{
    const std::string what = words.empty() ? std::string() : words[0];
    if (what == "start")
        Start(doc, words, out);
    else if (what == "step")
        Step(words, out);
    else if (what == "set")
        Set(words, out);
    else if (what == "watch")
        PrintWatch(out);
    else if (what == "why")
        PrintWhy(words, out);
    else if (what == "stop") {
        // Called only for its throw: stop with no simulation is an error, not a silent success.
        Running();
        // The simulator was built on *m_program, so it goes before the program does.
        m_simulator.reset();
        m_program.reset();
        out << "stopped\n";
    } else
        throw ScriptError("simulate takes start [CYCLE], step N, set NAME VALUE, watch, why STEP or stop");
}

// The guard for subcommands that need a started simulation: it throws instead of handing out a
// null simulator.
seqsim::Simulator& ScriptSimulation::Running()
{
    if (!m_simulator)
        throw ScriptError("no simulation runs (simulate start starts one)");
    return *m_simulator;
}

void ScriptSimulation::Start(const CQuillDoc* doc, const std::vector<std::string>& words, std::ostream& out)
{
    if (doc == nullptr)
        throw ScriptError("simulate start needs an open SEQ block");
    std::int64_t cycle = 100'000'000;
    if (words.size() > 1) {
        // The cycle time is optional; a given one must parse and be above zero.
        const std::optional<std::int64_t> d = seqsim::ParseDuration(words[1]);
        if (!d || *d <= 0)
            throw ScriptError("\"" + words[1] + "\" is not a cycle time such as 100ms");
        cycle = *d;
    }
    // Lowering comes before any member changes, so a block that fails to lower leaves an earlier
    // simulation running.
    seqsim::Lowered lowered = seqsim::Lower(ExpandedBlockCode(*doc));
    if (!lowered.program) {
        std::string message = "the block cannot be simulated:";
        for (const seqsim::LowerError& e : lowered.errors)
            message += " (" + std::to_string(e.line) + ":" + std::to_string(e.column) + ") " + e.message + ";";
        // Drops the last character: with errors (3:5) and (7:1) the message keeps the semicolon
        // between them but not the one at the end.
        message.pop_back();
        throw ScriptError(message);
    }
    // On a restart the old simulator must go before the assignment below replaces the program it
    // was built on.
    m_simulator.reset();
    m_program = std::move(lowered.program);
    m_simulator = std::make_unique<seqsim::Simulator>(*m_program, cycle);
    m_simulator->WatchTags();
    m_simulator->Reset();
    for (const std::string& line : seqsim::TraceHeader(*m_program))
        out << line << '\n';
    PrintEvents(out);
}

void ScriptSimulation::PrintEvents(std::ostream& out)
{
    seqsim::Simulator& sim = Running();
    for (const seqsim::Event& e : sim.Events())
        out << seqsim::FormatEvent(sim, e) << '\n';
    // Clearing after printing keeps the next step from repeating these events.
    sim.ClearEvents();
}

void ScriptSimulation::Step(const std::vector<std::string>& words, std::ostream& out)
{
    seqsim::Simulator& sim = Running();
    long long cycles = 1;
    if (words.size() > 1) {
        char* end = nullptr;
        cycles = std::strtoll(words[1].c_str(), &end, 10);
        // The end pointer rejects trailing text such as "5x". A number too large for strtoll comes
        // back as the largest long long, which the upper limit refuses.
        if (words[1].empty() || *end != '\0' || cycles <= 0 || cycles > 100'000'000)
            throw ScriptError("\"" + words[1] + "\" is not a count of cycles");
    }
    sim.Run(cycles);
    PrintEvents(out);
    out << "cycle " << sim.CycleCount() << (sim.Ended() ? " ended" : "") << '\n';
}

void ScriptSimulation::Set(const std::vector<std::string>& words, std::ostream& out)
{
    seqsim::Simulator& sim = Running();
    if (words.size() < 3)
        throw ScriptError("simulate set takes NAME VALUE");
    // The value may span several words, rejoined with single spaces: "set NAME a b" gives the
    // value "a b".
    std::string value = words[2];
    for (std::size_t i = 3; i < words.size(); ++i)
        value += " " + words[i];
    seqsim::StimulusChange change{"simulate set " + words[1], sim.Now(), words[1], value};
    seqsim::Change resolved;
    // Resolve returns a message on failure, so nothing is forced unless the name and value
    // resolved.
    if (const std::optional<std::string> bad = seqsim::Resolve(sim.Code(), change, resolved))
        throw ScriptError(*bad);
    sim.Force(resolved.slot, resolved.value, resolved.text);
    out << "set " << sim.Code().variables[static_cast<std::size_t>(resolved.slot)].name << " for cycle " << sim.CycleCount()
        << '\n';
}

void ScriptSimulation::PrintWatch(std::ostream& out)
{
    seqsim::Simulator& sim = Running();
    const seqsim::Program& p = sim.Code();
    out << "active";
    for (std::int32_t s : sim.ActiveSteps())
        out << ' ' << p.steps[static_cast<std::size_t>(s)].name;
    out << '\n';
    for (const seqsim::Slot& slot : p.variables) {
        // Step variables are left out; the active line above already names the active steps.
        if (slot.kind == seqsim::SlotKind::StepX || slot.kind == seqsim::SlotKind::StepT)
            continue;
        const seqsim::Cell c = sim.Cells().Cells()[static_cast<std::size_t>(slot.cell)];
        const std::string text = slot.type == seqsim::Type::String ? sim.Cells().Text(c.i) : std::string();
        // The tag test comes first, so a read-only external variable prints as "tag", not "out".
        const char* kind = slot.kind == seqsim::SlotKind::Tag || slot.kind == seqsim::SlotKind::External ? "tag"
                           : slot.readOnly                                                                  ? "out"
                                                                                                            : "var";
        out << kind << ' ' << slot.name << ' ' << seqsim::TypeName(slot.type) << " = "
            << seqsim::FormatValue(slot.type, c, &text) << '\n';
    }
}

void ScriptSimulation::PrintWhy(const std::vector<std::string>& words, std::ostream& out)
{
    seqsim::Simulator& sim = Running();
    if (words.size() != 2)
        throw ScriptError("simulate why takes STEP");
    // A step is found through its X variable: for S1 the slot of "S1.X" is looked up, then the
    // step whose xCell is that slot's cell. A negative slot skips the loop and ends in the error
    // below, as does a variable whose cell belongs to no step.
    const int slot = sim.Code().FindSlot(words[1] + ".X");
    for (std::size_t s = 0; slot >= 0 && s < sim.Code().steps.size(); ++s) {
        if (sim.Code().steps[s].xCell != sim.Code().variables[static_cast<std::size_t>(slot)].cell)
            continue;
        // An inactive step is a valid question, so it gets a one-line answer and no exception.
        if (!sim.IsActive(static_cast<std::int32_t>(s))) {
            out << "step " << sim.Code().steps[s].name << " is not active\n";
            return;
        }
        for (const std::string& line : seqsim::ExplainLines(sim, static_cast<std::int32_t>(s)))
            out << line << '\n';
        return;
    }
    throw ScriptError("\"" + words[1] + "\" is not a step of the block");
}

}  // namespace cli
