/*
 * Decides whether a declared name may be renamed and collects the places to change. PlanRename
 * resolves the symbol at the offset, refuses kinds and uses it cannot follow, gathers the
 * references and then tests the new name, first as a word and then against the declarations
 * visible at its places. The helpers return the reason for a refusal as text, and an empty string
 * means no objection. Nothing is edited here: the caller receives a plan with either a refusal or
 * the symbol and its places.
 */
#include "platform/seqcheck/NavigationRename.h"

#include "platform/lexis/LineScanner.h"
#include "platform/lexis/Rules.h"
#include "platform/seqcheck/Navigation.h"
#include "platform/seqcheck/NavigationParts.h"
#include "platform/seqcheck/Text.h"

namespace seqcheck {
namespace {

std::string Quoted(std::string_view word)
{
    return std::string("\"").append(word).append("\"");
}

// Why `word` cannot name anything the code declares, or "".
std::string WordRefusal(std::string_view word)
{
    if (!IsIdentifier(word))
        return Quoted(word) + " is not an identifier";
    const lexis::Rules& rules = lexis::StructuredText();
    // Reserved words come from the same rules the lexer side uses, compared with its own SameWord.
    for (const std::string_view keyword : rules.keywords)
        if (lexis::SameWord(word, keyword))
            return Quoted(word) + " is a keyword";
    for (const std::string_view type : rules.types)
        if (lexis::SameWord(word, type))
            return Quoted(word) + " is an elementary type";
    if (FindStandardFunctionBlock(word) >= 0)
        return Quoted(word) + " is a standard function block";
    if (FindStandardFunction(word).has_value())
        return Quoted(word) + " is a standard function";
    return {};
}

// `how` follows the quoted name directly, so it has to begin with a blank.
std::string TakenBy(const Model& model, int other, std::string_view how)
{
    const Symbol& s = model.symbols.Symbols()[static_cast<std::size_t>(other)];
    return Quoted(s.name.text).append(how).append(" (line ").append(std::to_string(s.name.line)).append(")");
}

// The other field of the structure that declares `field` named `name`, or -1.
int SiblingField(const Model& model, std::string_view text, const Symbol& field, std::string_view name)
{
    const Node& declaration = model.tree[field.node];
    // Fields belong to no scope, so their structure is found by position: a struct type whose
    // source range encloses the field's declaration is searched for the name.
    for (TypeId id = 0; id < model.types.Size(); ++id) {
        const Type& type = model.types[id];
        if (type.kind != TypeKind::Struct || type.node == kNoNode || declaration.begin < model.tree[type.node].begin ||
            declaration.end > model.tree[type.node].end)
            continue;
        const int other = nav::MemberOf(model, text, id, name);
        if (other >= 0)
            return other;
    }
    return -1;
}

// Why `symbol` cannot be called `newName` at its places, or "".
std::string Clash(const Model& model, std::string_view text, int symbol, const std::vector<Name>& places,
                  std::string_view newName)
{
    const Symbol& s = model.symbols.Symbols()[static_cast<std::size_t>(symbol)];
    // A negative scope marks a field, which can only collide with its siblings.
    if (s.scope < 0) {
        const int other = SiblingField(model, text, s, newName);
        return other >= 0 && other != symbol ? TakenBy(model, other, " is already a field of this structure") : "";
    }
    // Finding the symbol itself is no clash, so a new name that still resolves to it passes.
    if (const int other = model.symbols.Find(s.scope, newName); other >= 0 && other != symbol)
        return TakenBy(model, other, " is already declared here");
    if (const int other = model.symbols.Lookup(s.scope, newName); other >= 0 && other != symbol)
        return TakenBy(model, other, " is declared around it and would be hidden");
    for (const Name& place : places) {
        // The pointer difference is valid only because the places are views into this same `text`;
        // views into a copy would break it.
        const std::size_t at = static_cast<std::size_t>(place.text.data() - text.data());
        if (at > 0 && text[at - 1] == '.')
            continue;  // a member: its structure or block answers for it
        // Looks the new name up from where each use stands. If a global `a` is used in a POU with
        // a local `b`, renaming `a` to `b` would make that use mean the local.
        const int other = model.symbols.Lookup(model.symbols.ScopeAt(at), newName);
        if (other >= 0 && other != symbol)
            return TakenBy(model, other, " is declared nearer to line " + std::to_string(place.line) + " and would take it over");
    }
    return {};
}

// Where an initialiser "(name := ...)" of a structure or function block
// names a member spelt as `symbol` (initialisers carry no types to tell
// which structure they fill), or "".
std::string InInitialiser(const Model& model, std::string_view text, int symbol)
{
    const Symbol& s = model.symbols.Symbols()[static_cast<std::size_t>(symbol)];
    // Only fields and variables owned by a POU can be named in an initialiser; other symbols skip
    // the scan.
    const bool member = s.kind == SymbolKind::Field ||
                        (s.kind == SymbolKind::Variable && model.symbols.ScopeOf(s.owner).kind == ScopeKind::Pou);
    if (!member)
        return {};
    // The match is by spelling alone, so an initialiser of an unrelated structure with a member of
    // that name also blocks the rename.
    for (NodeId id = 0; id < model.tree.Size(); ++id) {
        const Node& node = model.tree[id];
        if (node.kind == NodeKind::FieldInit && node.first != kNoNode &&
            SameName(model.tree.TextOf(text, node.first), s.name.text))
            return Quoted(s.name.text)
                .append(" also stands in an initialiser (line ")
                .append(std::to_string(node.line))
                .append("), which a rename does not follow");
    }
    return {};
}

}  // namespace

bool IsIdentifier(std::string_view word)
{
    // The empty test must come first, as word[0] and back() need a byte. A trailing underscore is
    // refused here and a double one in the loop, so `a_` and `a__b` fail while `a_b` passes.
    if (word.empty() || !lexis::IsWordStart(word[0]) || word.back() == '_')
        return false;
    for (std::size_t i = 1; i < word.size(); ++i)
        if (!lexis::IsWordByte(word[i]) || (word[i] == '_' && word[i - 1] == '_'))
            return false;
    return true;
}

RenamePlan PlanRename(const Model& model, std::string_view text, std::size_t offset, std::string_view newName)
{
    RenamePlan plan;
    const int symbol = SymbolAt(model, text, offset);
    if (symbol < 0) {
        plan.refusal = "no name declared in this text stands here";
        return plan;
    }
    const SymbolKind kind = model.symbols.Symbols()[static_cast<std::size_t>(symbol)].kind;
    if (kind == SymbolKind::Configuration || kind == SymbolKind::Resource) {
        plan.refusal = "a configuration or resource keeps its name here";
        return plan;
    }
    // Checked before the references are gathered, and regardless of the new name.
    plan.refusal = InInitialiser(model, text, symbol);
    if (!plan.refusal.empty())
        return plan;
    std::vector<Name> places = References(model, text, symbol);
    // An empty new name skips the checks on the word, so a caller can ask whether a rename is
    // possible and which places it covers.
    if (!newName.empty()) {
        plan.refusal = WordRefusal(newName);
        if (plan.refusal.empty())
            plan.refusal = Clash(model, text, symbol, places, newName);
        if (!plan.refusal.empty())
            return plan;
    }
    // Symbol and places are filled in only once every check has passed; a refused plan carries
    // just its reason.
    plan.symbol = symbol;
    plan.places = std::move(places);
    return plan;
}

}  // namespace seqcheck
