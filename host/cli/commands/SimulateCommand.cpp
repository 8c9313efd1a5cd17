// quill simulate [--seq] DB PATH|FILE --cycle TIME (--for TIME | --cycles N)
//   [--set NAME=VALUE@TIME ...] [--stimulus FILE] [--tags FILE]
//   [--watch NAME ...] [--limit STEP=TIME ...] [--expect FILE] [--junit FILE]
//
// The code comes from the object PATH of the database DB (its stored text
// with every link expanded into the code it generates) or from FILE. The
// trace goes to stdout, one line per change; "why" lines follow it when the
// run ends on a fault or a limit, or differs from the expected trace.
#include "host/cli/commands/SimulateCommand.h"

#include <iostream>
#include <optional>

#include "host/cli/commands/BlockCode.h"
#include "host/cli/commands/Database.h"
#include "host/cli/commands/Files.h"
#include "host/ui/EditorHost.h"
#include "platform/seqsim/Lower.h"
#include "platform/seqsim/Stimulus.h"
#include "platform/seqsim/Trace.h"
#include "platform/seqsim/Why.h"
#include "quill/document/QuillDoc.h"

namespace cli {
namespace {

// RunSimulate passes a value other than kAsExpected on as the exit status of the command.
constexpr int kAsExpected = 0;
constexpr int kDifferent = 1;
constexpr int kCannotRun = 2;

constexpr const char* kUsage =
    "usage: quill simulate [--seq] DB PATH|FILE --cycle TIME (--for TIME | --cycles N) [--set NAME=VALUE@TIME ...] "
    "[--stimulus FILE] [--tags FILE] [--watch NAME ...] [--limit STEP=TIME ...] [--expect FILE] [--junit FILE]";

// An empty optional means that the option was not given. After ReadOptions, cycle is set and
// exactly one of duration and cycles is. The vectors collect repeated options; for the plain
// strings the last value given wins, and an empty string counts as not given.
struct Options {
    std::vector<std::string> positional;
    std::optional<std::int64_t> cycle;
    std::optional<std::int64_t> duration;
    std::optional<std::int64_t> cycles;
    std::vector<std::string> sets;
    std::string stimulus;
    std::string tags;
    std::vector<std::string> watches;
    std::vector<std::string> limits;
    std::string expect;
    std::string junit;
};

// A failure of the input: one line, exit 2.
struct BadInput {
    std::string what;
};

// Zero and negative times are refused along with unreadable ones, so Simulate can divide by the
// cycle time without a check of its own. `option` is used just for the message.
std::int64_t Duration(const std::string& option, const std::string& text)
{
    const std::optional<std::int64_t> d = seqsim::ParseDuration(text);
    if (!d || *d <= 0)
        throw BadInput{option + " " + text + ": expected a time such as 100ms or 10s"};
    return *d;
}

Options ReadOptions(const CommandArguments& arguments)
{
    Options o;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // --seq is accepted and sets nothing. It takes no value, so it must be handled before the
        // code below consumes the next argument.
        if (a == "--seq")
            continue;
        if (!a.starts_with("--")) {
            o.positional.push_back(a);
            continue;
        }
        // The value is consumed before the option's name is looked at, so an unknown option at the
        // very end is reported as lacking a value.
        if (i + 1 >= arguments.size())
            throw BadInput{a + ": a value must follow it"};
        const std::string& v = arguments[++i];
        if (a == "--cycle")
            o.cycle = Duration(a, v);
        else if (a == "--for")
            o.duration = Duration(a, v);
        else if (a == "--cycles") {
            // strtoll leaves `end` at the first character it did not read, so "10x" is refused, as
            // are empty text and counts below 1.
            char* end = nullptr;
            const long long n = std::strtoll(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || n <= 0)
                throw BadInput{"--cycles " + v + ": expected a count of cycles above 0"};
            o.cycles = n;
        } else if (a == "--set")
            o.sets.push_back(v);
        else if (a == "--stimulus")
            o.stimulus = v;
        else if (a == "--tags")
            o.tags = v;
        else if (a == "--watch") {
            o.watches.push_back(v);
            // --watch takes every word up to the next one that starts with "--". DB and PATH, or
            // FILE, must therefore not follow its names directly: in `--watch A B block.seq` the
            // file would be taken for a third name.
            while (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--"))
                o.watches.push_back(arguments[++i]);
        } else if (a == "--limit")
            o.limits.push_back(v);
        else if (a == "--expect")
            o.expect = v;
        else if (a == "--junit")
            o.junit = v;
        else
            throw BadInput{"unknown option \"" + a + "\"; " + kUsage};
    }
    // The two negations are equal when both --for and --cycles are given or neither is, and both
    // cases are refused.
    if (o.positional.empty() || o.positional.size() > 2 || !o.cycle || (!o.duration == !o.cycles))
        throw BadInput{kUsage};
    return o;
}

// The stored text of the object PATH with every link replaced by the code
// it generates: what the compile of the block reads.
std::string BlockText(const std::string& database, const std::string& path)
{
    std::string text;
    WithConfiguration(database, [&](objsvc::Store&) {
        hostui::EditorHost host;
        CQuillDoc* doc = host.Open(path);
        if (doc == nullptr)
            throw BadInput{path + ": the object cannot be opened"};
        // `text` lives outside the lambda, so it is still there once the document is closed and
        // the configuration is left.
        text = ExpandedBlockCode(*doc);
        doc->OnCloseDocument();
    });
    return text;
}

std::string ReadInput(const std::string& path)
{
    try {
        return ReadWholeFile(path);
    } catch (const CommandError& e) {
        throw BadInput{e.what()};
    }
}

std::string XmlEscaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            // XML 1.0 has no way to write most control characters, not even as references, so they
            // become spaces, a carriage return included. The cast keeps bytes from 0x80 up,
            // negative in a signed char, from being taken for control characters.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t')
                out += ' ';
            else
                out.push_back(c);
        }
    }
    return out;
}

