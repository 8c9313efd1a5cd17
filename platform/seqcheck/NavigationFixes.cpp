/*
 * Builds text edits that repair what a diagnostic reports, and pairs call arguments with parameter
 * names. FixesFor picks one builder by the diagnostic's code; the builder finds the syntax nodes
 * or the line at the diagnostic's place and returns a fix, or nothing when a condition it needs
 * does not hold. CallRewritesAt and ParameterHints take another path: both match a call's
 * arguments by index with its callee's input names. Model and text are only read, and node offsets
 * index straight into the text, so the two must belong together. Edit offsets refer to the text
 * before the fix is applied.
 */
#include "platform/seqcheck/NavigationFixes.h"

#include <algorithm>

#include "platform/lexis/LineScanner.h"
#include "platform/seqcheck/Navigation.h"
#include "platform/seqcheck/NavigationParts.h"
#include "platform/seqcheck/Reporter.h"
#include "platform/seqcheck/Text.h"

namespace seqcheck {
namespace {

std::size_t LineStartOf(std::string_view text, std::size_t offset)
{
    // Offset 0 is handled apart because offset - 1 would wrap round and search the whole text.
    // Starting one byte back also keeps an LF at `offset` itself out of the search, as it ends
    // this line: in "a\nb", offset 1 gives 0 and offset 2 gives 2.
    const std::size_t lf = offset == 0 ? std::string_view::npos : text.rfind('\n', offset - 1);
    return lf == std::string_view::npos ? 0 : lf + 1;
}

std::string IndentOf(std::string_view text, std::size_t offset)
{
    // Reads the blanks from the line's start whatever column `offset` has, so on a line of blanks
    // alone the result may reach past `offset`.
    const std::size_t start = LineStartOf(text, offset);
    std::size_t end = start;
    while (end < text.size() && (text[end] == ' ' || text[end] == '\t'))
        ++end;
    return std::string(text.substr(start, end - start));
}

// Whether only blanks stand before `offset` on its line.
bool FirstOnLine(std::string_view text, std::size_t offset)
{
    for (std::size_t at = LineStartOf(text, offset); at < offset; ++at)
        if (text[at] != ' ' && text[at] != '\t')
            return false;
    return true;
}

// Where the closing `keyword` of a construct ending at `end` starts (a ';'
// after it allowed), or npos.
std::size_t CloseAt(std::string_view text, std::size_t end, std::string_view keyword)
{
    // Steps back over trailing blanks and semicolons, then compares the bytes before them: for
    // "END_VAR ;" the end moves from 9 to 7 and the keyword starts at 0. The size test comes first
    // so that the subtraction cannot wrap on a short text.
    while (end > 0 && (text[end - 1] == ';' || text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    return end >= keyword.size() && SameName(text.substr(end - keyword.size(), keyword.size()), keyword)
               ? end - keyword.size()
               : std::string_view::npos;
}

// One level of indentation in the style of the line at hand: a tab if its indent holds a tab, else
// four spaces.
std::string OneStep(std::string_view indent) { return indent.find('\t') != std::string_view::npos ? "\t" : "    "; }

// Counts from the innermost end of a path: 0 is the last node, 1 the node around it. A path too
// short gives kNoNode, so callers need no length check.
NodeId Parent(const std::vector<NodeId>& path, std::size_t fromEnd)
{
    return path.size() > fromEnd ? path[path.size() - 1 - fromEnd] : kNoNode;
}

// The name of a type as a declaration writes it; "" when the use implies none.
std::string Declarable(const Model& model, TypeId type)
{
    // A literal has no type name a declaration could use, so `x := 5` declares x as INT and `x :=
    // 1.5` as REAL.
    switch (model.types.KindOf(type)) {
    case TypeKind::Unknown:
    case TypeKind::Void: return {};
    case TypeKind::IntLiteral: return "INT";
    case TypeKind::RealLiteral: return "REAL";
    default: break;
    }
    // Only a name of a single word is passed on; one that holds a space counts as no type, and the
    // declaration is then not offered.
    const std::string name = model.types.Name(type);
    return name.empty() || name.find(' ') != std::string::npos ? std::string() : name;
}

TypeId TypeOfNode(const Model& model, NodeId node)
{
    // The bound matters as well as kNoNode: a node past the end of nodeTypes reads as unknown.
    return node != kNoNode && node < model.nodeTypes.size() ? model.nodeTypes[node] : kUnknownType;
}

// The type the use of the name at the end of `path` implies.
std::string ImpliedType(const Model& model, const std::vector<NodeId>& path)
{
    // Only the direct parent decides. In `IF a > 5` the parent of `a` is the comparison, so it
    // becomes INT from the literal; in `IF a THEN` the parent is the IF, so it becomes BOOL.
    const NodeId name = Parent(path, 0);
    const NodeId parent = Parent(path, 1);
    if (parent == kNoNode)
        return {};
    const Node& p = model.tree[parent];
    const NodeId first = p.first;
    const NodeId second = first == kNoNode ? kNoNode : model.tree[first].next;
    switch (p.kind) {
    case NodeKind::Assign:
    case NodeKind::Binary: {
        // The other side's type: an assignment's and a comparison's operands share one.
        const NodeId other = name == first ? second : first;
        // AND, OR and XOR also work on bit strings, so a known type on the other side wins: `a AND
        // w` with w a WORD gives WORD. BOOL is the answer only when the other side has no
        // declarable type, as when both names are undeclared.
        const bool logical = p.kind == NodeKind::Binary && p.op == Tok::Keyword &&
                             (p.keyword == Kw::AND || p.keyword == Kw::OR || p.keyword == Kw::XOR);
        if (logical && Declarable(model, TypeOfNode(model, other)).empty())
            return "BOOL";
        return Declarable(model, TypeOfNode(model, other));
    }
    case NodeKind::If:
    case NodeKind::ElsIf:
    case NodeKind::While: return name == first ? "BOOL" : std::string();
    // The condition of a REPEAT is its second child, after the body, unlike IF and WHILE, where it
    // comes first.
    case NodeKind::Repeat: return name == second ? "BOOL" : std::string();
    // The first child of a transition is not its condition, so a name there implies no type.
    case NodeKind::Transition: return name == model.tree[parent].first ? std::string() : "BOOL";
    // A keyword operator such as NOT makes its operand BOOL; for a sign the type found for the
    // whole unary expression is taken.
    case NodeKind::Unary: return p.op == Tok::Keyword ? "BOOL" : Declarable(model, TypeOfNode(model, parent));
    default: return {};
    }
}

// The node of the POU, method or SEQ block whose declarations hold what
// `offset`'s scope declares (an ACTION's names are its POU's).
NodeId DeclaringNode(const Model& model, std::size_t offset)
{
    // Walks outward from the innermost scope; kinds not tested here, such as an action's, are
    // passed over until one that holds declarations is reached.
    for (int scope = model.symbols.ScopeAt(offset); scope >= 0; scope = model.symbols.ScopeOf(scope).parent) {
        const Scope& s = model.symbols.ScopeOf(scope);
        if (s.kind == ScopeKind::Pou || s.kind == ScopeKind::Method || s.kind == ScopeKind::SeqBlock)
            return s.node;
        if (s.kind == ScopeKind::Text)
            return model.tree.Root();
    }
    return model.tree.Root();
}

std::optional<Fix> Declare(const Model& model, std::string_view text, std::size_t offset)
{
    const std::vector<NodeId> path = model.tree.PathTo(offset);
    // The innermost node must itself be a name reference, or there is no name to declare and no
    // parent to judge its use by.
    const NodeId name = Parent(path, 0);
    if (name == kNoNode || model.tree[name].kind != NodeKind::NameRef)
        return std::nullopt;
    const std::string type = ImpliedType(model, path);
    if (type.empty())
        return std::nullopt;
    const std::string spelt(model.tree.TextOf(text, name));
    const std::string declaration = spelt + " : " + type + ";";
    Fix fix{"Declare '" + spelt + " : " + type + "' in VAR", {}};
    const NodeId owner = DeclaringNode(model, offset);
    NodeId lastVar = kNoNode;
    NodeId lastDeclaration = kNoNode;
    NodeId header = kNoNode;
    // One pass finds three anchors: the last plain VAR section, the last section of whatever kind,
    // and the last other child before the first section. Bodies and methods never become the
    // header, so a new section is not placed after them.
    for (NodeId c = model.tree[owner].first; c != kNoNode; c = model.tree[c].next) {
        const Node& n = model.tree[c];
        if (n.kind == NodeKind::VarSection) {
            lastDeclaration = c;
            // VAR CONSTANT and sections such as VAR_INPUT cannot take the new variable, but they
            // still mark where a new VAR section may follow.
            if (n.keyword == Kw::VAR && (n.flags & kConstant) == 0)
                lastVar = c;
        } else if (n.kind != NodeKind::Body && n.kind != NodeKind::Method && lastDeclaration == kNoNode) {
            header = c;
        }
    }
    if (lastVar != kNoNode) {
        const std::size_t end = model.tree[lastVar].end;
        const std::size_t found = CloseAt(text, end, "END_VAR");
        // A section without a readable END_VAR is extended at its end instead.
        const std::size_t close = found == std::string_view::npos ? end : found;
        // With END_VAR on its own line the declaration gets a line above it, one step deeper.
        // Otherwise it goes right before the keyword: `VAR a : INT; END_VAR` becomes `VAR a : INT;
        // b : INT; END_VAR`.
        if (FirstOnLine(text, close)) {
            const std::size_t line = LineStartOf(text, close);
            const std::string indent = IndentOf(text, close);
            fix.edits.push_back({line, 0, indent + OneStep(indent) + declaration + "\n"});
        } else {
            fix.edits.push_back({close, 0, declaration + " "});
        }
        return fix;
    }
    // A new section after the last declaration, or after the POU's first line.
    const NodeId after = lastDeclaration != kNoNode ? lastDeclaration : header;
    std::size_t at = 0;
    std::string indent;
    if (after != kNoNode) {
        const std::size_t lf = text.find('\n', model.tree[after].end);
        at = lf == std::string_view::npos ? text.size() : lf;
        indent = IndentOf(text, model.tree[after].begin);
        // The insertion point is before the LF that ends the anchor's line, so the new text starts
        // with a line break and ends without one: the old LF then closes the END_VAR line. At the
        // end of the text the same string works without that LF.
        fix.edits.push_back({at, 0, "\n" + indent + "VAR\n" + indent + OneStep(indent) + declaration + "\n" + indent + "END_VAR"});
    } else {
        fix.edits.push_back({0, 0, "VAR\n    " + declaration + "\nEND_VAR\n"});
    }
    return fix;
}

// "END_IF expected for the IF on line 3, found ..." : END_IF on a line of its own before what was found.
std::optional<Fix> InsertEnd(std::string_view text, const Diagnostic& d, std::size_t offset)
{
    // The missing keyword is taken from the message's first word, so this depends on the wording
    // of the diagnostic: "END_IF expected ..." yields END_IF.
    const std::size_t space = d.message.find(' ');
    const std::string keyword = d.message.substr(0, space);
    // The opener's line is needed for the indent, and END_REPEAT is left out because an UNTIL
    // condition has to stand before it.
    if (keyword.rfind("END_", 0) != 0 || d.openerLine <= 0 || keyword == "END_REPEAT")
        return std::nullopt;
    // These close statements and take a ';'. Other END keywords are inserted bare.
    static const char* const kStatements[] = {"END_IF", "END_CASE", "END_FOR", "END_WHILE"};
    const bool statement = std::find(std::begin(kStatements), std::end(kStatements), keyword) != std::end(kStatements);
    // openerLine counts from one and OffsetAt from zero.
    const std::string indent = IndentOf(text, OffsetAt(text, d.openerLine - 1, 0));
    const std::string line = indent + keyword + (statement ? ";" : "");
    Fix fix{"Insert " + keyword, {}};
    // At the end of the text the keyword is appended, after a line break if the last line has
    // none, so it never joins existing code.
    if (d.message.find("found the end of the text") != std::string::npos || offset >= text.size()) {
        const bool ends = !text.empty() && text.back() == '\n';
        fix.edits.push_back({text.size(), 0, (ends ? "" : "\n") + line + "\n"});
    } else if (FirstOnLine(text, offset)) {
        fix.edits.push_back({LineStartOf(text, offset), 0, line + "\n"});
    } else {
        // What was found shares its line with earlier code, so the keyword goes directly before
        // it, followed by a blank to keep the two words apart.
        fix.edits.push_back({offset, 0, keyword + (statement ? "; " : " ")});
    }
    return fix;
}

// An empty branch for each value of the selector's enumeration that no label names.
std::optional<Fix> AddCaseValues(const Model& model, std::string_view text, std::size_t offset)
{
    const std::vector<NodeId> path = model.tree.PathTo(offset);
    NodeId cas = kNoNode;
    // The place must be the very start of a CASE, not just inside one. Later nodes on the path
    // overwrite earlier ones.
    for (const NodeId id : path)
        if (model.tree[id].kind == NodeKind::Case && model.tree[id].begin == offset)
            cas = id;
    if (cas == kNoNode)
        return std::nullopt;
    const NodeId selector = model.tree[cas].first;
    // A selector that is a reference or subrange is judged by the type it stands for. The
    // enumeration also needs a declaration node, since its values are read from the tree.
    const TypeId type = nav::Through(model, TypeOfNode(model, selector));
    if (model.types.KindOf(type) != TypeKind::Enum || model.types[type].node == kNoNode)
        return std::nullopt;
    std::vector<std::string_view> named;
    // The selector's following siblings are the branches, and their CaseLabel children carry the
    // names. For values Red, Green and Blue with only Red labelled, Green and Blue end up in
    // `missing`, in declaration order.
    for (NodeId branch = model.tree[selector].next; branch != kNoNode; branch = model.tree[branch].next)
        for (NodeId label = model.tree[branch].first; label != kNoNode; label = model.tree[label].next)
            if (model.tree[label].kind == NodeKind::CaseLabel && model.tree[label].first != kNoNode)
                named.push_back(model.tree.TextOf(text, model.tree[label].first));
    std::vector<std::string> missing;
    for (NodeId value = model.tree[model.types[type].node].first; value != kNoNode; value = model.tree[value].next) {
        if (model.tree[value].kind != NodeKind::EnumValue || model.tree[value].first == kNoNode)
            continue;
        const std::string_view name = model.tree.TextOf(text, model.tree[value].first);
        if (std::none_of(named.begin(), named.end(), [&](std::string_view n) { return SameName(n, name); }))
            missing.emplace_back(name);
    }
    const std::size_t close = CloseAt(text, model.tree[cas].end, "END_CASE");
    if (missing.empty() || close == std::string_view::npos)
        return std::nullopt;
    Fix fix{"Add the missing CASE values", {}};
    std::string added;
    if (FirstOnLine(text, close)) {
        const std::string indent = IndentOf(text, close);
        // The lone ';' is an empty statement, which gives each new branch a body.
        for (const std::string& m : missing)
            added += indent + OneStep(indent) + m + ": ;\n";
        fix.edits.push_back({LineStartOf(text, close), 0, added});
    } else {
        for (const std::string& m : missing)
            added += m + ": ; ";
        fix.edits.push_back({close, 0, added});
    }
    return fix;
}

// The call whose argument list holds `offset`, innermost first, or kNoNode.
NodeId CallAt(const Model& model, std::size_t offset)
{
    const std::vector<NodeId> path = model.tree.PathTo(offset);
    // Searching from the inner end makes `F(G(x))` at x answer with G rather than F.
    for (std::size_t i = path.size(); i-- > 0;)
        if (model.tree[path[i]].kind == NodeKind::Call)
            return path[i];
    return kNoNode;
}

std::vector<std::string> InputNames(const Model& model, std::string_view text, NodeId call)
{
    const NodeId callee = model.tree[call].first;
    // CalleeBefore expects the position of the '(', for which the end of the callee's node serves.
    const std::optional<Signature> signature =
        nav::SignatureOf(model, text, nav::CalleeBefore(model, text, model.tree[callee].end));
    std::vector<std::string> names;
    // An unknown callee or one with an open number of inputs has no fixed names; the empty list
    // makes callers offer neither rewrites nor hints.
    if (!signature || signature->extensible)
        return names;
    // The inputs come first among the parameters, and each text starts with the name, so the cut
    // at the first blank turns "IN : INT" into "IN".
    for (std::size_t i = 0; i < signature->inputs; ++i)
        names.push_back(signature->parameters[i].substr(0, signature->parameters[i].find(' ')));
    return names;
}

std::vector<NodeId> Arguments(const Model& model, NodeId call)
{
    std::vector<NodeId> arguments;
    const NodeId callee = model.tree[call].first;
    // The argument list is the callee's next sibling; a call without one yields no arguments.
    const NodeId list = callee == kNoNode ? kNoNode : model.tree[callee].next;
    if (list == kNoNode || model.tree[list].kind != NodeKind::ArgumentList)
        return arguments;
    for (NodeId a = model.tree[list].first; a != kNoNode; a = model.tree[a].next)
        arguments.push_back(a);
    return arguments;
}

bool IsFormal(const Model& model, NodeId argument)
{
    const NodeKind kind = model.tree[argument].kind;
    return kind == NodeKind::FormalArgument || kind == NodeKind::OutputArgument;
}

}  // namespace

std::vector<Fix> FixesFor(const Model& model, std::string_view text, const Diagnostic& d)
{
    // Diagnostics count lines and columns from one, OffsetAt from zero.
    const std::size_t offset = OffsetAt(text, d.line - 1, d.column - 1);
    std::optional<Fix> fix;
    if (d.code == code::kUndeclared)
        fix = Declare(model, text, offset);
    else if (d.code == code::kExpected && d.message.rfind("';' expected", 0) == 0)
        fix = Fix{"Insert ';'", {{offset, 0, ";"}}};
    else if (d.code == code::kUnclosed)
        fix = InsertEnd(text, d, offset);
    else if (d.code == code::kCaseMissesValues)
        fix = AddCaseValues(model, text, offset);
    return fix ? std::vector<Fix>{std::move(*fix)} : std::vector<Fix>{};
}

std::vector<Fix> CallRewritesAt(const Model& model, std::string_view text, std::size_t offset)
{
    std::vector<Fix> fixes;
    const NodeId call = CallAt(model, offset);
    if (call == kNoNode || (model.tree[call].flags & kBroken) != 0)
        return fixes;
    const std::vector<NodeId> arguments = Arguments(model, call);
    const std::vector<std::string> names = InputNames(model, text, call);
    // More arguments than inputs cannot be paired by index, and an unknown callee ends here too,
    // with zero names.
    if (arguments.empty() || arguments.size() > names.size())
        return fixes;
    const bool positional = std::none_of(arguments.begin(), arguments.end(), [&](NodeId a) { return IsFormal(model, a); });
    Fix fix;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const Node& a = model.tree[arguments[i]];
        if (positional) {
            // An insertion of length 0 before each argument: LIMIT(0, x, 9) becomes LIMIT(MN := 0,
            // IN := x, MX := 9).
            fix.edits.push_back({a.begin, 0, names[i] + " := "});
            continue;
        }
        // Back to positional: inputs only, in declaration order.
        const NodeId name = a.first;
        const NodeId value = name == kNoNode ? kNoNode : model.tree[name].next;
        // Dropping the names keeps the meaning only if argument i names input i. An output, a
        // swapped order, a gap or a mix of both forms therefore gives up the whole rewrite,
        // including edits already collected.
        if (a.kind != NodeKind::FormalArgument || value == kNoNode ||
            !SameName(model.tree.TextOf(text, name), names[i]))
            return fixes;
        // Deletes from the argument's start up to its value, so `MN := 0` loses six bytes and
        // leaves `0`.
        fix.edits.push_back({a.begin, model.tree[value].begin - a.begin, ""});
    }
    fix.title = positional ? "Write the arguments with their parameter names" : "Write the arguments by position";
    fixes.push_back(std::move(fix));
    return fixes;
}

std::vector<ParameterHint> ParameterHints(const Model& model, std::string_view text, std::size_t begin,
                                          std::size_t end)
{
    std::vector<ParameterHint> hints;
    for (NodeId id = 0; id < model.tree.Size(); ++id) {
        const Node& call = model.tree[id];
        // The range is half open: a call that ends at `begin` or starts at `end` lies outside.
        if (call.kind != NodeKind::Call || call.end <= begin || call.begin >= end)
            continue;
        const std::vector<NodeId> arguments = Arguments(model, id);
        if (arguments.empty() || IsFormal(model, arguments[0]))
            continue;
        const std::vector<std::string> names = InputNames(model, text, id);
        // A call can overlap the range while some of its arguments do not, so each one is tested
        // again. Arguments beyond the known inputs get no hint.
        for (std::size_t i = 0; i < arguments.size() && i < names.size(); ++i)
            if (!IsFormal(model, arguments[i]) && model.tree[arguments[i]].begin >= begin &&
                model.tree[arguments[i]].begin < end)
                hints.push_back({model.tree[arguments[i]].begin, names[i] + ":"});
    }
    // Nodes are visited by id, and hints of nested calls interleave: in F(G(1), 2) the hint for 1
    // belongs between the two of F.
    std::sort(hints.begin(), hints.end(), [](const ParameterHint& a, const ParameterHint& b) { return a.offset < b.offset; });
    return hints;
}

}  // namespace seqcheck
