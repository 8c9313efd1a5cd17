// The types of expressions: literals, names, operators, fields, indexes,
// with the implicit widening conversions and the untyped literals that
// take the type of the other operand.
#include <algorithm>
#include <array>
#include <functional>

#include "platform/seqcheck/Literals.h"
#include "platform/seqcheck/Text.h"
#include "platform/seqcheck/TypeChecker.h"

namespace seqcheck {
namespace {

// '**' is left out on purpose, as BinaryType gives it a rule of its own.
bool IsArithmetic(Tok op) { return op == Tok::Plus || op == Tok::Minus || op == Tok::Star || op == Tok::Slash; }
bool IsComparison(Tok op)
{
    return op == Tok::Equal || op == Tok::NotEqual || op == Tok::Less || op == Tok::LessEqual || op == Tok::Greater
           || op == Tok::GreaterEqual;
}

// Symbols are quoted and words are not, to suit the messages they are put in. NOT is the answer
// for any keyword other than the four tested.
std::string OperatorText(const Node& n)
{
    switch (n.op) {
    case Tok::Keyword:
        return n.keyword == Kw::AND ? "AND" : n.keyword == Kw::OR ? "OR" : n.keyword == Kw::XOR ? "XOR" : n.keyword == Kw::MOD ? "MOD" : "NOT";
    case Tok::Plus: return "'+'";
    case Tok::Minus: return "'-'";
    case Tok::Star: return "'*'";
    case Tok::Slash: return "'/'";
    case Tok::Power: return "'**'";
    case Tok::Ampersand: return "'&'";
    case Tok::Equal: return "'='";
    case Tok::NotEqual: return "'<>'";
    case Tok::Less: return "'<'";
    case Tok::LessEqual: return "'<='";
    case Tok::Greater: return "'>'";
    case Tok::GreaterEqual: return "'>='";
    default: return "the operator";
    }
}

// Depends on the declaration order of TypeKind: the date, time-of-day and date-and-time kinds must
// stay together between Date and Ldt, with nothing else among them.
bool IsDateKind(TypeKind k) { return k >= TypeKind::Date && k <= TypeKind::Ldt; }

}  // namespace

// While m_checked is off, types are still worked out and uses still counted, but nothing is
// reported. Callers therefore need not test the flag before they build a message.
void TypeChecker::Error(const char* code, NodeId at, std::string message)
{
    if (m_checked)
        m_reporter.Error(code, static_cast<int>(N(at).line), static_cast<int>(N(at).column), std::move(message));
}

void TypeChecker::Warning(const char* code, NodeId at, std::string message)
{
    if (m_checked)
        m_reporter.Warning(code, static_cast<int>(N(at).line), static_cast<int>(N(at).column), std::move(message));
}

// "a REAL value", "an integer literal".
std::string TypeChecker::Describe(TypeId id) const
{
    const TypeKind k = m_types.KindOf(id);
    if (k == TypeKind::IntLiteral || k == TypeKind::RealLiteral || k == TypeKind::Void || k == TypeKind::Step)
        return m_types.Name(id);
    return "a value of type " + m_types.Name(id);
}

// Loops because a subrange may be declared over another named subrange. Expr can return a subrange
// type, so kinds are compared after this step; without it an INT(0..10) variable would not count
// as an integer.
TypeId TypeChecker::Base(TypeId id) const
{
    while (m_types.KindOf(id) == TypeKind::Subrange)
        id = m_types[id].base;
    return id;
}

// The type both operands widen to, or kUnknownType when they have none
// (reported by the caller); Void when one of them is unknown.
TypeId TypeChecker::Common(TypeId a, TypeId b) const
{
    a = Base(a);
    b = Base(b);
    if (a == b)
        return a;
    const TypeKind ka = m_types.KindOf(a);
    const TypeKind kb = m_types.KindOf(b);
    // Void stands for "do not report" here: callers take any result other than kUnknownType as
    // success, so an operand whose type is not known causes no second message.
    if (ka == TypeKind::Unknown || kb == TypeKind::Unknown)
        return Elementary(TypeKind::Void);
    if (a < kFirstDerived && b < kFirstDerived) {
        if (Widens(ka, kb))
            return b;
        if (Widens(kb, ka))
            return a;
        // Reached when neither type widens to the other. The candidates run from narrow to wide,
        // integers before reals, so the first that takes both is the smallest: if INT and UINT
        // both widen to DINT but not to each other, and INT does not take both, DINT is the
        // result.
        for (TypeKind k : {TypeKind::Int, TypeKind::DInt, TypeKind::LInt, TypeKind::Real, TypeKind::LReal})
            if (Widens(ka, k) && Widens(kb, k))
                return Elementary(k);
        return kUnknownType;
    }
    // Apart from identical types, a reference with NULL is the one pair of derived types that has
    // a common type. Two different enumerations or structures have none.
    if ((ka == TypeKind::Ref && kb == TypeKind::Null) || (ka == TypeKind::Null && kb == TypeKind::Ref))
        return ka == TypeKind::Ref ? a : b;
    return kUnknownType;
}

// True when a value of type `from`, the expression `value`, may be stored
// in a variable of type `to`.
bool TypeChecker::Fits(TypeId to, TypeId from, NodeId value) const
{
    to = Base(to);
    from = Base(from);
    const TypeKind kt = m_types.KindOf(to);
    const TypeKind kf = m_types.KindOf(from);
    // An unknown type on either side passes, so one unresolved name does not set off a chain of
    // mismatches. This must come before the Void test, which refuses everything that is left.
    if (kt == TypeKind::Unknown || kf == TypeKind::Unknown || to == from)
        return true;
    if (kf == TypeKind::Void || kt == TypeKind::Void)
        return false;
    if (to < kFirstDerived && from < kFirstDerived) {
        if (Widens(kf, kt))
            return true;
        // 0 and 1 are BOOL literals; a one-character string is a CHAR.
        const std::string_view text = value != kNoNode ? m_tree.TextOf(m_text, value) : std::string_view();
        // Compares the written text, so 0 and 1 pass, while 2 and 16#1 do not.
        if (kt == TypeKind::Bool && kf == TypeKind::IntLiteral)
            return text == "0" || text == "1";
        // A typed numeric constant (LREAL#11, DINT#5) fits where an untyped
        // literal of its kind fits.
        if (value != kNoNode && N(value).kind == NodeKind::Literal && N(value).op == Tok::TypedLiteral
            && (IsInteger(kf) || IsReal(kf)))
            return Widens(IsReal(kf) ? TypeKind::RealLiteral : TypeKind::IntLiteral, kt);
        if ((kt == TypeKind::Char || kt == TypeKind::WChar) && (kf == TypeKind::String || kf == TypeKind::WString))
            return value != kNoNode && N(value).kind == NodeKind::Literal;
        return false;
    }
    // The referenced types must be the same, not merely widen: through a REF_TO DINT that points
    // at an INT, a write would store a DINT where an INT lives. NULL fits any reference, and an
    // unresolved referenced type is given the benefit of the doubt.
    if (kt == TypeKind::Ref)
        return kf == TypeKind::Null
               || (kf == TypeKind::Ref
                   && (m_types[to].base == m_types[from].base || m_types.KindOf(m_types[to].base) == TypeKind::Unknown
                       || m_types.KindOf(m_types[from].base) == TypeKind::Unknown));
    // Testing the elements in both directions rules out widening: an INT fits a DINT but not the
    // reverse, so an array of INT does not fit an array of DINT. Passing kNoNode keeps the
    // exceptions for literals out. The number of dimensions must agree; their bounds are not
    // compared.
    if (kt == TypeKind::Array && kf == TypeKind::Array)
        return m_types[to].dimCount == m_types[from].dimCount && Fits(m_types[to].base, m_types[from].base, kNoNode)
               && Fits(m_types[from].base, m_types[to].base, kNoNode);
    return false;
}

// The single entry for typing an expression: the methods for the node kinds call back into it for
// their operands, so nested nodes are typed, stored and counted towards the depth on the way. A
// result of kUnknownType means either not known or already reported, and callers stay silent on
// it.
TypeId TypeChecker::Expr(NodeId node)
{
    if (node == kNoNode || m_depth >= kMaxExprDepth)
        return kUnknownType;  // deeper chains (a - - - ... 1) are left untyped
    ++m_depth;
    TypeId type = kUnknownType;
    switch (N(node).kind) {
    case NodeKind::Literal: type = Literal(node); break;
    case NodeKind::NameRef: type = NameType(node); break;
    case NodeKind::Paren: type = Expr(N(node).first); break;
    case NodeKind::Unary: type = UnaryType(node); break;
    case NodeKind::Binary: type = BinaryType(node); break;
    case NodeKind::Member: type = MemberType(node); break;
    case NodeKind::Index: type = IndexType(node); break;
    case NodeKind::Deref: {
        const TypeId base = Base(Expr(N(node).first));
        type = m_types.KindOf(base) == TypeKind::Ref ? m_types[base].base : kUnknownType;
        break;
    }
    case NodeKind::Call: type = CallType(node); break;
    default: break;
    }
    // The type is stored as found, subranges not stripped, so readers of nodeTypes have to go
    // through Base before they compare kinds. A node beyond the depth limit keeps the unknown type
    // it was given in the constructor.
    m_model.nodeTypes[node] = type;
    --m_depth;
    return type;
}

// Takes the type from the token and its spelling alone; whether the value lies in the range of its
// type is not tested here.
TypeId TypeChecker::Literal(NodeId node)
{
    const Node& n = N(node);
    const std::string_view text = TextOf(node);
    switch (n.op) {
    case Tok::Integer: return Elementary(TypeKind::IntLiteral);
    case Tok::Real: return Elementary(TypeKind::RealLiteral);
    // The opening quote decides: double quotes make a WSTRING, single quotes a STRING.
    case Tok::String: return Elementary(!text.empty() && text[0] == '"' ? TypeKind::WString : TypeKind::String);
    case Tok::Keyword:
        return Elementary(n.keyword == Kw::NULL_ ? TypeKind::Null : TypeKind::Bool);
    case Tok::Duration: return Elementary(UpperAscii(text[0]) == 'L' ? TypeKind::LTime : TypeKind::Time);
    case Tok::DateTime: {
        // The prefix gives the kind and its first letter the size: LDT#... is a date and time with
        // a leading L, hence Ldt, while DT#... is Dt.
        const std::string_view prefix = text.substr(0, text.find('#'));
        const bool longForm = UpperAscii(prefix[0]) == 'L';
        switch (KindOfPrefix(prefix)) {
        case PrefixKind::Date: return Elementary(longForm ? TypeKind::LDate : TypeKind::Date);
        case PrefixKind::TimeOfDay: return Elementary(longForm ? TypeKind::LTod : TypeKind::Tod);
        case PrefixKind::DateAndTime: return Elementary(longForm ? TypeKind::Ldt : TypeKind::Dt);
        default: return kUnknownType;
        }
    }
    // INT#5 has the type named before the '#'. For a declared type, as in Color#Red, the name is
    // looked up in scope 0 and counts as a use of that type; what follows the '#' is not examined.
    case Tok::TypedLiteral: {
        const std::string_view prefix = text.substr(0, text.find('#'));
        if (const TypeId elementary = ElementaryByName(prefix); elementary != kUnknownType)
            return elementary;
        const int symbol = m_symbols.Lookup(0, prefix);
        if (symbol < 0 || Sym(symbol).kind != SymbolKind::Type)
            return kUnknownType;
        ++m_uses[static_cast<std::size_t>(symbol)];
        return TypeOfSymbol(symbol);
    }
    // The third character carries the size: %MW10 is a WORD, %IX0.0 a BOOL, and %I0.1, with a
    // digit in that place, is a BOOL too. %I* has no size, so its type stays unknown.
    case Tok::DirectAddress: {
        if (text.size() < 3 || text[2] == '*')
            return kUnknownType;
        switch (UpperAscii(text[2])) {
        case 'X': return Elementary(TypeKind::Bool);
        case 'B': return Elementary(TypeKind::Byte);
        case 'W': return Elementary(TypeKind::Word);
        case 'D': return Elementary(TypeKind::DWord);
        case 'L': return Elementary(TypeKind::LWord);
        default: return (text[2] >= '0' && text[2] <= '9') ? Elementary(TypeKind::Bool) : kUnknownType;
        }
    }
    default: return kUnknownType;
    }
}

// The symbol `name` (a view into the text, of a name the code uses) means
// in the current scope: what the name checks resolved for the same name at
// the same place in the same scope, else SymbolTable::Lookup. The names are
// read in text order, as the uses were recorded, so one cursor finds them.
int TypeChecker::LookupName(std::string_view name)
{
    const std::vector<Use>& uses = m_facts.uses;
    // Orders names by their address in the text, so `name` must be a view into the same buffer as
    // the recorded uses, and the uses must be sorted by position. A copy of the name would not
    // match. std::less is used because a plain < between unrelated pointers has no guaranteed
    // order.
    const auto before = [&](const Use& use) { return std::less<const char*>{}(use.name.text.data(), name.data()); };
    const auto from = [&](std::size_t first, std::size_t last) {
        return static_cast<std::size_t>(std::partition_point(uses.begin() + static_cast<std::ptrdiff_t>(first),
                                                             uses.begin() + static_cast<std::ptrdiff_t>(last), before)
                                        - uses.begin());
    };
    std::size_t i = m_nextUse;
    // The cursor rests on the first use not before the last name read. If the use just behind it
    // is not before the new name, the reading has jumped back, and the part already passed is
    // searched again.
    if (i > 0 && !before(uses[i - 1]))
        i = from(0, i);  // read out of order
    // The next name is usually a few uses ahead, so a short walk comes first; after eight steps a
    // binary search covers the rest.
    for (int step = 0; step < 8 && i < uses.size() && before(uses[i]); ++step)
        ++i;
    if (i < uses.size() && before(uses[i]))
        i = from(i, uses.size());
    // Left on the match and not past it, so reading the same name again finds it at once.
    m_nextUse = i;
    if (i < m_facts.useSymbols.size()) {
        const Use& use = uses[i];
        const int symbol = m_facts.useSymbols[i];
        // The address alone is not enough: length and scope must agree as well, or a recorded
        // symbol could be returned for a different name or seen from a different scope. If
        // anything differs, the table is searched as usual.
        if (use.name.text.data() == name.data() && use.name.text.size() == name.size() && use.scope == m_scope
            && symbol != kNotLookedUp)
            return symbol;
    }
    return m_symbols.Lookup(m_scope, name);
}

// A name read or written: a variable, an enumeration value, a step, the
// result of the function or method being read. Names the text does not
// declare (a configuration's tags) have no known type.
TypeId TypeChecker::NameType(NodeId node)
{
    const std::string_view name = TextOf(node);
    const int symbol = LookupName(name);
    // EN and ENO count as BOOL where they are not declared; a declared symbol of that name is
    // found first and goes the normal way.
    if (symbol < 0)
        return SameName(name, "EN") || SameName(name, "ENO") ? Elementary(TypeKind::Bool) : kUnknownType;
    ++m_uses[static_cast<std::size_t>(symbol)];
    const Symbol& s = Sym(symbol);
    switch (s.kind) {
    case SymbolKind::Variable:
    case SymbolKind::EnumValue:
    case SymbolKind::Step: return TypeOfSymbol(symbol);
    case SymbolKind::Pou:
    case SymbolKind::Method:
        // Inside a function or method its own name stands for the result, so in a function Foo the
        // target of Foo := 1 has the result type. The name of any other function, without a call,
        // has no type here.
        return symbol == m_function && s.type != kNoNode ? TypeOfSymbol(symbol) : kUnknownType;
    default: return kUnknownType;
    }
}

TypeId TypeChecker::UnaryType(NodeId node)
{
    const Node& n = N(node);
    const TypeId operand = Expr(n.first);
    const TypeKind k = m_types.KindOf(Base(operand));
    if (k == TypeKind::Unknown)
        return operand;
    // Of the unary operators NOT comes as a keyword and the signs as symbols, so the token kind is
    // enough to tell them apart.
    const bool negate = n.op != Tok::Keyword;
    const bool ok = negate ? (IsNumeric(k) || IsDuration(k)) : IsBitString(k);
    if (!ok)
        Error(code::kOperandType, node,
              std::string(negate ? "a sign" : "NOT") + " needs " + (negate ? "a number or a duration" : "BOOL or a bit string")
                  + ", found " + Describe(operand));
    // The operand's own type is kept, so a negated INT is still an INT. After an error the result
    // is unknown, which keeps the enclosing expression quiet.
    return ok ? operand : kUnknownType;
}

// Both operands are typed before any rule applies, so errors and uses inside them are registered
// whatever happens here. The tests go from comparisons through logic, MOD and power to arithmetic,
// and what is left for the end is durations and dates. Apart from comparisons, a failed rule
// reports once and returns unknown.
TypeId TypeChecker::BinaryType(NodeId node)
{
    const Node& n = N(node);
    const NodeId left = n.first;
    const NodeId right = left == kNoNode ? kNoNode : N(left).next;
    const TypeId l = Expr(left);
    const TypeId r = Expr(right);
    const TypeKind kl = m_types.KindOf(Base(l));
    const TypeKind kr = m_types.KindOf(Base(r));
    const bool mod = n.op == Tok::Keyword && n.keyword == Kw::MOD;
    // Placed before the tests for unknown operands, so x / 0 is reported even if the type of x is
    // not known. ConstantValue also follows CONSTANT variables, so a divisor named by a constant
    // with the value 0 is caught; it reads integers only, so 0.0 is not.
    if ((n.op == Tok::Slash || mod) && right != kNoNode) {
        std::int64_t divisor = 1;
        if (ConstantValue(right, divisor) && divisor == 0)
            Error(code::kDivisionByZero, right, "division by zero");
    }
    if (IsComparison(n.op)) {
        // A comparison is a BOOL whatever its operands are, even after an error, so the condition
        // or assignment around it draws no second message.
        if (kl == TypeKind::Unknown || kr == TypeKind::Unknown)
            return Elementary(TypeKind::Bool);
        // STRING and WSTRING can be compared with each other only if one of them is a literal; two
        // variables must be of the same kind.
        const bool strings = (kl == TypeKind::String || kl == TypeKind::WString)
                             && (kr == TypeKind::String || kr == TypeKind::WString)
                             && (kl == kr || N(left).kind == NodeKind::Literal || N(right).kind == NodeKind::Literal);
        // Fits is tried in both directions with the operand's node, because some literals are
        // accepted by their text and not by their type: in flag = 1 the 1 counts as a BOOL.
        const bool comparable = Common(l, r) != kUnknownType || Fits(l, r, right) || Fits(r, l, left) || strings
                                || (kl == kr && IsDateKind(kl));
        if (!comparable)
            Error(code::kComparisonType, node,
                  OperatorText(n) + " cannot compare " + Describe(l) + " with " + Describe(r));
        else if ((n.op == Tok::Equal || n.op == Tok::NotEqual) && (IsReal(kl) || IsReal(kr)))
            Warning(code::kRealEquality, node,
                    "REAL values compared with " + OperatorText(n) + ": rounding makes equality unreliable; compare "
                    "the difference with a tolerance");
        return Elementary(TypeKind::Bool);
    }
    if (kl == TypeKind::Unknown || kr == TypeKind::Unknown)
        return kUnknownType;
    const std::string found = ", found " + Describe(l) + " and " + Describe(r);
    if (n.op == Tok::Keyword && n.keyword != Kw::MOD) {
        const TypeId common = Common(l, r);
        // An integer literal takes on the kind of the other side: in w AND 16#FF, with w a WORD,
        // both tests look at WORD. The BOOL result is for a pair that has no common type but that
        // Fits accepts.
        if (IsBitString(kl == TypeKind::IntLiteral ? kr : kl) && IsBitString(kr == TypeKind::IntLiteral ? kl : kr)
            && (common != kUnknownType || Fits(l, r, right) || Fits(r, l, left)))
            return common != kUnknownType ? common : Elementary(TypeKind::Bool);
        // Two literals give no hint of a width, so the result stays an integer literal and takes
        // its type from wherever it is used.
        if (kl == TypeKind::IntLiteral && kr == TypeKind::IntLiteral)
            return l;
        Error(code::kOperandType, node, OperatorText(n) + " needs BOOL or bit strings" + found);
        return kUnknownType;
    }
    if (n.op == Tok::Ampersand) {
        if (IsBitString(kl) || IsBitString(kr) || (kl == TypeKind::IntLiteral && kr == TypeKind::IntLiteral)) {
            const TypeId common = Common(l, r);
            if (common != kUnknownType)
                return common;
        }
        Error(code::kOperandType, node, "'&' needs BOOL or bit strings" + found);
        return kUnknownType;
    }
    if (mod) {
        const TypeId common = Common(l, r);
        if (IsInteger(kl) && IsInteger(kr) && common != kUnknownType)
            return common;
        Error(code::kOperandType, node, "MOD needs integers" + found);
        return kUnknownType;
    }
    if (n.op == Tok::Power) {
        // A real base gives its own type to the result. For an integer base the type is left
        // unknown, so whatever uses the result is not checked against it.
        if (IsNumeric(kl) && IsNumeric(kr))
            return IsReal(kl) ? l : kUnknownType;
        Error(code::kOperandType, node, "'**' needs numbers" + found);
        return kUnknownType;
    }
    if (!IsArithmetic(n.op))
        return kUnknownType;
    if (IsNumeric(kl) && IsNumeric(kr)) {
        // An INT plus an integer literal becomes an INT if the literal widens to it. Numbers for
        // which Common finds nothing need an explicit conversion in the program.
        const TypeId common = Common(l, r);
        if (common != kUnknownType)
            return common;
        Error(code::kOperandType, node, OperatorText(n) + " cannot combine these numbers without a conversion" + found);
        return kUnknownType;
    }
    // Durations, dates and times of day.
    const bool plus = n.op == Tok::Plus;
    const bool minus = n.op == Tok::Minus;
    if (IsDuration(kl) && IsDuration(kr) && (plus || minus))
        return Common(l, r);
    // A duration may be scaled from either side but is divided only as the left operand: T#2s * 3,
    // 3 * T#2s and T#6s / 2 are durations, while 6 / T#2s falls through to the error.
    if (IsDuration(kl) && IsNumeric(kr) && (n.op == Tok::Star || n.op == Tok::Slash))
        return l;
    if (IsNumeric(kl) && IsDuration(kr) && n.op == Tok::Star)
        return r;
    // A duration can move a time of day or a date and time. A plain DATE is excluded, having no
    // time part to move.
    if (IsDateKind(kl) && IsDuration(kr) && (plus || minus) && kl != TypeKind::Date && kl != TypeKind::LDate)
        return l;
    // Subtracting two values of the same date kind leaves a span of time, not a date; different
    // kinds fall through to the error.
    if (IsDateKind(kl) && kl == kr && minus)
        return Elementary(TypeKind::Time);
    Error(code::kOperandType, node, OperatorText(n) + " needs numbers or durations" + found);
    return kUnknownType;
}

// Reports its outcome in two flags. `found` means the member exists; `known` is cleared where its
// absence cannot be proved, and callers report a missing member only if `known` is set and `found`
// is not. TypeOfSymbol may add types while `t` refers into the table, so each branch that calls it
// returns without reading `t` again.
TypeChecker::MemberInfo TypeChecker::LookupMember(TypeId owner, std::string_view name)
{
    MemberInfo info;
    const Type& t = m_types[Base(owner)];
    if (t.kind == TypeKind::Struct) {
        for (NodeId field = N(t.node).first; field != kNoNode; field = N(field).next) {
            const NodeId fieldName = N(field).first;
            if (fieldName == kNoNode || !SameName(TextOf(fieldName), name))
                continue;
            // A structure type carries its node and no scope, so the field's symbol is found
            // through its node. Without an entry the symbol is -1, for which TypeOfSymbol returns
            // the unknown type.
            const auto it = m_symbolOfNode.find(field);
            info.found = true;
            info.symbol = it == m_symbolOfNode.end() ? -1 : it->second;
            info.type = TypeOfSymbol(info.symbol);
            return info;
        }
        return info;
    }
    if (t.kind == TypeKind::Step) {
        info.found = SameName(name, "X") || SameName(name, "T");
        info.type = Elementary(SameName(name, "X") ? TypeKind::Bool : TypeKind::Time);
        return info;
    }
    if (t.kind != TypeKind::FunctionBlock) {
        // An INT or an array certainly has no members, so a name after it is an error. For a
        // reference or an unknown type nothing definite can be said.
        info.known = t.kind != TypeKind::Unknown && t.kind != TypeKind::Ref;
        return info;
    }
    if (t.standard >= 0) {
        for (const StandardParam& p : StandardFunctionBlockAt(t.standard).params)
            if (SameName(p.name, name)) {
                info.found = true;
                info.type = Elementary(p.type.kind);
                info.output = p.dir == ParamDir::Out;
                return info;
            }
        return info;
    }
    if (t.scope < 0) {
        info.known = false;
        return info;
    }
    const int symbol = m_symbols.Find(t.scope, name);
    if (symbol < 0) {
        // Find looks in the block's own scope; if the block extends another, the name may be
        // declared there, so its absence is not claimed.
        info.known = !m_symbols.ScopeOf(t.scope).inherits;
        return info;
    }
    info.found = true;
    info.symbol = symbol;
    info.method = Sym(symbol).kind == SymbolKind::Method;
    info.output = Sym(symbol).section == Kw::VAR_OUTPUT;
    info.type = TypeOfSymbol(symbol);
    return info;
}

// base.field, base.3 (a bit), base.%X3 (partial access).
TypeId TypeChecker::MemberType(NodeId node)
{
    const NodeId base = N(node).first;
    const NodeId member = base == kNoNode ? kNoNode : N(base).next;
    const TypeId owner = Expr(base);
    if (member == kNoNode)
        return kUnknownType;
    // w.3 has the text 3 and is a single bit, a BOOL; w.%B1 is a BYTE by its letter, and %X3 falls
    // to the default, BOOL. Neither the position nor the type of the base is checked here.
    if (N(member).kind == NodeKind::Literal) {
        const std::string_view access = TextOf(member);
        if (access.size() > 1 && access[0] == '%') {
            switch (UpperAscii(access[1])) {
            case 'B': return Elementary(TypeKind::Byte);
            case 'W': return Elementary(TypeKind::Word);
            case 'D': return Elementary(TypeKind::DWord);
            case 'L': return Elementary(TypeKind::LWord);
            default: return Elementary(TypeKind::Bool);
            }
        }
        return Elementary(TypeKind::Bool);
    }
    const MemberInfo info = LookupMember(owner, TextOf(member));
    // A member that was not found but might exist elsewhere passes both tests silently, and its
    // type goes on as it is. Reachable needs a symbol, so the parameters of standard blocks, which
    // have none, skip the second test.
    if (!info.found && info.known)
        Error(code::kUnknownMember, member,
              Quoted(TextOf(member)) + " is not a member of " + Quoted(TextOf(base)) + " (" + m_types.Name(owner) + ")");
    else if (info.found && info.symbol >= 0 && !Reachable(owner, info.symbol))
        Error(code::kInternalReached, member,
              Quoted(TextOf(member)) + " is internal to " + Quoted(TextOf(base)) + " (" + m_types.Name(owner)
                  + "): only its inputs and outputs are reached from outside");
    return info.type;
}

// Whether the code being read may reach `member` of an instance of `owner`:
// anything of a structure; of a function block or class, its inputs,
// outputs, in-outs, methods and PUBLIC or INTERNAL variables, and every
// member inside the block itself or a block that extends another.
bool TypeChecker::Reachable(TypeId owner, int member) const
{
    const Type& t = m_types[Base(owner)];
    // Structures, standard blocks and blocks without a scope have nothing to hide, or nothing that
    // could be looked up.
    if (t.kind != TypeKind::FunctionBlock || t.symbol < 0 || t.scope < 0)
        return true;
    if (Sym(t.symbol).pou != Kw::FUNCTION_BLOCK && Sym(t.symbol).pou != Kw::CLASS)
        return true;
    const Symbol& m = Sym(member);
    if (m.kind != SymbolKind::Variable || m.section == Kw::VAR_INPUT || m.section == Kw::VAR_OUTPUT
        || m.section == Kw::VAR_IN_OUT || (m.qualifiers & kPublic) != 0)
        return true;
    // Walks outwards from the scope being read: in a method of block Motor the first step is the
    // method, the next is Motor itself, which matches the owner's scope. Any enclosing scope that
    // extends something is accepted too, without asking which block it extends, so access from a
    // derived block is not reported by mistake.
    for (int s = m_scope; s > 0; s = m_symbols.ScopeOf(s).parent)
        if (s == t.scope || m_symbols.ScopeOf(s).inherits)
            return true;
    return false;
}

// Consumes the indexes from left to right, `dim` counting those already used for the current
// array. Once the type is unknown it remains so, but the loop runs on so that the remaining
// indexes are still typed.
TypeId TypeChecker::IndexType(NodeId node)
{
    const NodeId base = N(node).first;
    TypeId type = Base(Expr(base));
    std::uint32_t dim = 0;
    for (NodeId index = N(base).next; index != kNoNode; index = N(index).next) {
        const TypeId indexType = Expr(index);
        // Enumeration values are accepted as indexes beside integers, and an unknown type is
        // passed over in silence.
        if (!IsInteger(m_types.KindOf(Base(indexType))) && m_types.KindOf(Base(indexType)) != TypeKind::Unknown
            && m_types.KindOf(Base(indexType)) != TypeKind::Enum)
            Error(code::kIndexType, index, "an array index must be an integer, found " + Describe(indexType));
        // Fetched anew after Expr, which can add types to the table; a reference taken before that
        // call could be left dangling if the table moves its entries.
        const Type& array = m_types[type];
        if (array.kind != TypeKind::Array) {
            type = kUnknownType;
            continue;
        }
        const ArrayDim& d = m_types.Dims()[array.firstDim + dim];
        std::int64_t value = 0;
        // Needs constant bounds and a constant index: for an array [1..10], a[11] is reported as
        // outside 1..10, while a[i] with a variable i is not examined.
        if (d.known && ConstantValue(index, value) && (value < d.low || value > d.high))
            Error(code::kIndexOutOfBounds, index,
                  "index " + std::to_string(value) + " is outside the bounds " + std::to_string(d.low) + ".."
                      + std::to_string(d.high) + " of " + Quoted(TextOf(base)));
        // With all dimensions used up the element type takes over and counting restarts, so on an
        // array of arrays a[1, 2] applies the 2 to the inner array.
        if (++dim == array.dimCount) {
            type = Base(array.base);
            dim = 0;
        }
    }
    // A count other than 0 means fewer indexes than dimensions, as in a[1] on a two-dimensional
    // array. That names no complete element, so the type is unknown and nothing is reported.
    return dim == 0 ? type : kUnknownType;
}

}  // namespace seqcheck
