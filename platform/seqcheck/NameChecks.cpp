// Duplicate declarations, undeclared variables and associations with
// unknown actions.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/seqcheck/Checks.h"
#include "platform/seqcheck/Text.h"

namespace seqcheck {
namespace {

using NameSet = std::unordered_set<std::string_view, NameHash, NameEqual>;

// The names of each scope, and which of them are variables.
struct ScopeNames {
    std::vector<NameSet> all;
    std::vector<NameSet> variables;
    std::vector<NameSet> actions;
};

ScopeNames Collect(const Facts& facts)
{
    ScopeNames names{std::vector<NameSet>(facts.scopes.size()), std::vector<NameSet>(facts.scopes.size()),
                     std::vector<NameSet>(facts.scopes.size())};
    for (const Declaration& d : facts.declarations) {
        if (d.scope < 0)
            continue;
        const auto s = static_cast<std::size_t>(d.scope);
        names.all[s].insert(d.name.text);
        if (d.kind == DeclKind::Variable)
            names.variables[s].insert(d.name.text);
        if (d.kind == DeclKind::Action)
            names.actions[s].insert(d.name.text);
    }
    for (const Step& step : facts.steps)
        names.all[static_cast<std::size_t>(step.scope)].insert(step.name.text);
    return names;
}

bool Resolves(const Facts& facts, const std::vector<NameSet>& sets, int scope, std::string_view name)
{
    for (int s = scope; s >= 0; s = facts.scopes[static_cast<std::size_t>(s)].parent)
        if (sets[static_cast<std::size_t>(s)].contains(name))
            return true;
    return false;
}

// True when the scope or one that encloses it (other than the whole text)
// declares variables, and none inherits names from a base.
bool Declares(const Facts& facts, int scope)
{
    bool declares = false;
    for (int s = scope; s > 0; s = facts.scopes[static_cast<std::size_t>(s)].parent) {
        const Scope& here = facts.scopes[static_cast<std::size_t>(s)];
        if (here.inherits)
            return false;
        declares = declares || here.hasDeclarations;
    }
    return declares;
}

bool IsImplicit(std::string_view name) { return SameName(name, "EN") || SameName(name, "ENO"); }

std::string Quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

void CheckDuplicates(const Facts& facts, Reporter& reporter)
{
    struct Key {
        int group;
        std::string_view name;
        bool operator==(const Key& o) const { return group == o.group && SameName(name, o.name); }
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const { return NameHash{}(k.name) * 31 + static_cast<std::size_t>(k.group); }
    };
    std::unordered_map<Key, const Declaration*, KeyHash> first;
    for (const Declaration& d : facts.declarations) {
        if (d.group < 0)
            continue;
        const auto [it, inserted] = first.emplace(Key{d.group, d.name.text}, &d);
        if (!inserted)
            reporter.Error(code::kDuplicate, d.name.line, d.name.column,
                           Quoted(d.name.text) + " is already declared on line " + std::to_string(it->second->name.line));
    }
}

void CheckUses(const Facts& facts, const ScopeNames& names, Reporter& reporter)
{
    std::unordered_set<std::pair<int, std::string_view>, decltype([](const std::pair<int, std::string_view>& p) {
                           return NameHash{}(p.second) * 31 + static_cast<std::size_t>(p.first);
                       }),
                       decltype([](const std::pair<int, std::string_view>& a, const std::pair<int, std::string_view>& b) {
                           return a.first == b.first && SameName(a.second, b.second);
                       })>
        told;
    for (const Use& use : facts.uses) {
        if (use.callee || !Declares(facts, use.scope) || IsImplicit(use.name.text))
            continue;
        if (Resolves(facts, names.all, use.scope, use.name.text))
            continue;
        if (told.insert({use.scope, use.name.text}).second)
            reporter.Error(code::kUndeclared, use.name.line, use.name.column,
                           Quoted(use.name.text) + " is not declared");
    }
}

void CheckAssociations(const Facts& facts, const ScopeNames& names, Reporter& reporter)
{
    for (const Association& a : facts.associations) {
        const auto s = static_cast<std::size_t>(a.scope);
        if (names.actions[s].contains(a.action.text) || Resolves(facts, names.variables, a.scope, a.action.text))
            continue;
        reporter.Error(code::kUnknownAction, a.action.line, a.action.column,
                       Quoted(a.action.text) + " is neither an ACTION nor a declared variable");
    }
}

}  // namespace

void CheckNames(const Facts& facts, Reporter& reporter)
{
    const ScopeNames names = Collect(facts);
    CheckDuplicates(facts, reporter);
    CheckUses(facts, names, reporter);
    CheckAssociations(facts, names, reporter);
}

}  // namespace seqcheck
