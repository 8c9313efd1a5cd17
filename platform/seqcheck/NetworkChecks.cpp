// The SFC checks: duplicate steps, transitions between unknown steps, one
// INITIAL_STEP per network, steps that no transition reaches.
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/seqcheck/Checks.h"
#include "platform/seqcheck/Text.h"

namespace seqcheck {
namespace {

struct StepKey {
    int scope;
    std::string_view name;
    bool operator==(const StepKey& o) const { return scope == o.scope && SameName(name, o.name); }
};

struct StepKeyHash {
    std::size_t operator()(const StepKey& k) const { return NameHash{}(k.name) * 31 + static_cast<std::size_t>(k.scope); }
};

using StepIndex = std::unordered_map<StepKey, std::size_t, StepKeyHash>;

// A step declared a second time takes no part in the network checks.
std::vector<bool> Repeated(const Facts& facts, const StepIndex& index)
{
    std::vector<bool> repeated(facts.steps.size(), true);
    for (const auto& entry : index)
        repeated[entry.second] = false;
    return repeated;
}

std::string Quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

class UnionFind {
public:
    explicit UnionFind(std::size_t n) : m_parent(n) { std::iota(m_parent.begin(), m_parent.end(), 0); }
    std::size_t Find(std::size_t i)
    {
        while (m_parent[i] != i)
            i = m_parent[i] = m_parent[m_parent[i]];
        return i;
    }
    void Join(std::size_t a, std::size_t b) { m_parent[Find(a)] = Find(b); }

private:
    std::vector<std::size_t> m_parent;
};

StepIndex IndexSteps(const Facts& facts, Reporter& reporter)
{
    StepIndex index;
    for (std::size_t i = 0; i < facts.steps.size(); ++i) {
        const Step& step = facts.steps[i];
        const auto [it, inserted] = index.emplace(StepKey{step.scope, step.name.text}, i);
        if (!inserted)
            reporter.Error(code::kDuplicateStep, step.name.line, step.name.column,
                           "step " + Quoted(step.name.text) + " is already declared on line "
                               + std::to_string(facts.steps[it->second].name.line));
    }
    return index;
}

// The step indexes of each transition's from and to lists; unknown steps are
// reported and left out.
struct Links {
    std::vector<std::vector<std::size_t>> from, to;
};

Links Resolve(const Facts& facts, const StepIndex& index, Reporter& reporter)
{
    Links links;
    for (const Transition& t : facts.transitions) {
        auto& from = links.from.emplace_back();
        auto& to = links.to.emplace_back();
        for (std::size_t r = t.fromBegin; r < t.toEnd; ++r) {
            const Name& ref = facts.stepRefs[r];
            const auto it = index.find(StepKey{t.scope, ref.text});
            if (it == index.end()) {
                reporter.Error(code::kUnknownStep, ref.line, ref.column,
                               std::string(r < t.toBegin ? "transition from" : "transition to") + " unknown step "
                                   + Quoted(ref.text));
                continue;
            }
            (r < t.toBegin ? from : to).push_back(it->second);
        }
    }
    return links;
}

void CheckInitialSteps(const Facts& facts, const std::vector<bool>& repeated, UnionFind& networks, Reporter& reporter)
{
    std::unordered_map<std::size_t, std::size_t> initialOf;  // network root -> its first initial step
    std::unordered_map<std::size_t, std::size_t> firstOf;    // network root -> its first step
    for (std::size_t i = 0; i < facts.steps.size(); ++i) {
        if (repeated[i])
            continue;
        const std::size_t root = networks.Find(i);
        firstOf.emplace(root, i);
        if (!facts.steps[i].initial)
            continue;
        const auto [it, inserted] = initialOf.emplace(root, i);
        if (!inserted)
            reporter.Error(code::kSecondInitialStep, facts.steps[i].name.line, facts.steps[i].name.column,
                           "second INITIAL_STEP in the network of " + Quoted(facts.steps[it->second].name.text)
                               + " (line " + std::to_string(facts.steps[it->second].name.line) + ")");
    }
    for (const auto& [root, first] : firstOf)
        if (!initialOf.contains(root))
            reporter.Error(code::kNoInitialStep, facts.steps[first].name.line, facts.steps[first].name.column,
                           "the network of step " + Quoted(facts.steps[first].name.text) + " has no INITIAL_STEP");
}

// Steps that no chain of transitions leads to from an INITIAL_STEP, in the
// networks that have one.
void CheckReachable(const Facts& facts, const std::vector<bool>& repeated, const Links& links, UnionFind& networks,
                    Reporter& reporter)
{
    std::vector<std::vector<std::size_t>> outgoing(facts.steps.size());
    for (std::size_t t = 0; t < links.from.size(); ++t)
        for (std::size_t from : links.from[t])
            outgoing[from].push_back(t);
    std::vector<bool> reached(facts.steps.size(), false);
    std::vector<bool> networkHasInitial(facts.steps.size(), false);
    std::vector<std::size_t> work;
    for (std::size_t i = 0; i < facts.steps.size(); ++i)
        if (facts.steps[i].initial && !repeated[i]) {
            reached[i] = true;
            networkHasInitial[networks.Find(i)] = true;
            work.push_back(i);
        }
    while (!work.empty()) {
        const std::size_t step = work.back();
        work.pop_back();
        for (std::size_t t : outgoing[step])
            for (std::size_t next : links.to[t])
                if (!reached[next]) {
                    reached[next] = true;
                    work.push_back(next);
                }
    }
    for (std::size_t i = 0; i < facts.steps.size(); ++i)
        if (!repeated[i] && !reached[i] && networkHasInitial[networks.Find(i)])
            reporter.Warning(code::kUnreachableStep, facts.steps[i].name.line, facts.steps[i].name.column,
                             "step " + Quoted(facts.steps[i].name.text) + " cannot be reached from the INITIAL_STEP");
}

}  // namespace

void CheckNetworks(const Facts& facts, Reporter& reporter)
{
    const StepIndex index = IndexSteps(facts, reporter);
    const Links links = Resolve(facts, index, reporter);
    UnionFind networks(facts.steps.size());
    for (std::size_t t = 0; t < links.from.size(); ++t) {
        std::size_t anchor = facts.steps.size();
        for (const auto* list : {&links.from[t], &links.to[t]})
            for (std::size_t s : *list) {
                if (anchor != facts.steps.size())
                    networks.Join(s, anchor);
                anchor = s;
            }
    }
    const std::vector<bool> repeated = Repeated(facts, index);
    CheckInitialSteps(facts, repeated, networks, reporter);
    CheckReachable(facts, repeated, links, networks, reporter);
}

}  // namespace seqcheck
