// Duplicate declarations, undeclared variables and associations with
// unknown actions.
#include <algorithm>
#include <string>

#include "platform/seqcheck/Checks.h"
#include "platform/seqcheck/NameMap.h"
#include "platform/seqcheck/Text.h"

namespace seqcheck {
namespace {

// Takes the result of Find or Lookup as it comes: a negative index means no symbol and is of no
// kind, so callers need no test of their own.
bool IsKind(const SymbolTable& symbols, int symbol, SymbolKind kind)
{
    return symbol >= 0 && symbols.Symbols()[static_cast<std::size_t>(symbol)].kind == kind;
}

// True when the scope or one that encloses it (other than the whole text)
// declares variables, and none inherits names from a base.
bool Declares(const SymbolTable& symbols, int scope)
{
    bool declares = false;
    // Scope 0 is the whole text's, so the walk outwards ends before it.
    for (int s = scope; s > 0; s = symbols.ScopeOf(s).parent) {
        const Scope& here = symbols.ScopeOf(s);
        // One inheriting scope settles the answer whatever the others declare: a name not found
        // may come from the base, so CheckUses must not report it.
        if (here.inherits)
            return false;
        declares = declares || here.hasDeclarations;
    }
    return declares;
}

bool IsImplicit(std::string_view name) { return SameName(name, "EN") || SameName(name, "ENO"); }

void CheckDuplicates(const SymbolTable& symbols, Reporter& reporter)
{
    const std::vector<Symbol>& declarations = symbols.Symbols();
    // Sized for every symbol, so Insert never has to grow it.
    NameMap first(declarations.size());
    // Keyed by scope and kept apart from the other names, so a transition is compared with
    // transitions of its own scope alone.
    NameMap transitions(16);
    const auto tell = [&](const Symbol& d, const Name& original) {
        reporter.Error(code::kDuplicate, d.name.line, d.name.column,
                       Quoted(d.name.text) + " is already declared on line " + reporter.LineText(original.line));
        reporter.AddNote(original.line, original.column, "declared here");
    };
    for (std::size_t i = 0; i < declarations.size(); ++i) {
        const Symbol& d = declarations[i];
        if (d.kind == SymbolKind::Transition) {
            // Insert leaves a stored value as it is, so a third declaration is also reported
            // against the first.
            const auto [earlier, inserted] = transitions.Insert(d.scope, d.name.text, i);
            if (!inserted)
                reporter.Error(code::kDuplicateTransition, d.name.line, d.name.column,
                               "transition " + Quoted(d.name.text) + " is already declared on line "
                                   + reporter.LineText(declarations[earlier].name.line));
            continue;
        }
        if (d.group < 0)
            continue;
        // The names of a scope's own group, and the actions of a body (all
        // in its scope): the table's index tells the first.
        if (d.scope >= 0 && (d.group == symbols.ScopeOf(d.scope).group || d.kind == SymbolKind::Action)) {
            if (symbols.IsFirst(static_cast<int>(i)))
                continue;
            // The first holder of the name may be of another group. Then the map below decides:
            // with a variable X of group 1 and two actions X of group 2, the first action is
            // entered and the second is reported against it.
            const int found = symbols.Find(d.scope, d.name.text);
            if (declarations[static_cast<std::size_t>(found)].group == d.group) {
                tell(d, declarations[static_cast<std::size_t>(found)].name);
                continue;
            }
        }
        const auto [earlier, inserted] = first.Insert(d.group, d.name.text, i);
        if (!inserted)
            tell(d, declarations[earlier].name);
    }
}

bool InSeqBlock(const SymbolTable& symbols, int scope)
{
    for (int s = scope; s > 0; s = symbols.ScopeOf(s).parent)
        if (symbols.ScopeOf(s).kind == ScopeKind::SeqBlock)
            return true;
    return false;
}

// In a SEQ block, the configuration's tags are known without a
// declaration: a name the host lists, or, when the host lists none, any
// dotted name (TIC201.MODE).
bool IsTag(const Use& use, const SymbolTable& symbols, const CheckOptions& options)
{
    if (!InSeqBlock(symbols, use.scope))
        return false;
    // A null list and an empty one differ: with null any dotted name passes, with an empty one no
    // name does.
    if (options.tags == nullptr)
        return use.dotted;
    return std::any_of(options.tags->begin(), options.tags->end(),
                       [&](const std::string& tag) { return SameName(tag, use.name.text); });
}

void CheckUses(Facts& facts, const SymbolTable& symbols, const CheckOptions& options, Reporter& reporter)
{
    NameMap told;
    // One entry for each use, at the same index; the uses skipped below keep this mark.
    facts.useSymbols.assign(facts.uses.size(), kNotLookedUp);
    for (std::size_t i = 0; i < facts.uses.size(); ++i) {
        const Use& use = facts.uses[i];
        if (use.callee || IsImplicit(use.name.text) || !Declares(symbols, use.scope))
            continue;
        const int symbol = symbols.Lookup(use.scope, use.name.text);
        // Stored before the tests that follow, so a failed lookup leaves its negative result here
        // too.
        facts.useSymbols[i] = symbol;
        if (symbol >= 0 || IsTag(use, symbols, options))
            continue;
        // One error for each name and scope: foo and FOO in one scope give a single report, at the
        // first use. The stored value 0 is not read.
        if (told.Insert(use.scope, use.name.text, 0).second)
            reporter.Error(code::kUndeclared, use.name.line, use.name.column,
                           Quoted(use.name.text) + " is not declared");
    }
}

// An association names an action of its own scope, or a variable.
void CheckAssociations(Facts& facts, const SymbolTable& symbols, Reporter& reporter)
{
    for (const Association& a : facts.associations) {
        const int here = symbols.Find(a.scope, a.action.text);
        const int symbol = here >= 0 ? here : symbols.Lookup(a.scope, a.action.text);
        // Replaces what CheckUses stored, since an action of the association's own scope goes
        // before what Lookup finds.
        if (a.use != kNoUse)
            facts.useSymbols[a.use] = symbol;
        // An action must be in the association's own scope, while a variable may come from an
        // enclosing one.
        if (IsKind(symbols, here, SymbolKind::Action) || IsKind(symbols, symbol, SymbolKind::Variable))
            continue;
        reporter.Error(code::kUnknownAction, a.action.line, a.action.column,
                       Quoted(a.action.text) + " is neither an ACTION nor a declared variable");
    }
}

}  // namespace

// The order matters: CheckUses gives facts.useSymbols its size and first values, and
// CheckAssociations then writes into it by index.
void CheckNames(Facts& facts, const SymbolTable& symbols, const CheckOptions& options, Reporter& reporter)
{
    CheckDuplicates(symbols, reporter);
    CheckUses(facts, symbols, options, reporter);
    CheckAssociations(facts, symbols, reporter);
}

}  // namespace seqcheck
