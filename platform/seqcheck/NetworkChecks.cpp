// The SFC checks: duplicate steps, transitions between unknown steps, one
// INITIAL_STEP per network, steps that no transition reaches.
#include <numeric>
#include <string>
#include <vector>

#include "platform/seqcheck/Checks.h"
#include "platform/seqcheck/NameMap.h"
#include "platform/seqcheck/Text.h"

namespace seqcheck {
namespace {

// Step name (tag: scope) -> index of its first declaration.
using StepIndex = NameMap;

// Groups steps into networks: two steps belong together when Find gives the same root. Which
// member becomes the root depends on the order of the joins, so a root serves only as a key and
// says nothing about the step itself.
class UnionFind {
public:
    explicit UnionFind(std::size_t n) : m_parent(n) { std::iota(m_parent.begin(), m_parent.end(), 0); }
    std::size_t Find(std::size_t i)
    {
        // Each round points the node at its grandparent, which shortens the path for later calls.
        // With 3 under 2 under 1 under 0, Find(3) puts 3 under 1, goes on from 1 and ends at 0.
        // Because of this write even a lookup needs a non-const object.
        while (m_parent[i] != i)
            i = m_parent[i] = m_parent[m_parent[i]];
        return i;
    }
    // Joining two steps of one network changes nothing, as the root is then set to itself.
    void Join(std::size_t a, std::size_t b) { m_parent[Find(a)] = Find(b); }

private:
    std::vector<std::size_t> m_parent;
};

// A step declared a second time is reported, marked in `repeated` and
// takes no part in the network checks.
StepIndex IndexSteps(const Facts& facts, std::vector<bool>& repeated, Reporter& reporter)
{
    StepIndex index(facts.steps.size());
    repeated.assign(facts.steps.size(), false);
    for (std::size_t i = 0; i < facts.steps.size(); ++i) {
        const Step& step = facts.steps[i];
        // For a repeated name `earlier` is the index of the first declaration, which is also the
        // one that transitions resolve to. The scope is part of the key, so equal names in
        // different scopes do not clash.
        const auto [earlier, inserted] = index.Insert(step.scope, step.name.text, i);
        repeated[i] = !inserted;
        if (!inserted) {
            const Name& first = facts.steps[earlier].name;
            reporter.Error(code::kDuplicateStep, step.name.line, step.name.column,
                           "step " + Quoted(step.name.text) + " is already declared on line " + reporter.LineText(first.line));
            reporter.AddNote(first.line, first.column, "declared here");
        }
    }
    return index;
}

// Marks "none" in the index tables below as well as an unresolved reference; it can be no real
// step index.
constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);

// The step index of each of facts.stepRefs, kUnknown for an unknown step
// (reported).
std::vector<std::size_t> Resolve(const Facts& facts, const StepIndex& index, Reporter& reporter)
{
    std::vector<std::size_t> resolved(facts.stepRefs.size(), kUnknown);
    for (const Transition& t : facts.transitions) {
        // A transition's references are one stretch of stepRefs, the source steps in [fromBegin,
        // toBegin) and the target steps in [toBegin, toEnd). From A and B to C could be fromBegin
        // 4, toBegin 6 and toEnd 7.
        for (std::size_t r = t.fromBegin; r < t.toEnd; ++r) {
            const Name& ref = facts.stepRefs[r];
            if (const std::size_t* step = index.Find(t.scope, ref.text)) {
                resolved[r] = *step;
                continue;
            }
            // The entry keeps kUnknown, and the passes over `resolved` here skip it, so one wrong
            // name does not stop the other checks.
            reporter.Error(code::kUnknownStep, ref.line, ref.column,
                           std::string(r < t.toBegin ? "transition from" : "transition to") + " unknown step "
                               + Quoted(ref.text));
        }
    }
    return resolved;
}

// One INITIAL_STEP per network. A step that no transition names, in a body
// that has an INITIAL_STEP, is a step left over rather than a network.
void CheckInitialSteps(const Facts& facts, const std::vector<bool>& repeated, const std::vector<bool>& named,
                       std::size_t scopes, UnionFind& networks, Reporter& reporter)
{
    std::vector<std::size_t> initialOf(facts.steps.size(), kUnknown);  // network root -> its first initial step
    std::vector<std::size_t> firstOf(facts.steps.size(), kUnknown);    // network root -> its first step
    std::vector<bool> scopeHasInitial(scopes, false);
    std::vector<std::size_t> roots;
    for (std::size_t i = 0; i < facts.steps.size(); ++i) {
        if (repeated[i])
            continue;
        const Step& step = facts.steps[i];
        const std::size_t root = networks.Find(i);
        // The first step in declaration order stands for its network in the messages, and `roots`
        // lists the networks in that same order.
        if (firstOf[root] == kUnknown) {
            firstOf[root] = i;
            roots.push_back(root);
        }
        if (!step.initial)
            continue;
        if (step.scope >= 0)
            scopeHasInitial[static_cast<std::size_t>(step.scope)] = true;
        // The first initial step is kept, and each further one in the network is reported against
        // it.
        if (initialOf[root] == kUnknown) {
            initialOf[root] = i;
            continue;
        }
        const Step& first = facts.steps[initialOf[root]];
        reporter.Error(code::kSecondInitialStep, step.name.line, step.name.column,
                       "second INITIAL_STEP in the network of " + Quoted(first.name.text) + " (line "
                           + reporter.LineText(first.name.line) + ")");
    }
    // Runs after all steps are seen, because an INITIAL_STEP may be declared after the other steps
    // of its network or scope.
    for (const std::size_t root : roots) {
        if (initialOf[root] != kUnknown)
            continue;
        const Step& step = facts.steps[firstOf[root]];
        // A step that no transition names was never joined, so it is a network of its own. Beside
        // an INITIAL_STEP in the same scope it only earns a warning; in a scope without one the
        // missing INITIAL_STEP is the error.
        if (!named[firstOf[root]] && step.scope >= 0 && scopeHasInitial[static_cast<std::size_t>(step.scope)])
            reporter.Warning(code::kUnusedStep, step.name.line, step.name.column,
                             "step " + Quoted(step.name.text) + " is declared but no transition leads to it or from it");
        else
            reporter.Error(code::kNoInitialStep, step.name.line, step.name.column,
                           "the network of step " + Quoted(step.name.text) + " has no INITIAL_STEP");
    }
}

// Steps that no chain of transitions leads to from an INITIAL_STEP, in the
// networks that have one.
void CheckReachable(const Facts& facts, const std::vector<bool>& repeated, const std::vector<std::size_t>& resolved,
                    UnionFind& networks, Reporter& reporter)
{
    // The transitions leaving each step, as lists in one array.
    std::vector<std::size_t> firstOut(facts.steps.size() + 1, 0);
    // Counts are stored one place up, so that the running sum turns them into starts: 2, 0 and 1
    // leaving transitions give firstOut 0, 2, 2, 3. The list of step i is then [firstOut[i],
    // firstOut[i + 1]), empty for the second step.
    for (const Transition& t : facts.transitions)
        for (std::size_t r = t.fromBegin; r < t.toBegin; ++r)
            if (resolved[r] != kUnknown)
                ++firstOut[resolved[r] + 1];
    for (std::size_t i = 1; i < firstOut.size(); ++i)
        firstOut[i] += firstOut[i - 1];
    std::vector<std::size_t> outgoing(firstOut.back());
    // A copy of the starts that moves on as the lists are filled; firstOut itself must stay as it
    // is for the walk and the exit test below.
    std::vector<std::size_t> fill(firstOut.begin(), firstOut.end() - 1);
    for (std::size_t t = 0; t < facts.transitions.size(); ++t)
        for (std::size_t r = facts.transitions[t].fromBegin; r < facts.transitions[t].toBegin; ++r)
            if (resolved[r] != kUnknown)
                outgoing[fill[resolved[r]]++] = t;
    std::vector<bool> reached(facts.steps.size(), false);
    std::vector<bool> networkHasInitial(facts.steps.size(), false);
    std::vector<std::size_t> work;
    // Every INITIAL_STEP that is not a repeat starts the walk, so a second one in a network,
    // already reported, does not also make its successors unreachable.
    for (std::size_t i = 0; i < facts.steps.size(); ++i)
        if (facts.steps[i].initial && !repeated[i]) {
            reached[i] = true;
            networkHasInitial[networks.Find(i)] = true;
            work.push_back(i);
        }
    while (!work.empty()) {
        const std::size_t step = work.back();
        work.pop_back();
        // One reached source step is enough to follow a transition, even when it has several;
        // whether the others can be active is not asked here.
        for (std::size_t o = firstOut[step]; o < firstOut[step + 1]; ++o) {
            const Transition& t = facts.transitions[outgoing[o]];
            for (std::size_t r = t.toBegin; r < t.toEnd; ++r) {
                const std::size_t next = resolved[r];
                // Marked before it is pushed, so a step enters the list once and a chain that
                // loops back to its start still ends.
                if (next != kUnknown && !reached[next]) {
                    reached[next] = true;
                    work.push_back(next);
                }
            }
        }
    }
    // Tells a step that some transition leads to, wherever that transition starts; `reached` needs
    // a chain from an INITIAL_STEP.
    std::vector<bool> entered(facts.steps.size(), false);
    for (const Transition& t : facts.transitions)
        for (std::size_t r = t.toBegin; r < t.toEnd; ++r)
            if (resolved[r] != kUnknown)
                entered[resolved[r]] = true;
    for (std::size_t i = 0; i < facts.steps.size(); ++i) {
        if (repeated[i])
            continue;
        const Step& step = facts.steps[i];
        const bool leaves = firstOut[i + 1] > firstOut[i];
        if (!leaves && !entered[i])
            continue;  // a step no transition names: its own network, told as one
        // A step gets at most one of the two warnings, and the unreachable one comes first. In a
        // network without an INITIAL_STEP no step is called unreachable, since CheckInitialSteps
        // has already reported the cause.
        if (!reached[i] && networkHasInitial[networks.Find(i)])
            reporter.Warning(code::kUnreachableStep, step.name.line, step.name.column,
                             "step " + Quoted(step.name.text) + " cannot be reached from the INITIAL_STEP");
        else if (!leaves)
            reporter.Warning(code::kStepWithoutExit, step.name.line, step.name.column,
                             "step " + Quoted(step.name.text) + " has no outgoing transition: once active it stays active");
    }
}

}  // namespace

