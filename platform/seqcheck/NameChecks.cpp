// Duplicate declarations, undeclared variables and associations with
// unknown actions.
#include <string>

#include "platform/seqcheck/Checks.h"
#include "platform/seqcheck/NameMap.h"

namespace seqcheck {
namespace {

// Which names of each scope (tag: the scope) are variables and actions.
struct ScopeNames {
    NameMap variables;
    NameMap actions;
};

ScopeNames Collect(const SymbolTable& symbols)
{
    ScopeNames names{NameMap(symbols.Symbols().size()), NameMap(16)};
    for (const Symbol& d : symbols.Symbols()) {
        if (d.scope < 0)
            continue;
        if (d.kind == SymbolKind::Variable)
            names.variables.Insert(d.scope, d.name.text, 0);
        if (d.kind == SymbolKind::Action)
            names.actions.Insert(d.scope, d.name.text, 0);
    }
    return names;
}

bool Resolves(const SymbolTable& symbols, const NameMap& names, int scope, std::string_view name)
{
    for (int s = scope; s >= 0; s = symbols.ScopeOf(s).parent)
        if (names.Find(s, name) != nullptr)
            return true;
    return false;
}

// True when the scope or one that encloses it (other than the whole text)
// declares variables, and none inherits names from a base.
bool Declares(const SymbolTable& symbols, int scope)
{
    bool declares = false;
    for (int s = scope; s > 0; s = symbols.ScopeOf(s).parent) {
        const Scope& here = symbols.ScopeOf(s);
        if (here.inherits)
            return false;
        declares = declares || here.hasDeclarations;
    }
    return declares;
}

bool IsImplicit(std::string_view name) { return SameName(name, "EN") || SameName(name, "ENO"); }

std::string Quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

void CheckDuplicates(const SymbolTable& symbols, Reporter& reporter)
{
    const std::vector<Symbol>& declarations = symbols.Symbols();
    NameMap first(declarations.size());
    for (std::size_t i = 0; i < declarations.size(); ++i) {
        const Symbol& d = declarations[i];
        if (d.group < 0)
            continue;
        const auto [earlier, inserted] = first.Insert(d.group, d.name.text, i);
        if (!inserted)
            reporter.Error(code::kDuplicate, d.name.line, d.name.column,
                           Quoted(d.name.text) + " is already declared on line "
                               + std::to_string(declarations[earlier].name.line));
    }
}

void CheckUses(const Facts& facts, const SymbolTable& symbols, Reporter& reporter)
{
    NameMap told;
    for (const Use& use : facts.uses) {
        if (use.callee || IsImplicit(use.name.text) || !Declares(symbols, use.scope))
            continue;
        if (symbols.Lookup(use.scope, use.name.text) >= 0)
            continue;
        if (told.Insert(use.scope, use.name.text, 0).second)
            reporter.Error(code::kUndeclared, use.name.line, use.name.column,
                           Quoted(use.name.text) + " is not declared");
    }
}

void CheckAssociations(const Facts& facts, const SymbolTable& symbols, const ScopeNames& names, Reporter& reporter)
{
    for (const Association& a : facts.associations) {
        if (names.actions.Find(a.scope, a.action.text) != nullptr
            || Resolves(symbols, names.variables, a.scope, a.action.text))
            continue;
        reporter.Error(code::kUnknownAction, a.action.line, a.action.column,
                       Quoted(a.action.text) + " is neither an ACTION nor a declared variable");
    }
}

}  // namespace

void CheckNames(const Facts& facts, const SymbolTable& symbols, Reporter& reporter)
{
    const ScopeNames names = Collect(symbols);
    CheckDuplicates(symbols, reporter);
    CheckUses(facts, symbols, reporter);
    CheckAssociations(facts, symbols, names, reporter);
}

}  // namespace seqcheck
