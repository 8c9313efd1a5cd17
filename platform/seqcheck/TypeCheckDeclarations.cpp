// The types of declarations: named, elementary and standard types, arrays,
// enumerations, structures, subranges, references and function block
// types, each resolved once.
#include <algorithm>

#include <charconv>

#include "platform/seqcheck/Text.h"
#include "platform/seqcheck/TypeChecker.h"

namespace seqcheck {

// Gives the per-symbol and per-node tables their full size at once: entry i of m_state, m_uses,
// m_ambiguousValue and symbolTypes belongs to symbol i, and nodeTypes is indexed by node id. The
// symbol table and the tree must therefore be complete before a checker is built, since a symbol
// or node added afterwards would have no slot.
TypeChecker::TypeChecker(std::string_view text, Mode mode, const CheckOptions& options, Model& model,
                         const Facts& facts, Reporter& reporter)
    : m_text(text), m_mode(mode), m_options(options), m_model(model), m_tree(model.tree), m_symbols(model.symbols), m_types(model.types),
      m_reporter(reporter), m_facts(facts)
{
    const std::size_t count = m_symbols.Symbols().size();
    // States used by TypeOfSymbol: 0 not resolved yet, 1 being resolved, 2 resolved and stored.
    m_state.assign(count, 0);
    m_uses.assign(count, 0);
    m_ambiguousValue.assign(count, 0);
    m_model.symbolTypes.assign(count, kUnknownType);
    m_model.nodeTypes.assign(m_tree.Size(), kUnknownType);
    m_standardBlocks.assign(StandardFunctionBlocks().size(), kUnknownType);
    // Scope 0, where NamedType looks up type names, is left out. The pairs are sorted by node so
    // that a node's scope can be found by search.
    for (std::size_t s = 1; s < m_symbols.Scopes().size(); ++s) {
        const Scope& scope = m_symbols.Scopes()[s];
        if (scope.kind == ScopeKind::Pou || scope.kind == ScopeKind::Method || scope.kind == ScopeKind::Action
            || scope.kind == ScopeKind::SeqBlock)
            m_scopeOfNode.push_back({scope.node, static_cast<int>(s)});
    }
    // Scopes open in text order with their nodes, so this is mostly sorted already.
    if (!std::is_sorted(m_scopeOfNode.begin(), m_scopeOfNode.end()))
        std::sort(m_scopeOfNode.begin(), m_scopeOfNode.end());
    // The values of all enumerations share one map under the same key. If RED is symbol 4 in one
    // enumeration and symbol 9 in another, the second insert fails and returns 4, and both are
    // marked; TypeOfSymbol then gives neither a type instead of picking one.
    NameMap values(16);
    for (std::size_t i = 0; i < count; ++i) {
        const Symbol& s = m_symbols.Symbols()[i];
        // LookupMember walks the field nodes of a structure and needs this map to get from a node
        // to its symbol.
        if (s.kind == SymbolKind::Field || s.kind == SymbolKind::EnumValue)
            m_symbolOfNode.emplace(s.node, static_cast<int>(i));
        if (s.kind == SymbolKind::EnumValue) {
            const auto [first, added] = values.Insert(0, s.name.text, i);
            if (!added)
                m_ambiguousValue[first] = m_ambiguousValue[i] = 1;
        }
    }
}

NodeId TypeChecker::LastChild(NodeId id) const
{
    NodeId last = kNoNode;
    for (NodeId c = N(id).first; c != kNoNode; c = N(c).next)
        last = c;
    return last;
}

// Resolves a symbol on first demand and remembers the answer, unknown included, so a declaration
// is resolved once and its errors are not repeated. A negative index, as a failed lookup gives, is
// accepted and yields the unknown type.
TypeId TypeChecker::TypeOfSymbol(int symbol)
{
    if (symbol < 0)
        return kUnknownType;
    const auto i = static_cast<std::size_t>(symbol);
    if (m_state[i] == 2)
        return m_model.symbolTypes[i];
    // With A declared as B and B as A, asking for A starts B, which asks for A again and gets
    // unknown here; B is stored as unknown, then A. Without state 1 the recursion would not end.
    if (m_state[i] == 1)
        return kUnknownType;  // a type defined through itself
    m_state[i] = 1;
    const Symbol& s = Sym(symbol);
    TypeId type = kUnknownType;
    switch (s.kind) {
    case SymbolKind::Variable:
    case SymbolKind::Field:
    case SymbolKind::Method:
        // Void and unknown differ for the callers: Fits refuses a Void value for a variable but
        // lets an unknown type pass without a message.
        type = s.type == kNoNode ? (s.kind == SymbolKind::Method ? Elementary(TypeKind::Void) : kUnknownType)
                                 : ResolveType(s.type);
        break;
    case SymbolKind::Type:
        type = ResolveType(s.type);
        // Only a derived type that has no name yet takes this one. For an alias B of a structure
        // A, ResolveType returns the id already named A, which must stay as it is; elementary
        // types lie below kFirstDerived and are shared by all their users.
        if (type >= kFirstDerived && m_types[type].name.empty()) {
            m_types.At(type).name = s.name.text;
            m_types.At(type).symbol = symbol;
        }
        break;
    case SymbolKind::Pou: type = PouType(symbol); break;
    case SymbolKind::Step: type = Elementary(TypeKind::Step); break;
    case SymbolKind::EnumValue: {
        // EnumTypeOf fills m_enumOfValue, so an enumeration has to be resolved before its values
        // are asked for. A value asked for earlier is stored as unknown and stays so.
        const auto it = m_enumOfValue.find(s.node);
        type = it == m_enumOfValue.end() || m_ambiguousValue[i] ? kUnknownType : it->second;
        break;
    }
    default: break;
    }
    m_model.symbolTypes[i] = type;
    m_state[i] = 2;
    return type;
}

// A FUNCTION is its result type; a FUNCTION_BLOCK, CLASS, PROGRAM or
// INTERFACE the type of its instances.
TypeId TypeChecker::PouType(int symbol)
{
    const Symbol& s = Sym(symbol);
    if (s.pou == Kw::FUNCTION)
        return s.type == kNoNode ? Elementary(TypeKind::Void) : ResolveType(s.type);
    // Fits compares types by id, so a block needs a single id for all its instances; the memo in
    // TypeOfSymbol provides that, and this method should be reached through it. The scope is what
    // LookupMember searches for members.
    Type fb;
    fb.kind = TypeKind::FunctionBlock;
    fb.node = s.node;
    fb.symbol = symbol;
    fb.scope = s.opens;
    fb.name = s.name.text;
    return m_types.Add(fb);
}

// Creates the type of a standard block on first use and hands out the same id afterwards. It has
// neither symbol nor scope: LookupMember recognises it by its standard index and reads the
// parameter table instead. The index must be a valid position in StandardFunctionBlocks().
TypeId TypeChecker::StandardBlockType(int index)
{
    TypeId& type = m_standardBlocks[static_cast<std::size_t>(index)];
    if (type == kUnknownType) {
        Type fb;
        fb.kind = TypeKind::FunctionBlock;
        fb.standard = index;
        fb.name = StandardFunctionBlockAt(index).name;
        type = m_types.Add(fb);
    }
    return type;
}

// Keeps no memo of its own; TypeOfSymbol holds the result for a declaration.
TypeId TypeChecker::ResolveType(NodeId node)
{
    if (node == kNoNode)
        return kUnknownType;
    switch (N(node).kind) {
    case NodeKind::NamedType:
    case NodeKind::StringType: return NamedType(node);
    case NodeKind::SubrangeType: {
        Type sub;
        sub.kind = TypeKind::Subrange;
        sub.base = NamedType(node);
        const NodeId low = Child(node, 1);
        // The type name is the first child and the bounds are the next two. INT(0..10) gives base
        // INT, low 0 and high 10; if either bound is not a constant the base type stands in, so
        // the variable is still checked as an INT.
        if (low == kNoNode || !ConstantValue(low, sub.low) || !ConstantValue(N(low).next, sub.high))
            return sub.base;
        return m_types.Add(sub);
    }
    case NodeKind::EnumType: return EnumTypeOf(node);
    case NodeKind::ArrayType: return ArrayTypeOf(node);
    case NodeKind::RefType: {
        Type ref;
        ref.kind = TypeKind::Ref;
        ref.base = ResolveType(N(node).first);
        return m_types.Add(ref);
    }
    // The fields are not visited here but in LookupMember, on demand. That lets a structure hold a
    // reference to itself: its own type is finished before the field's type is asked for.
    case NodeKind::StructType: {
        Type record;
        record.kind = TypeKind::Struct;
        record.node = node;
        return m_types.Add(record);
    }
    default: return kUnknownType;
    }
}

// NAME, STRING[10], ns.NAME: an elementary type, a TYPE, a POU or a
// standard function block.
TypeId TypeChecker::NamedType(NodeId node)
{
    // Further children, such as the length in STRING[10], are not read, so strings of different
    // lengths have the same type.
    const NodeId dotted = N(node).first;
    if (dotted == kNoNode || N(dotted).kind != NodeKind::DottedName)
        return kUnknownType;
    const NodeId first = N(dotted).first;
    if (first == kNoNode || N(first).next != kNoNode)
        return kUnknownType;  // a name inside a namespace
    const std::string_view name = TextOf(first);
    if (const TypeId elementary = ElementaryByName(name); elementary != kUnknownType)
        return elementary;
    // Declared types come before the standard blocks, so a declaration with the name of a standard
    // block wins. A FUNCTION is passed over because its name stands for a result, not for a type
    // of variables.
    const int symbol = m_symbols.Lookup(0, name);
    if (symbol >= 0 && (Sym(symbol).kind == SymbolKind::Type || (Sym(symbol).kind == SymbolKind::Pou && Sym(symbol).pou != Kw::FUNCTION))) {
        ++m_uses[static_cast<std::size_t>(symbol)];
        return TypeOfSymbol(symbol);
    }
    if (const int block = FindStandardFunctionBlock(name); block >= 0)
        return StandardBlockType(block);
    // Reported only under the closed option and when the name is not declared at all; a name
    // declared as something other than a type yields unknown without a message.
    if (m_options.closed && symbol < 0)
        Error(code::kUnknownType, first, "unknown type " + Quoted(name));
    return kUnknownType;
}

TypeId TypeChecker::EnumTypeOf(NodeId node)
{
    Type e;
    e.kind = TypeKind::Enum;
    e.node = node;
    const TypeId id = m_types.Add(e);
    for (NodeId c = N(node).first; c != kNoNode; c = N(c).next)
        if (N(c).kind == NodeKind::EnumValue)
            m_enumOfValue.emplace(c, id);
    return id;
}

TypeId TypeChecker::ArrayTypeOf(NodeId node)
{
    Type a;
    a.kind = TypeKind::Array;
    a.node = node;
    NodeId element = kNoNode;
    for (NodeId c = N(node).first; c != kNoNode; c = N(c).next) {
        if (N(c).kind != NodeKind::Range) {
            element = c;
            continue;
        }
        // A dimension with unknown bounds is added too, so that dimCount and the positions of the
        // others stay right; IndexType skips the bounds test for it.
        ArrayDim dim;
        const NodeId low = N(c).first;
        dim.known = low != kNoNode && ConstantValue(low, dim.low) && ConstantValue(N(low).next, dim.high);
        const std::uint32_t index = m_types.AddDim(dim);
        if (a.dimCount++ == 0)
            a.firstDim = index;
    }
    // Resolved after the loop because the dimensions of an array must lie side by side: IndexType
    // reads them at firstDim + dim. For ARRAY[1..2, 0..4] OF ARRAY[1..3] OF INT, resolving the
    // element earlier could put the inner dimension between the two outer ones.
    a.base = ResolveType(element);
    return m_types.Add(a);
}

// The value of an integer constant: a literal, a sign before one, a
// CONSTANT variable with a literal initial value.
bool TypeChecker::ConstantValue(NodeId node, std::int64_t& value)
{
    // The depth, shared with Expr, also ends constants defined through each other: with A := B and
    // B := A the calls alternate until the limit and the value counts as not constant.
    if (node == kNoNode || m_depth >= kMaxExprDepth)
        return false;
    ++m_depth;
    const bool known = ConstantValueOf(node, value);
    --m_depth;
    return known;
}

bool TypeChecker::ConstantValueOf(NodeId node, std::int64_t& value)
{
    const Node& n = N(node);
    if (n.kind == NodeKind::Paren)
        return ConstantValue(n.first, value);
    if (n.kind == NodeKind::Unary && n.op == Tok::Minus) {
        if (!ConstantValue(n.first, value))
            return false;
        // Cannot overflow: a literal is limited to 0x7FFFFFFFFFFFFFFF in magnitude, so the
        // smallest value seen here is the negative of that.
        value = -value;
        return true;
    }
    if (n.kind == NodeKind::NameRef) {
        // Uses the plain Lookup, as an initial value may stand far from the expression being read
        // and LookupName would have to move its cursor there and back.
        const int symbol = m_symbols.Lookup(m_scope, TextOf(node));
        if (symbol < 0 || (Sym(symbol).qualifiers & kConstant) == 0 || Sym(symbol).init == kNoNode)
            return false;
        ++m_uses[static_cast<std::size_t>(symbol)];
        return Sym(symbol).init != node && ConstantValue(Sym(symbol).init, value);
    }
    if (n.kind != NodeKind::Literal || (n.op != Tok::Integer && n.op != Tok::TypedLiteral))
        return false;
    std::string_view digits = TextOf(node);
    if (n.op == Tok::TypedLiteral) {
        // INT#16#FF splits into INT and 16#FF, and the second '#' is dealt with below. The cast
        // relies on the id of an elementary type being the numeric value of its TypeKind.
        const std::size_t hash = digits.find('#');
        if (!IsInteger(static_cast<TypeKind>(ElementaryByName(digits.substr(0, hash)))))
            return false;
        digits = digits.substr(hash + 1);
    }
    bool negative = false;
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    // For 2#1010_0001 the base becomes 2, the underscore is dropped because from_chars would stop
    // at it, and 10100001 gives 161.
    int base = 10;
    if (const std::size_t hash = digits.find('#'); hash != std::string_view::npos) {
        std::from_chars(digits.data(), digits.data() + hash, base);
        digits = digits.substr(hash + 1);
    }
    std::string plain;
    for (char c : digits)
        if (c != '_')
            plain += c;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), magnitude, base);
    // Leftover characters or a magnitude beyond the signed 64-bit range make the value unknown
    // rather than wrong, so the checks that depend on it are skipped.
    if (error != std::errc() || end != plain.data() + plain.size() || magnitude > 0x7FFFFFFFFFFFFFFFull)
        return false;
    value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

