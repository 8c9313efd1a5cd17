/*
 * Answers questions about places in a text from its finished model: which symbol a word means,
 * where that symbol is used, how to describe it, what the outline shows and what can complete a
 * word. The helpers in nav read the text backwards from an offset to find a word, the chain before
 * a '.' or the callee before a parenthesis, and then resolve it through the model's scopes and
 * types. The model is only read. The text passed in must be the very bytes the model was built
 * over, because symbol names are views into it and some steps compare or subtract their addresses.
 */
#include "platform/seqcheck/Navigation.h"
#include "platform/seqcheck/NavigationParts.h"

#include <algorithm>
#include <unordered_set>

#include "platform/lexis/LineScanner.h"
#include "platform/lexis/ReservedWords.h"
#include "platform/seqcheck/StandardLibrary.h"
#include "platform/seqcheck/Text.h"

namespace seqcheck {
namespace nav {

// Steps back over word bytes, after bringing an offset past the end back to the end. Without a
// word byte before the offset it returns the offset, which callers read as an empty word when
// WordEnd gives the same.
std::size_t WordStart(std::string_view text, std::size_t offset)
{
    offset = std::min(offset, text.size());
    while (offset > 0 && lexis::IsWordByte(text[offset - 1]))
        --offset;
    return offset;
}

// Returns the offset unchanged when no word byte stands there or it is past the end.
std::size_t WordEnd(std::string_view text, std::size_t offset)
{
    while (offset < text.size() && lexis::IsWordByte(text[offset]))
        ++offset;
    return offset;
}

// A negative index or one beyond symbolTypes gives kUnknownType, so the result of a failed lookup
// can be passed in.
TypeId TypeOfSymbol(const Model& model, int symbol)
{
    return symbol >= 0 && static_cast<std::size_t>(symbol) < model.symbolTypes.size()
               ? model.symbolTypes[static_cast<std::size_t>(symbol)]
               : kUnknownType;
}

// The field symbol of a structure type named `name`, or -1.
int FieldOf(const Model& model, std::string_view text, const Type& type, std::string_view name)
{
    // Walks the structure's fields in the tree; a field's first child is its name.
    for (NodeId field = model.tree[type.node].first; field != kNoNode; field = model.tree[field].next) {
        const NodeId fieldName = model.tree[field].first;
        if (model.tree[field].kind != NodeKind::Field || fieldName == kNoNode ||
            !SameName(model.tree.TextOf(text, fieldName), name))
            continue;
        // The tree knows nothing of symbol indexes, so the field's symbol is found by its node, in
        // a pass over the whole table.
        const auto& symbols = model.symbols.Symbols();
        for (std::size_t s = 0; s < symbols.size(); ++s)
            if (symbols[s].node == field)
                return static_cast<int>(s);
    }
    return -1;
}

// What a value of `type` calls `name` after a '.', or -1.
int MemberOf(const Model& model, std::string_view text, TypeId typeId, std::string_view name)
{
    const Type& type = model.types[typeId];
    // Find rather than Lookup: a name of a scope around the function block is not one of its
    // members.
    if (type.kind == TypeKind::FunctionBlock && type.scope >= 0)
        return model.symbols.Find(type.scope, name);
    if (type.kind == TypeKind::Struct && type.node != kNoNode)
        return FieldOf(model, text, type, name);
    return -1;
}

// Arrays and references stand for what they hold when a member follows.
TypeId Through(const Model& model, TypeId type)
{
    // Each round peels off one layer, so an array of references to a structure takes two. The
    // limit of 16 ends the loop for a type that leads back to itself.
    for (int guard = 0; guard < 16; ++guard) {
        const TypeKind kind = model.types.KindOf(type);
        if (kind != TypeKind::Array && kind != TypeKind::Ref && kind != TypeKind::Subrange)
            return type;
        type = model.types[type].base;
    }
    return type;
}

// The names of the chain "a.b[i].c" that ends just before `dot`, first first.
std::vector<std::string_view> ChainBefore(std::string_view text, std::size_t dot)
{
    std::vector<std::string_view> names;
    std::size_t at = dot;
    for (;;) {
        // Indexes are skipped: a[i].b names a's element.
        while (at > 0 && text[at - 1] == ']') {
            // Counts brackets from the right, so nested indexes are skipped whole: in a[b[1]] the
            // depth goes 1, 2, 1, 0 and the walk stops at the outer '['. An unmatched ']' ends at
            // the start of the text.
            int depth = 0;
            do {
                --at;
                depth += text[at] == ']' ? 1 : text[at] == '[' ? -1 : 0;
            } while (at > 0 && depth > 0);
        }
        // After an index, at stands on its '[', so the word before it is the array's name.
        const std::size_t start = WordStart(text, at);
        if (start == at)
            break;
        names.push_back(text.substr(start, at - start));
        if (start == 0 || text[start - 1] != '.')
            break;
        at = start - 1;
    }
    // For "a.b[i].c" the names were collected as c, b, a; resolving has to start at a.
    std::reverse(names.begin(), names.end());
    return names;
}

// Resolves from left to right: the first name is looked up from the scope around the dot, and each
// later one is a member of the type found so far. For "a.b" the type of a is taken through arrays
// and references before b is sought in it.
Resolved ResolveChain(const Model& model, std::string_view text, std::size_t dot)
{
    const std::vector<std::string_view> names = ChainBefore(text, dot);
    Resolved resolved;
    for (std::size_t i = 0; i < names.size(); ++i) {
        resolved.symbol = i == 0 ? model.symbols.Lookup(model.symbols.ScopeAt(dot), names[0])
                                 : MemberOf(model, text, Through(model, resolved.type), names[i]);
        // A fresh result, so that the symbol and type of a half-resolved chain do not reach the
        // caller.
        if (resolved.symbol < 0)
            return {};
        resolved.type = TypeOfSymbol(model, resolved.symbol);
    }
    return resolved;
}

int SymbolOfWord(const Model& model, std::string_view text, std::size_t start, std::size_t end)
{
    if (start == end)
        return -1;
    const std::string_view word = text.substr(start, end - start);
    // A word after a '.' belongs to what stands before it. Looking it up in the scope instead
    // could find an unrelated variable of the same name.
    if (start > 0 && text[start - 1] == '.') {
        const Resolved base = ResolveChain(model, text, start - 1);
        return base.symbol < 0 ? -1 : MemberOf(model, text, Through(model, base.type), word);
    }
    return model.symbols.Lookup(model.symbols.ScopeAt(start), word);
}

// Prefers the type as the declaration spells it and falls back on the name of the type the model
// found; empty when that is unknown. The index must be that of the symbol, since the types are
// stored by index.
std::string TypeText(const Model& model, std::string_view text, const Symbol& symbol, int index)
{
    if (symbol.type != kNoNode)
        return std::string(model.tree.TextOf(text, symbol.type));
    const TypeId type = TypeOfSymbol(model, index);
    return type == kUnknownType ? std::string() : model.types.Name(type);
}

// The comments on the line of a declaration, after its name.
std::string CommentAfter(std::string_view text, const Name& name)
{
    // The name is a view into the text, so the difference of the pointers is its offset. With a
    // copy of the text it would mean nothing.
    const std::size_t start = static_cast<std::size_t>(name.text.data() - text.data());
    std::size_t end = text.find('\n', start);
    end = end == std::string_view::npos ? text.size() : end;
    // The scan starts at the name and stops at the line's end, so comments before the name are
    // left out and one that runs on is cut there.
    const std::string_view rest = text.substr(start, end - start);
    std::string comments;
    lexis::LineScanner scanner(lexis::StructuredText(), rest, lexis::kCode);
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a literal + a string temporary.
    for (lexis::Piece piece; scanner.Next(piece);)
        if (piece.kind == lexis::Piece::Comment)
            comments.append(comments.empty() ? "" : " ").append(rest.substr(piece.start, piece.length));
    // A comment that reaches the end of a CRLF line carries the '\r' with it.
    while (!comments.empty() && (comments.back() == '\r' || comments.back() == ' '))
        comments.pop_back();
    return comments;
}

std::string KindWord(const Model& model, const Symbol& symbol)
{
    switch (symbol.kind) {
    // A variable without a section of its own is shown as VAR.
    case SymbolKind::Variable: return std::string(KeywordText(symbol.section == Kw::None ? Kw::VAR : symbol.section));
    case SymbolKind::Pou: return std::string(KeywordText(symbol.pou));
    case SymbolKind::Method: return "METHOD";
    case SymbolKind::Type: return "TYPE";
    case SymbolKind::EnumValue: return "value";
    case SymbolKind::Field: return "field";
    case SymbolKind::Action: return "ACTION";
    case SymbolKind::Step:
        return symbol.node != kNoNode && (model.tree[symbol.node].flags & kInitial) ? "INITIAL_STEP" : "STEP";
    case SymbolKind::Transition: return "TRANSITION";
    case SymbolKind::Configuration: return "CONFIGURATION";
    case SymbolKind::Resource: return "RESOURCE";
    }
    return {};
}

bool StartsWith(std::string_view word, std::string_view prefix)
{
    // The size test keeps a word shorter than the prefix from matching; letter case is ignored, as
    // in SameName.
    return word.size() >= prefix.size() && SameName(word.substr(0, prefix.size()), prefix);
}

std::string ParamText(const Model& model, const StandardParam& param)
{
    // A parameter that takes more than one elementary type has no single name to show.
    if (param.type.generic || param.type.family)
        return "ANY";
    return model.types.Name(Elementary(param.type.kind));
}


// Finds what is called at a parenthesis by the word before it. The result stays empty without a
// word or after a keyword; otherwise it has at least a name, and for a POU, a method or a function
// block instance also where its parameters are found.
Callee CalleeBefore(const Model& model, std::string_view text, std::size_t paren)
{
    std::size_t end = std::min(paren, text.size());
    // Blanks and tabs may stand between the name and the parenthesis; a line break ends the
    // search.
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    const std::size_t start = WordStart(text, end);
    Callee callee;
    if (start == end)
        return callee;
    callee.name = std::string(text.substr(start, end - start));
    if (FindKeyword(callee.name) != Kw::None) {
        callee.name.clear();  // IF (, a AND (: an expression's parenthesis
        return callee;
    }
    const int symbol = SymbolOfWord(model, text, start, end);
    // The standard library is asked only when the text gives the name no meaning, so the text's
    // own declaration goes first.
    if (symbol < 0) {
        callee.standardFunction = FindStandardFunction(callee.name).has_value();
        return callee;
    }
    const Symbol& s = model.symbols.Symbols()[static_cast<std::size_t>(symbol)];
    // Called by its own name: the parameters are in the scope that the POU or method opens.
    if (s.kind == SymbolKind::Pou || s.kind == SymbolKind::Method) {
        callee.scope = s.opens;
        callee.pou = symbol;
        return callee;
    }
    // Otherwise the name may be an instance. Arrays and references are passed through, so
    // timers[1]( would reach the element's block type once its name is resolved.
    const TypeId typeId = Through(model, TypeOfSymbol(model, symbol));
    const Type& type = model.types[typeId];
    if (type.kind != TypeKind::FunctionBlock)
        return callee;
    // From here the name is the block's, not the instance's: an instance t1 of TON gives TON.
    callee.name = model.types.Name(typeId);
    callee.standardBlock = type.standard;
    // A standard block has no scope in the text, so scope and pou are -1 and its number in
    // standardBlock tells its parameters.
    callee.scope = type.standard >= 0 ? -1 : type.scope;
    callee.pou = type.standard >= 0 ? -1 : type.symbol;
    return callee;
}

// Accepts only names from the three parameter sections. A local variable of the callee gives -1,
// as does a callee without a scope, such as a standard block.
int ParameterOf(const Model& model, const Callee& callee, std::string_view name)
{
    if (callee.scope < 0)
        return -1;
    const int symbol = model.symbols.Find(callee.scope, name);
    if (symbol < 0)
        return -1;
    const Kw section = model.symbols.Symbols()[static_cast<std::size_t>(symbol)].section;
    return section == Kw::VAR_INPUT || section == Kw::VAR_OUTPUT || section == Kw::VAR_IN_OUT ? symbol : -1;
}

} // namespace nav

namespace {

using namespace nav;

// Kept apart from -1, which says that the word is a formal argument's name but no parameter was
// found for it.
inline constexpr int kNotFormal = -2;

// The parameter a formal argument's name at text[start, end) stands for (-1
// when its callee has none of that name), or kNotFormal when the word is no
// formal argument's name.
int FormalParameterAt(const Model& model, std::string_view text, std::size_t start, std::size_t end)
{
    // A cheap look at the text first: a word not followed by := or => is turned away before the
    // tree is searched.
    std::size_t after = end;
    while (after < text.size() && (text[after] == ' ' || text[after] == '\t'))
        ++after;
    const std::string_view op = text.substr(after, 2);
    if (start == end || (op != ":=" && op != "=>"))
        return kNotFormal;
    // A plain assignment x := 1 passes the test above too, so the tree decides: the path must end
    // in Call, ArgumentList, FormalArgument or OutputArgument, Name.
    const std::vector<NodeId> path = model.tree.PathTo(start);
    const std::size_t n = path.size();
    if (n < 4 || model.tree[path[n - 1]].kind != NodeKind::Name)
        return kNotFormal;
    const NodeKind argument = model.tree[path[n - 2]].kind;
    if ((argument != NodeKind::FormalArgument && argument != NodeKind::OutputArgument) ||
        model.tree[path[n - 3]].kind != NodeKind::ArgumentList || model.tree[path[n - 4]].kind != NodeKind::Call)
        return kNotFormal;
    // The callee is the call's first child, and CalleeBefore reads backwards from its end.
    const NodeId callee = model.tree[path[n - 4]].first;
    return ParameterOf(model, CalleeBefore(model, text, model.tree[callee].end), text.substr(start, end - start));
}

// Marks the names of the formal arguments of every call (F(name := ...)),
// which name the callee's parameters rather than what the caller sees, and
// adds those that name `symbol` to `places`.
std::vector<bool> FormalNames(const Model& model, std::string_view text, std::string_view spelling, int symbol,
                              std::vector<Name>& places)
{
    // Indexed by node, so callers can ask about a node while they walk the tree.
    std::vector<bool> formal(model.tree.Size(), false);
    for (NodeId id = 0; id < model.tree.Size(); ++id) {
        const NodeId callee = model.tree[id].kind == NodeKind::Call ? model.tree[id].first : kNoNode;
        const NodeId arguments = callee == kNoNode ? kNoNode : model.tree[callee].next;
        if (arguments == kNoNode || model.tree[arguments].kind != NodeKind::ArgumentList)
            continue;
        for (NodeId argument = model.tree[arguments].first; argument != kNoNode;
             argument = model.tree[argument].next) {
            const Node& a = model.tree[argument];
            if ((a.kind != NodeKind::FormalArgument && a.kind != NodeKind::OutputArgument) || a.first == kNoNode ||
                model.tree[a.first].kind != NodeKind::Name)
                continue;
            // Marked whatever its spelling, so callers skip every formal name and do not resolve
            // it in the scope of the call.
            formal[a.first] = true;
            const Node& name = model.tree[a.first];
            const std::string_view spelt = model.tree.TextOf(text, a.first);
            // Comparing the spelling first saves resolving the callee for names that cannot match.
            if (SameName(spelt, spelling) &&
                ParameterOf(model, CalleeBefore(model, text, model.tree[callee].end), spelt) == symbol)
                places.push_back({spelt, static_cast<int>(name.line), static_cast<int>(name.column)});
        }
    }
    return formal;
}

Completion::Kind CompletionKind(SymbolKind kind)
{
    switch (kind) {
    case SymbolKind::Pou:
    case SymbolKind::Method: return Completion::Pou;
    case SymbolKind::Type: return Completion::Type;
    case SymbolKind::EnumValue: return Completion::EnumValue;
    case SymbolKind::Field: return Completion::Member;
    case SymbolKind::Step:
    case SymbolKind::Transition: return Completion::Step;
    case SymbolKind::Action: return Completion::Action;
    // Configurations and resources are offered as variables too.
    default: return Completion::Variable;
    }
}

void Members(const Model& model, std::string_view text, TypeId typeId, std::vector<Completion>& out)
{
    const Type& type = model.types[typeId];
    // A step has no scope to list; its two members are the activity flag X and the elapsed time T.
    if (type.kind == TypeKind::Step) {
        out.push_back({"X", "BOOL", Completion::Member});
        out.push_back({"T", "TIME", Completion::Member});
    } else if (type.kind == TypeKind::FunctionBlock && type.standard >= 0) {
        for (const StandardParam& param : StandardFunctionBlockAt(type.standard).params)
            out.push_back({std::string(param.name), ParamText(model, param), Completion::Member});
    } else if (type.kind == TypeKind::FunctionBlock && type.scope >= 0) {
        for (const std::uint32_t s : model.symbols.InScope(type.scope)) {
            const Symbol& symbol = model.symbols.Symbols()[s];
            // Only methods and parameters are offered, so the block's local variables stay out of
            // the list.
            if (symbol.kind == SymbolKind::Method || symbol.section == Kw::VAR_INPUT ||
                symbol.section == Kw::VAR_OUTPUT || symbol.section == Kw::VAR_IN_OUT)
                out.push_back({std::string(symbol.name.text), TypeText(model, text, symbol, static_cast<int>(s)),
                               Completion::Member});
        }
    } else if (type.kind == TypeKind::Struct && type.node != kNoNode) {
        for (NodeId field = model.tree[type.node].first; field != kNoNode; field = model.tree[field].next) {
            const NodeId name = model.tree[field].first;
            // A field's type is the sibling after its name; when it is absent, the detail stays
            // empty.
            const NodeId fieldType = name == kNoNode ? kNoNode : model.tree[name].next;
            if (model.tree[field].kind == NodeKind::Field && name != kNoNode)
                out.push_back({std::string(model.tree.TextOf(text, name)),
                               fieldType == kNoNode ? std::string() : std::string(model.tree.TextOf(text, fieldType)),
                               Completion::Member});
        }
    }
}

} // namespace

std::size_t OffsetAt(std::string_view text, int line, int column)
{
    std::size_t at = 0;
    for (; line > 0; --line) {
        const std::size_t lf = text.find('\n', at);
        if (lf == std::string_view::npos)
            return text.size();
        at = lf + 1;
    }
    std::size_t end = text.find('\n', at);
    end = end == std::string_view::npos ? text.size() : end;
    // The '\r' belongs to the line break, so a column past the end stops in front of it.
    if (end > at && text[end - 1] == '\r')
        --end;
    return std::min(at + static_cast<std::size_t>(std::max(0, column)), end);
}

int SymbolAt(const Model& model, std::string_view text, std::size_t offset)
{
    // Going back first and then forward gives the whole word, also when the offset is just behind
    // its last byte.
    const std::size_t start = WordStart(text, offset);
    const std::size_t end = WordEnd(text, start);
    // Must come before the lookup by scope: in F(x := 1) the name x means F's parameter, even if
    // the caller has an x. An unknown parameter returns -1 here instead of falling through to the
    // caller's.
    if (const int parameter = FormalParameterAt(model, text, start, end); parameter != kNotFormal)
        return parameter;
    if (const int symbol = SymbolOfWord(model, text, start, end); symbol >= 0)
        return symbol;
    // A declaration that resolves only after a '.': a structure's field.
    const auto& symbols = model.symbols.Symbols();
    // Compares addresses, not spellings, so only the symbol declared at this very place matches.
    for (std::size_t s = 0; s < symbols.size(); ++s)
        if (symbols[s].name.text.data() == text.data() + start && start != end)
            return static_cast<int>(s);
    return -1;
}

std::vector<Name> References(const Model& model, std::string_view text, int symbol)
{
    std::vector<Name> places;
    if (symbol < 0)
        return places;
    const Symbol& target = model.symbols.Symbols()[static_cast<std::size_t>(symbol)];
    // The declaration goes first and stays there; callers can rely on the front element.
    places.push_back(target.name);
    // Formal arguments are resolved through their callee and added here, so the loop below passes
    // over them.
    const std::vector<bool> formal = FormalNames(model, text, target.name.text, symbol, places);
    for (NodeId id = 0; id < model.tree.Size(); ++id) {
        const Node& node = model.tree[id];
        if ((node.kind != NodeKind::Name && node.kind != NodeKind::NameRef) || formal[id])
            continue;
        const std::string_view spelt = model.tree.TextOf(text, id);
        // The second test leaves out the declaration's own node, which is already in the list.
        if (!SameName(spelt, target.name.text) || spelt.data() == target.name.text.data())
            continue;
        // The same spelling may mean another symbol in another scope, so each candidate is
        // resolved where it stands.
        if (SymbolOfWord(model, text, node.begin, node.end) == symbol)
            places.push_back({spelt, static_cast<int>(node.line), static_cast<int>(node.column)});
    }
    // Sorted from the second place on, to keep the declaration in front.
    std::sort(places.begin() + 1, places.end(), [](const Name& a, const Name& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return places;
}

std::vector<Name> UsesOfProgramName(const Model& model, std::string_view text, std::string_view name)
{
    std::vector<Name> places;
    std::vector<Name> formal;
    // -1 when the text does not declare the name at its top level. The comparison below then picks
    // the words that resolve to nothing, while words that mean a local symbol are left out either
    // way.
    const int own = model.symbols.Find(0, name);
    // ParameterOf never returns -2, so no place is collected here; the call is made for its marks
    // alone.
    const std::vector<bool> formalNames = FormalNames(model, text, name, -2, formal);
    for (NodeId id = 0; id < model.tree.Size(); ++id) {
        const Node& node = model.tree[id];
        if ((node.kind != NodeKind::Name && node.kind != NodeKind::NameRef) || formalNames[id])
            continue;
        const std::string_view spelt = model.tree.TextOf(text, id);
        // After a '.' the word is a member of something else, not the program's name.
        if (!SameName(spelt, name) || (node.begin > 0 && text[node.begin - 1] == '.'))
            continue;
        const int symbol = SymbolOfWord(model, text, node.begin, node.end);
        if (symbol == own)
            places.push_back({spelt, static_cast<int>(node.line), static_cast<int>(node.column)});
    }
    std::sort(places.begin(), places.end(), [](const Name& a, const Name& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return places;
}

// Builds one line from kind, name, type, initial value and comment, leaving out what is absent:
// "VAR_INPUT n : INT := 5". An index below 0 gives an empty string.
std::string Describe(const Model& model, std::string_view text, int symbol)
{
    if (symbol < 0)
        return {};
    const Symbol& s = model.symbols.Symbols()[static_cast<std::size_t>(symbol)];
    std::string line = KindWord(model, s) + " " + std::string(s.name.text);
    // Steps and actions show no type, and a POU or method shows one only when its declaration
    // names a result type.
    if (const std::string type = TypeText(model, text, s, symbol);
        !type.empty() && s.kind != SymbolKind::Step && s.kind != SymbolKind::Action &&
        ((s.kind != SymbolKind::Pou && s.kind != SymbolKind::Method) || s.type != kNoNode))  // a result type only
        line += " : " + type;
    if (s.init != kNoNode)
        line += " := " + std::string(model.tree.TextOf(text, s.init));
    if (const std::string comment = CommentAfter(text, s.name); !comment.empty())
        line += " " + comment;
    return line;
}

std::vector<OutlineEntry> Outline(const Model& model, std::string_view text)
{
    std::vector<OutlineEntry> entries;
    // A transition without a name of its own shows its steps: "s1 TO s2".
    for (NodeId id = 0; id < model.tree.Size(); ++id) {
        const Node& node = model.tree[id];
        // Transitions with a name are symbols and are added by the second loop; taking them here
        // would list them twice.
        if (node.kind != NodeKind::Transition || node.first == kNoNode ||
            model.tree[node.first].kind == NodeKind::Name)
            continue;
        NodeId from = node.first;
        // The first step list may come after other children; the list of target steps must be its
        // next sibling.
        while (from != kNoNode && model.tree[from].kind != NodeKind::StepList)
            from = model.tree[from].next;
        const NodeId to = from == kNoNode ? kNoNode : model.tree[from].next;
        if (to == kNoNode || model.tree[to].kind != NodeKind::StepList)
            continue;
        const Node& first = model.tree[from];
        // The view runs from the start of the first list to the end of the second, so it includes
        // the text between them.
        entries.push_back({"TRANSITION",
                           {text.substr(first.begin, model.tree[to].end - first.begin), static_cast<int>(first.line),
                            static_cast<int>(first.column)},
                           0});
    }
    for (const Symbol& symbol : model.symbols.Symbols()) {
        if (symbol.kind == SymbolKind::Field || symbol.kind == SymbolKind::EnumValue)
            continue;
        // Two levels only: what the text or a SEQ block owns is at depth 0, everything else at 1.
        const ScopeKind owner = model.symbols.ScopeOf(symbol.owner).kind;
        const int depth = owner == ScopeKind::Text || owner == ScopeKind::SeqBlock ? 0 : 1;
        entries.push_back({KindWord(model, symbol), symbol.name, depth});
    }
    // Brings the unnamed transitions, all added first, into their places among the symbols.
    std::stable_sort(entries.begin(), entries.end(), [](const OutlineEntry& a, const OutlineEntry& b) {
        return a.name.line != b.name.line ? a.name.line < b.name.line : a.name.column < b.name.column;
    });
    return entries;
}

std::vector<Completion> Complete(const Model& model, std::string_view text, std::size_t offset)
{
    offset = std::min(offset, text.size());
    const std::size_t start = WordStart(text, offset);
    // Only the part of the word before the offset counts; what follows it is not looked at.
    const std::string_view prefix = text.substr(start, offset - start);
    std::vector<Completion> all;
    if (start > 0 && text[start - 1] == '.') {
        // After a '.' only members fit. When the chain before it does not resolve, the list stays
        // empty.
        const Resolved base = ResolveChain(model, text, start - 1);
        if (base.symbol >= 0)
            Members(model, text, Through(model, base.type), all);
    } else {
        // An inner scope's name hides an outer one's.
        std::unordered_set<std::string> seen;
        // Goes from the innermost scope outwards, the whole text's included, until there is no
        // parent.
        for (int scope = model.symbols.ScopeAt(start); scope >= 0; scope = model.symbols.ScopeOf(scope).parent) {
            for (const std::uint32_t s : model.symbols.InScope(scope)) {
                const Symbol& symbol = model.symbols.Symbols()[s];
                // Tested here as well as at the end, so that no type text is built for names that
                // would be dropped.
                if (!StartsWith(symbol.name.text, prefix))
                    continue;
                // Names ignore letter case, so the set holds them in upper case: an inner Count
                // hides an outer COUNT.
                std::string upper(symbol.name.text);
                for (char& c : upper)
                    c = UpperAscii(c);
                if (!seen.insert(std::move(upper)).second)
                    continue;
                std::string detail = TypeText(model, text, symbol, static_cast<int>(s));
                all.push_back({std::string(symbol.name.text), detail.empty() ? KindWord(model, symbol) : detail,
                               CompletionKind(symbol.kind)});
            }
        }
        for (const StandardFunction& function : StandardFunctions())
            all.push_back({std::string(function.name), "function", Completion::Function});
        for (const StandardFunctionBlock& block : StandardFunctionBlocks())
            all.push_back({std::string(block.name), "function block", Completion::Type});
        for (const std::string_view word : lexis::kReservedWords)
            all.push_back({std::string(word), "keyword", Completion::Keyword});
        // The skeletons get the blanks that begin the line. For four spaces followed by IF they
        // are those four spaces; when other text comes first, the blanks end there.
        std::size_t line = start;
        while (line > 0 && text[line - 1] != '\n')
            --line;
        std::size_t blanks = line;
        while (blanks < start && (text[blanks] == ' ' || text[blanks] == '\t'))
            ++blanks;
        for (Completion& skeleton : Skeletons(text.substr(line, blanks - line)))
            all.push_back(std::move(skeleton));
    }
    // The one filter for members, library names, keywords and skeletons, which were added above
    // without a look at the prefix.
    std::vector<Completion> fitting;
    for (Completion& c : all)
        if (StartsWith(c.label, prefix))
            fitting.push_back(std::move(c));
    return fitting;
}

} // namespace seqcheck
