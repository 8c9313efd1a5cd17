// Expressions, from the loosest operator to the tightest: OR; XOR; AND and
// &; = and <>; < > <= >=; + and -; * / MOD; **; the unary - + NOT; then
// parentheses, calls, variables and literals.
#include "platform/seqcheck/Parser.h"

namespace seqcheck {
namespace {

// Parses expressions by precedence climbing and builds the tree as it goes. Expression counts the
// nesting depth and starts Binary at the loosest level; Binary takes its operands from Unary,
// which collects prefix operators and leaves the rest to Primary and Variable. A binary or suffix
// operator is seen only after its left side has been read, so Wrap puts a new node around what is
// already there. Parentheses, indexes and arguments lead back to Expression, and a false result is
// passed up to the caller after a fault.
constexpr int kUnaryLevel = 9;

// The binding strength of a binary operator token; 0 when it is none.
int Precedence(const Token& t)
{
    if (t.kind == Tok::Keyword) {
        switch (t.keyword) {
        case Kw::OR: return 1;
        case Kw::XOR: return 2;
        case Kw::AND: return 3;
        case Kw::MOD: return 7;
        default: return 0;
        }
    }
    switch (t.kind) {
    case Tok::Ampersand: return 3;
    case Tok::Equal: case Tok::NotEqual: return 4;
    case Tok::Less: case Tok::LessEqual: case Tok::Greater: case Tok::GreaterEqual: return 5;
    case Tok::Plus: case Tok::Minus: return 6;
    case Tok::Star: case Tok::Slash: return 7;
    case Tok::Power: return 8;
    default: return 0;
    }
}

bool IsLiteral(Tok kind)
{
    return kind == Tok::Integer || kind == Tok::Real || kind == Tok::String || kind == Tok::Duration
           || kind == Tok::DateTime || kind == Tok::TypedLiteral || kind == Tok::DirectAddress;
}

}  // namespace

bool Parser::Expression()
{
    if (!Enter())
        return false;
    const bool ok = Binary(1);
    Leave();
    return ok;
}

// Precedence climbing: the recursion is bounded by the number of levels.
bool Parser::Binary(int minPrecedence)
{
    if (!Unary())
        return false;
    for (int p = Precedence(Cur()); p >= minPrecedence && p < kUnaryLevel; p = Precedence(Cur())) {
        // Must come before Advance, while Cur() is still the operator. The guard closes the node
        // at the end of the pass, which makes it the LastClosed that the next operator wraps.
        NodeGuard node(*this, m_tree.Wrap(m_tree.LastClosed(), NodeKind::Binary, Cur().kind,
                                          Cur().kind == Tok::Keyword ? Cur().keyword : Kw::None));
        Advance();
        if (!Binary(p + 1))
            return false;
    }
    return true;
}

bool Parser::Unary()
{
    std::size_t opened = 0;
    // A loop instead of recursion, so a long run of signs uses no stack. As Binary gets its
    // operands here, signs bind tighter than **: -2 ** 2 is (-2) ** 2.
    while (Is(Tok::Minus) || Is(Tok::Plus) || Is(Kw::NOT)) {
        m_unary.push_back(m_tree.Open(NodeKind::Unary, Cur(), Cur().kind == Tok::Keyword ? Cur().keyword : Kw::None,
                                      Cur().kind));
        ++opened;
        Advance();
    }
    const bool ok = Primary();
    // m_unary is shared with nested expressions: in -(-a) the inner call pushes onto the same
    // vector. The count makes a call close its own nodes only, innermost first, and it does so
    // after a failed operand too.
    for (; opened > 0; --opened) {
        m_tree.Close(m_unary.back(), m_prevEnd, m_panic);
        m_unary.pop_back();
    }
    return ok;
}

bool Parser::Primary()
{
    const Token& t = Cur();
    if (IsLiteral(t.kind) || (t.kind == Tok::Keyword && (t.keyword == Kw::TRUE || t.keyword == Kw::FALSE || t.keyword == Kw::NULL_))) {
        LeafHere(NodeKind::Literal, t.kind);
        Advance();
        return true;
    }
    if (t.kind == Tok::LParen) {
        NodeGuard node(*this, NodeKind::Paren);
        Advance();
        return Expression() && Expect(Tok::RParen, "')'", "to close the '('");
    }
    if (t.kind == Tok::Identifier || (t.kind == Tok::Keyword && (t.keyword == Kw::THIS || t.keyword == Kw::SUPER)))
        return Variable(false);
    // Reached only where an operand is due, so AND(a, b) is a call here, while the AND in a AND
    // (b) has already been taken by Binary.
    if (IsOperatorCall())
        return Variable(false);
    return Fail("expression expected");
}

// AND(a, b), OR(a, b, c), XOR(a, b), MOD(a, b): the standard functions
// behind the operators, called by their names.
bool Parser::IsOperatorCall()
{
    if (!Is(Tok::Keyword) || Peek(1).kind != Tok::LParen)
        return false;
    const Kw k = Cur().keyword;
    return k == Kw::AND || k == Kw::OR || k == Kw::XOR || k == Kw::MOD;
}

// A variable or a call: a name followed by any of .field, .3 (bit),
// .%X3 (partial access), [index, ...], ^ and (arguments).
bool Parser::Variable(bool write, bool* wasCall)
{
    // Copied because the name is recorded at the end, after many tokens may have been taken.
    const Token base = Cur();
    NodeId at = LeafHere(base.kind == Tok::Identifier || (base.keyword != Kw::THIS && base.keyword != Kw::SUPER)
                             ? NodeKind::NameRef
                         : base.keyword == Kw::THIS ? NodeKind::This
                                                    : NodeKind::Super);
    Advance();
    const bool dotted = Is(Tok::Dot);
    bool call = false;    // the variable ends in a call
    bool callee = false;  // the base name itself is called
    bool plain = true;    // nothing but the name so far
    for (;;) {
        if (Is(Tok::Dot)) {
            NodeGuard node(*this, m_tree.Wrap(at, NodeKind::Member));
            Advance();
            if (!(Is(Tok::Identifier) || Is(Tok::Integer) || Is(Tok::DirectAddress)))
                return Fail("field name, bit number or partial access expected after '.'");
            if (Is(Tok::Identifier))
                LeafHere(NodeKind::Name);
            else
                LeafHere(NodeKind::Literal, Cur().kind);
            Advance();
            plain = false;
            call = false;
        } else if (Is(Tok::LBracket)) {
            NodeGuard node(*this, m_tree.Wrap(at, NodeKind::Index));
            Advance();
            if (!Enter())
                return false;
            bool ok = Expression();
            while (ok && Accept(Tok::Comma))
                ok = Expression();
            Leave();
            if (!ok || !Expect(Tok::RBracket, "']'", "to close the index"))
                return false;
            plain = false;
            call = false;
        } else if (Is(Tok::Caret)) {
            NodeGuard node(*this, m_tree.Wrap(at, NodeKind::Deref));
            Advance();
            plain = false;
            call = false;
        } else if (Is(Tok::LParen)) {
            NodeGuard node(*this, m_tree.Wrap(at, NodeKind::Call));
            // Set only when the arguments follow the name directly: f(x) calls f, whereas fb.m(x)
            // calls a member of fb. Once set it stays, so f(x).y still counts as a call of f,
            // though `call` is false again by then.
            callee = callee || plain;
            call = true;
            if (!Arguments())
                return false;
            plain = false;
        } else {
            break;
        }
    }
    // A called name is not recorded as written. Names inside indexes and arguments are recorded
    // before the base, so a[i] gives i and then a. THIS, SUPER and the operator functions are not
    // recorded.
    if (base.kind == Tok::Identifier)
        Record(base, write && !callee, callee, dotted);
    // Set on success only; after a false result the caller's variable is unchanged.
    if (wasCall != nullptr)
        *wasCall = call;
    return true;
}

bool Parser::Arguments()
{
    NodeGuard node(*this, NodeKind::ArgumentList);
    Advance();  // '('
    if (!Enter())
        return false;
    bool ok = true;
    if (!Is(Tok::RParen)) {
        ok = Argument();
        while (ok && Accept(Tok::Comma))
            ok = Argument();
    }
    Leave();
    return ok && Expect(Tok::RParen, "')'", "to close the argument list");
}

// name := expression, [NOT] name => variable, or a positional expression.
bool Parser::Argument()
{
    // The name before := or => belongs to the called element, so it becomes a name leaf and is not
    // read through Variable as a use.
    if (Is(Tok::Identifier) && Peek(1).kind == Tok::Assign) {
        NodeGuard node(*this, NodeKind::FormalArgument);
        NameLeaf();
        Advance();
        return Expression();
    }
    // Three tokens separate NOT q => x, a negated output, from NOT q, a positional expression.
    const bool negated = Is(Kw::NOT) && Peek(1).kind == Tok::Identifier && Peek(2).kind == Tok::Output;
    if (negated || (Is(Tok::Identifier) && Peek(1).kind == Tok::Output)) {
        NodeGuard node(*this, NodeKind::OutputArgument);
        if (negated) {
            m_tree[node.id].flags |= kNegated;
            Advance();
        }
        NameLeaf();
        Advance();
        if (Is(Tok::DirectAddress)) {
            LeafHere(NodeKind::Literal, Tok::DirectAddress);
            Advance();
            return true;
        }
        if (!(Is(Tok::Identifier) || Is(Kw::THIS)))
            return Fail("variable or direct address expected after '=>'");
        // The target of => receives the output, so it is read as a write.
        return Variable(true);
    }
    return Expression();
}

}  // namespace seqcheck
