// Duplicate declarations, undeclared variables and associations with
// unknown actions.
#include <string>

#include "platform/seqcheck/Checks.h"
#include "platform/seqcheck/NameMap.h"

namespace seqcheck {
namespace {

// The names of each scope (tag: the scope), and which of them are
// variables and actions.
struct ScopeNames {
    NameMap all;
    NameMap variables;
    NameMap actions;
};

// Only presence matters in these maps, hence the value 0 throughout. They are filled from all the
// facts before any check runs, so a name may be used ahead of its declaration.
ScopeNames Collect(const Facts& facts)
{
    const std::size_t expected = facts.declarations.size() + facts.steps.size();
    ScopeNames names{NameMap(expected), NameMap(expected), NameMap(16)};
    for (const Declaration& d : facts.declarations) {
        if (d.scope < 0)
            continue;
        names.all.Insert(d.scope, d.name.text, 0);
        if (d.kind == DeclKind::Variable)
            names.variables.Insert(d.scope, d.name.text, 0);
        if (d.kind == DeclKind::Action)
            names.actions.Insert(d.scope, d.name.text, 0);
    }
    // Step names go into `all` alone: a use of one resolves, but a step does not satisfy an
    // association.
    for (const Step& step : facts.steps)
        names.all.Insert(step.scope, step.name.text, 0);
    return names;
}

bool Resolves(const Facts& facts, const NameMap& names, int scope, std::string_view name)
{
    // Walks outward from the inner scope; a negative parent ends the chain.
    for (int s = scope; s >= 0; s = facts.scopes[static_cast<std::size_t>(s)].parent)
        if (names.Find(s, name) != nullptr)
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
        // One inheriting scope on the way outranks declarations already seen, because a name
        // missing here may come from the base.
        if (here.inherits)
            return false;
        declares = declares || here.hasDeclarations;
    }
    return declares;
}

// These two names are exempt from the undeclared check, whether or not the scope declares them.
bool IsImplicit(std::string_view name) { return SameName(name, "EN") || SameName(name, "ENO"); }

std::string Quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

void CheckDuplicates(const Facts& facts, Reporter& reporter)
{
    NameMap first(facts.declarations.size());
    for (std::size_t i = 0; i < facts.declarations.size(); ++i) {
        const Declaration& d = facts.declarations[i];
        if (d.group < 0)
            continue;
        const auto [earlier, inserted] = first.Insert(d.group, d.name.text, i);
        if (!inserted)
            reporter.Error(code::kDuplicate, d.name.line, d.name.column,
                           Quoted(d.name.text) + " is already declared on line "
                               + std::to_string(facts.declarations[earlier].name.line));
    }
}

void CheckUses(const Facts& facts, const ScopeNames& names, Reporter& reporter)
{
    NameMap told;
    for (const Use& use : facts.uses) {
        if (use.callee || IsImplicit(use.name.text) || !Declares(facts, use.scope))
            continue;
        if (Resolves(facts, names.all, use.scope, use.name.text))
            continue;
        // Keyed by scope and name, so a name used many times gets one error in each scope that
        // uses it.
        if (told.Insert(use.scope, use.name.text, 0).second)
            reporter.Error(code::kUndeclared, use.name.line, use.name.column,
                           Quoted(use.name.text) + " is not declared");
    }
}

void CheckAssociations(const Facts& facts, const ScopeNames& names, Reporter& reporter)
{
    for (const Association& a : facts.associations) {
        // The action must belong to the association's own scope, while a variable may also come
        // from an enclosing one.
        if (names.actions.Find(a.scope, a.action.text) != nullptr || Resolves(facts, names.variables, a.scope, a.action.text))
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