// The order matters: names are indexed before references are resolved, and the networks are joined
// completely before the checks ask for their roots.
void CheckNetworks(const Facts& facts, const SymbolTable& symbols, Reporter& reporter)
{
    std::vector<bool> repeated;
    const StepIndex index = IndexSteps(facts, repeated, reporter);
    const std::vector<std::size_t> resolved = Resolve(facts, index, reporter);
    UnionFind networks(facts.steps.size());
    for (const Transition& t : facts.transitions) {
        // Each known step is joined to the known one before it, which links all of them. An
        // unknown name is stepped over: from A and an unknown step to C still joins C with A, so a
        // misspelt name does not split the rest.
        std::size_t anchor = kUnknown;
        for (std::size_t r = t.fromBegin; r < t.toEnd; ++r) {
            if (resolved[r] == kUnknown)
                continue;
            if (anchor != kUnknown)
                networks.Join(resolved[r], anchor);
            anchor = resolved[r];
        }
    }
    // Holds for source and target steps alike, and lets CheckInitialSteps tell a leftover step
    // from a network.
    std::vector<bool> named(facts.steps.size(), false);
    for (const std::size_t step : resolved)
        if (step != kUnknown)
            named[step] = true;
    CheckInitialSteps(facts, repeated, named, symbols.Scopes().size(), networks, reporter);
    CheckReachable(facts, repeated, resolved, networks, reporter);
    CheckFlows(facts, symbols, resolved, reporter);
}

}  // namespace seqcheck