// The initial value of a variable of `type`: an expression that fits it,
// or the items of an array or structure initialiser.
void TypeChecker::CheckInitialiser(TypeId type, NodeId init)
{
    if (init == kNoNode)
        return;
    const Node& n = N(init);
    switch (n.kind) {
    case NodeKind::ArrayInit: {
        // An initialiser for something that is not an array goes on with an unknown element type.
        // Fits accepts that, yet the items still pass through Expr, which types them and counts
        // the names they use.
        const TypeId element = m_types.KindOf(Base(type)) == TypeKind::Array ? m_types[Base(type)].base : kUnknownType;
        // In a repeated item such as 3(0) the second child is the value; the repeat count is not
        // checked.
        for (NodeId c = n.first; c != kNoNode; c = N(c).next)
            CheckInitialiser(element, N(c).kind == NodeKind::RepeatInit ? Child(c, 1) : c);
        return;
    }
    case NodeKind::StructInit:
        for (NodeId field = n.first; field != kNoNode; field = N(field).next) {
            const NodeId name = N(field).first;
            const NodeId value = name == kNoNode ? kNoNode : N(name).next;
            const MemberInfo member = name == kNoNode ? MemberInfo{} : LookupMember(Base(type), TextOf(name));
            if (member.known && !member.found && name != kNoNode)
                Error(code::kUnknownMember, name, Quoted(TextOf(name)) + " is not a member of " + m_types.Name(type));
            // Also reached after an unknown member name, so the names inside the value are still
            // counted as used and its own errors are reported.
            CheckInitialiser(member.type, value);
        }
        return;
    default: {
        const TypeId value = Expr(init);
        if (!Fits(type, value, init))
            Error(code::kTypeMismatch, init,
                  Describe(value) + " cannot be the initial value of a variable of type " + m_types.Name(type));
        return;
    }
    }
}

}  // namespace seqcheck
