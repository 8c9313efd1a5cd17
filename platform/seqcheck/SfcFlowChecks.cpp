// The structure of SFC flows: a simultaneous divergence (TO (A, B)) must
// close with a simultaneous convergence (FROM (A2, B2)), and the branches
// of an alternative divergence (a step with several outgoing transitions)
// with an alternative one. The other closure activates a step twice, or
// waits for steps that are never active together.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/seqcheck/Checks.h"
#include "platform/seqcheck/Text.h"

namespace seqcheck {
namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

struct Flow {
    std::vector<std::size_t> in;      // per step: the number of transitions into it
    std::vector<std::size_t> out;     // and out of it
    std::vector<std::size_t> inOf;    // one transition into it
    std::vector<std::size_t> outOf;   // one transition out of it
};

Flow FlowOf(const Facts& facts, const std::vector<std::size_t>& resolved)
{
    const std::size_t n = facts.steps.size();
    Flow f{std::vector<std::size_t>(n, 0), std::vector<std::size_t>(n, 0), std::vector<std::size_t>(n, kNone),
           std::vector<std::size_t>(n, kNone)};
    for (std::size_t t = 0; t < facts.transitions.size(); ++t) {
        const Transition& tr = facts.transitions[t];
        for (std::size_t r = tr.fromBegin; r < tr.toEnd; ++r) {
            const std::size_t s = resolved[r];
            if (s == kNone)
                continue;
            const bool from = r < tr.toBegin;
            ++(from ? f.out : f.in)[s];
            (from ? f.outOf : f.inOf)[s] = t;
        }
    }
    return f;
}

std::size_t Targets(const Transition& t) { return t.toEnd - t.toBegin; }
std::size_t Sources(const Transition& t) { return t.toBegin - t.fromBegin; }

// Follows a branch of a simultaneous divergence until it closes; the step
// where it meets an alternative convergence instead, or kNone. Two branches
// of one divergence that meet at the same such step activate it twice.
std::size_t AlternativeClosure(const Facts& facts, const std::vector<std::size_t>& resolved, const Flow& f,
                               std::size_t step)
{
    for (std::size_t walked = 0; step != kNone && walked <= facts.steps.size(); ++walked) {
        if (f.in[step] > 1)
            return step;
        if (f.out[step] != 1)
            return kNone;
        const Transition& t = facts.transitions[f.outOf[step]];
        if (Sources(t) > 1 || Targets(t) != 1)
            return kNone;
        step = resolved[t.toBegin];
    }
    return kNone;
}

// Follows a branch into a simultaneous convergence back to where it began:
// the alternative divergence (its step and the transition taken), or none.
std::pair<std::size_t, std::size_t> AlternativeOrigin(const Facts& facts, const std::vector<std::size_t>& resolved,
                                                      const Flow& f, std::size_t step)
{
    for (std::size_t walked = 0; step != kNone && walked <= facts.steps.size(); ++walked) {
        if (f.in[step] != 1)
            return {kNone, kNone};
        const std::size_t taken = f.inOf[step];
        const Transition& t = facts.transitions[taken];
        if (Targets(t) > 1 || Sources(t) != 1)
            return {kNone, kNone};
        const std::size_t before = resolved[t.fromBegin];
        if (before != kNone && f.out[before] > 1)
            return {before, taken};
        step = before;
    }
    return {kNone, kNone};
}

// A variable written, and what writes it: an action, or the step's own
// association of a BOOL variable (the variable's symbol).
struct Write {
    std::string_view name;
    int writer = -1;
};

// The symbol an association's action names in the association's own
// scope (SymbolTable::Find), from what the name checks resolved.
int ActionHere(const Facts& facts, const SymbolTable& symbols, const Association& a)
{
    if (a.use >= facts.useSymbols.size() || facts.useSymbols[a.use] == kNotLookedUp)
        return symbols.Find(a.scope, a.action.text);
    const int symbol = facts.useSymbols[a.use];
    return symbol >= 0 && symbols.Symbols()[static_cast<std::size_t>(symbol)].scope == a.scope ? symbol : -1;
}

// The variables each step writes: those its associated actions assign, and
// the BOOL variables it sets by association.
std::vector<std::vector<Write>> WrittenBySteps(const Facts& facts, const SymbolTable& symbols)
{
    std::vector<std::vector<std::string_view>> byScope(symbols.Scopes().size());
    for (const Use& use : facts.uses)
        if (use.write && use.scope >= 0)
            byScope[static_cast<std::size_t>(use.scope)].push_back(use.name.text);
    std::vector<std::vector<Write>> bySteps(facts.steps.size());
    for (const Association& a : facts.associations) {
        if (a.step >= bySteps.size())
            continue;
        const int symbol = ActionHere(facts, symbols, a);
        if (symbol < 0)
            continue;
        const Symbol& s = symbols.Symbols()[static_cast<std::size_t>(symbol)];
        if (s.kind == SymbolKind::Variable)
            bySteps[a.step].push_back({a.action.text, symbol});
        else if (s.kind == SymbolKind::Action && s.opens >= 0)
            for (std::string_view name : byScope[static_cast<std::size_t>(s.opens)])
                bySteps[a.step].push_back({name, symbol});
    }
    return bySteps;
}

// The steps of a branch of a simultaneous divergence, up to where it closes.
std::vector<std::size_t> BranchSteps(const Facts& facts, const std::vector<std::size_t>& resolved, const Flow& f,
                                     std::size_t step)
{
    std::vector<std::size_t> steps;
    for (std::size_t walked = 0; step != kNone && walked <= facts.steps.size(); ++walked) {
        steps.push_back(step);
        if (f.out[step] != 1 || (walked > 0 && f.in[step] > 1))
            break;
        const Transition& t = facts.transitions[f.outOf[step]];
        if (Sources(t) > 1 || Targets(t) != 1)
            break;
        step = resolved[t.toBegin];
    }
    return steps;
}

// Warns when two branches write one variable from different writers. The
// earlier branches' writes are kept by name, with the first writer and
// whether another one wrote it too, so that each write is looked at once.
void CheckBranchWrites(const Facts& facts, const std::vector<std::size_t>& resolved, const Flow& f,
                       const std::vector<std::vector<Write>>& written, const Transition& t, Reporter& reporter)
{
    struct Writers {
        int first = -1;
        bool others = false;
    };
    std::unordered_map<std::string_view, Writers, NameHash, NameEqual> seen;  // the earlier branches' writes
    for (std::size_t r = t.toBegin; r < t.toEnd; ++r) {
        const std::vector<std::size_t> steps = BranchSteps(facts, resolved, f, resolved[r]);
        for (std::size_t step : steps)
            for (const Write& w : written[step]) {
                const auto other = seen.find(w.name);
                if (other == seen.end() || (other->second.first == w.writer && !other->second.others))
                    continue;
                const Name& at = facts.stepRefs[r];
                reporter.Warning(code::kBranchesWriteOneVariable, at.line, at.column,
                                 "the branches of this simultaneous divergence both write " + Quoted(w.name)
                                     + ": which value stays depends on the order they run in");
                return;
            }
        for (std::size_t step : steps)
            for (const Write& w : written[step]) {
                auto [entry, added] = seen.try_emplace(w.name, Writers{w.writer, false});
                if (!added && entry->second.first != w.writer)
                    entry->second.others = true;
            }
    }
}

}  // namespace