// Writes a report of one suite with one test case. A failure adds the failure element and sets the
// count to 1; the trace and the cycle count are written in either case.
void WriteJunit(const std::string& path, const std::string& name, const std::optional<std::string>& failure,
                std::int64_t cycles, const std::vector<std::string>& trace)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml += "<testsuites>\n<testsuite name=\"quill simulate\" tests=\"1\" failures=\"" +
           std::string(failure ? "1" : "0") + "\">\n";
    xml += "  <testcase classname=\"sequence\" name=\"" + XmlEscaped(name) + "\">\n";
    if (failure)
        xml += "    <failure message=\"" + XmlEscaped(*failure) + "\"/>\n";
    std::string out;
    for (const std::string& line : trace)
        out += line + "\n";
    xml += "    <system-out>" + XmlEscaped(out) + "after " + std::to_string(cycles) + " cycles</system-out>\n";
    xml += "  </testcase>\n</testsuite>\n</testsuites>\n";
    ReplaceFile(path, xml);
}

// The order of the steps matters: the tags are read before the code is lowered, because Lower
// takes them, and the changes, watches and limits are given to the simulator before Reset and Run.
// Bad input throws, a block that cannot be lowered answers 2, and a fault, a limit or a difference
// answers 1.
int Simulate(const Options& o, std::ostream& out, std::ostream& err)
{
    seqsim::Stimulus stimulus;
    if (!o.tags.empty())
        if (auto bad = seqsim::ReadStimulus(ReadInput(o.tags), o.tags, true, stimulus))
            throw BadInput{*bad};
    if (!o.stimulus.empty())
        if (auto bad = seqsim::ReadStimulus(ReadInput(o.stimulus), o.stimulus, false, stimulus))
            throw BadInput{*bad};
    // The --set changes are appended after those of the files, and so are scheduled after them.
    for (const std::string& s : o.sets) {
        seqsim::StimulusChange change;
        if (auto bad = seqsim::ReadSetting(s, change))
            throw BadInput{*bad};
        stimulus.changes.push_back(change);
    }
    const std::string source = o.positional.back();
    const std::string text = o.positional.size() == 2 ? BlockText(o.positional[0], source) : ReadInput(source);
    const seqsim::Lowered lowered = seqsim::Lower(text, stimulus.tags);
    if (!lowered.program) {
        for (const seqsim::LowerError& e : lowered.errors)
            err << source << ':' << e.line << ':' << e.column << ": " << e.message << '\n';
        return kCannotRun;
    }
    const seqsim::Program& program = *lowered.program;
    seqsim::Simulator sim(program, *o.cycle);
    for (const seqsim::StimulusChange& c : stimulus.changes) {
        seqsim::Change change;
        if (auto bad = seqsim::Resolve(program, c, change))
            throw BadInput{*bad};
        sim.Schedule(change);
    }
    if (o.watches.empty())
        sim.WatchTags();
    for (const std::string& name : o.watches) {
        const int slot = program.FindSlot(name);
        if (slot < 0)
            throw BadInput{"--watch " + name + ": '" + name + "' is not a name of the block"};
        sim.Watch(slot);
    }
    // A step is found through its variable STEP.X: for Fill=5s the name looked up is Fill.X. A
    // limit without '=' gets slot -1 and is refused like an unknown step.
    for (const std::string& limit : o.limits) {
        const std::size_t equal = limit.find('=');
        const int slot = equal == std::string::npos ? -1 : program.FindSlot(limit.substr(0, equal) + ".X");
        if (slot < 0)
            throw BadInput{"--limit " + limit + ": expected STEP=TIME with a step of the block"};
        // The slot is an index into the variables, while Limit takes an index into the steps; the
        // cell is what ties the two together.
        for (std::size_t s = 0; s < program.steps.size(); ++s)
            if (program.steps[s].xCell == program.variables[static_cast<std::size_t>(slot)].cell)
                sim.Limit(static_cast<std::int32_t>(s), Duration("--limit", limit.substr(equal + 1)));
    }
    std::vector<seqsim::TraceLine> expected;
    // Reading the expected trace before the run means that an unreadable file stops the command
    // before any trace is printed.
    if (!o.expect.empty())
        expected = seqsim::ReadTrace(ReadInput(o.expect));
    sim.Reset();

    // A duration is rounded up to whole cycles: 1000ms at a cycle of 300ms gives (1000 + 299) /
    // 300 = 4 cycles.
    const std::int64_t cycles = o.cycles ? *o.cycles : (*o.duration + *o.cycle - 1) / *o.cycle;
    sim.Run(cycles);
    const std::vector<std::string> trace = seqsim::TraceLines(sim);
    for (const std::string& line : trace)
        out << line << '\n';
    std::optional<std::string> failure;
    if (sim.Fault())
        failure = source + ":" + std::to_string(sim.Fault()->line) + ": " + sim.Fault()->message + " (cycle " +
                  std::to_string(sim.Fault()->cycle) + ")";
    else if (sim.LimitStep() >= 0)
        failure = "step " + program.steps[static_cast<std::size_t>(sim.LimitStep())].name +
                  " was active longer than its limit";
    const std::optional<std::string> difference =
        o.expect.empty() ? std::nullopt : seqsim::CompareTrace(expected, trace, o.expect);
    // The difference is printed even after a fault or a limit, but the fault or limit stays the
    // failure that the report names.
    if (difference) {
        out << *difference << '\n';
        if (!failure)
            failure = difference;
    }
    // The explanations cover the steps that are active where the run ended.
    if (failure)
        for (std::int32_t step : sim.ActiveSteps())
            for (const std::string& line : seqsim::ExplainLines(sim, step))
                out << "why: " << line << '\n';
    // Flushed before the report is written, so the trace is out even when writing the report
    // throws.
    out << std::flush;
    if (!o.junit.empty())
        WriteJunit(o.junit, source, failure, sim.CycleCount(), trace);
    return failure ? kDifferent : kAsExpected;
}

}  // namespace

// Both kinds of input failure end here as one line on `err` and status 2; exceptions of other
// types pass through to the caller.
int SimulateBlock(const CommandArguments& arguments, std::ostream& out, std::ostream& err)
{
    try {
        return Simulate(ReadOptions(arguments), out, err);
    } catch (const BadInput& bad) {
        err << "quill: " << bad.what << std::endl;
        return kCannotRun;
    } catch (const CommandError& e) {
        err << "quill: " << e.what() << std::endl;
        return kCannotRun;
    }
}

// The function returns nothing, so a status other than 0 leaves as a CommandExit. SimulateBlock
// has already printed the messages by then.
void RunSimulate(const CommandArguments& arguments)
{
    const int status = SimulateBlock(arguments, std::cout, std::cerr);
    if (status != kAsExpected)
        throw CommandExit(status);
}

}  // namespace cli