void CheckFlows(const Facts& facts, const SymbolTable& symbols, const std::vector<std::size_t>& resolved,
                Reporter& reporter)
{
    const Flow f = FlowOf(facts, resolved);
    std::vector<std::vector<Write>> written;
    std::vector<bool> told(facts.steps.size(), false);
    for (const Transition& t : facts.transitions) {
        if (Targets(t) > 1) {
            if (written.empty())
                written = WrittenBySteps(facts, symbols);
            CheckBranchWrites(facts, resolved, f, written, t, reporter);
            std::vector<std::size_t> ends;  // where each branch meets an alternative convergence
            for (std::size_t r = t.toBegin; r < t.toEnd; ++r) {
                const std::size_t at = AlternativeClosure(facts, resolved, f, resolved[r]);
                const bool twice = at != kNone && std::find(ends.begin(), ends.end(), at) != ends.end();
                ends.push_back(at);
                if (!twice || told[at])
                    continue;
                told[at] = true;
                const Name& step = facts.steps[at].name;
                reporter.Error(code::kFlowStructure, step.line, step.column,
                               "a branch of a simultaneous divergence ends in step " + Quoted(step.text)
                                   + ", which another of its branches also activates: close the branches with one "
                                     "TRANSITION FROM (...)");
                reporter.AddNote(facts.stepRefs[r].line, facts.stepRefs[r].column, "the branch begins here");
            }
        }
        if (Sources(t) > 1) {
            std::vector<std::pair<std::size_t, std::size_t>> origins;
            for (std::size_t r = t.fromBegin; r < t.toBegin; ++r) {
                const auto origin = AlternativeOrigin(facts, resolved, f, resolved[r]);
                bool clash = false;
                for (const auto& o : origins)
                    clash = clash || (origin.first != kNone && o.first == origin.first && o.second != origin.second);
                if (clash) {
                    const Name& from = facts.stepRefs[t.fromBegin];
                    const Name& split = facts.steps[origin.first].name;
                    reporter.Error(code::kFlowStructure, from.line, from.column,
                                   "this transition waits for steps of the alternative branches of step "
                                       + Quoted(split.text) + ", which are never active together: the flow stops here");
                    reporter.AddNote(split.line, split.column, "the alternative divergence");
                    break;
                }
                origins.push_back(origin);
            }
        }
    }
}

}  // namespace seqcheck
