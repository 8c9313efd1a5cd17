// Whole texts: the elements of a compilation unit, the code of a SEQ
// block, and the program organisation units with their bodies.
#include "platform/seqcheck/Parser.h"

namespace seqcheck {
namespace {

// Reads whole texts and the units in them. CompilationUnit and SeqBlock are the outermost loops;
// both pass units to TopLevelElement, which leads to Pou, InterfaceDecl, Namespace and the rest.
// Pou reads variable sections, methods and a Body, which hands over to Statements or SfcElement.
// The current scope, owner and groups are shared members, so Pou and Method save the outer scope
// and owner and put them back. A unit's scope is made by NewScope, given its start by ScopeSpan
// and its end by EndScope. kNone stands for the symbol index of a unit without a name.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

}  // namespace

void Parser::CompilationUnit()
{
    while (!Is(Tok::End)) {
        const std::size_t before = Cur().offset;
        // A round either skips a stray closer or parses one element, never both.
        if (!SkipStrayEnd())
            TopLevelElement();
        EnsureProgress(before);
    }
}

bool Parser::IsUnitStart()
{
    // These are the same keywords that TopLevelElement handles. One added only there would be
    // passed over by its error skip, and SeqBlock would take it for a statement.
    switch (Is(Tok::Keyword) ? Cur().keyword : Kw::None) {
    case Kw::FUNCTION: case Kw::FUNCTION_BLOCK: case Kw::PROGRAM: case Kw::CLASS: case Kw::INTERFACE:
    case Kw::TYPE: case Kw::CONFIGURATION: case Kw::NAMESPACE: case Kw::VAR_GLOBAL: case Kw::USING:
        return true;
    default:
        return false;
    }
}

// A SEQ block holds declarations, steps, transitions and actions, in any
// order; statements belong in an ACTION or a transition condition.
void Parser::SeqBlock()
{
    // The block's scope sits under scope 0 and is its own owner, so variables, steps and actions
    // at the top of the block belong to it.
    m_scope = m_facts.NewScope(0, ScopeKind::SeqBlock);
    m_owner = m_scope;
    m_facts.scopes.back().begin = 0;
    // Made here, so SfcElement finds a group that is not negative and adds none, whichever element
    // comes first.
    m_stepGroup = m_facts.NewGroup();
    m_actionGroup = m_facts.NewGroup();
    while (!Is(Tok::End)) {
        const std::size_t before = Cur().offset;
        // The condition does the work of this branch: the stray closer has been consumed once it
        // is true.
        if (SkipStrayEnd()) {
        } else if (IsSfcStart()) {
            SfcElement();
        } else if (IsVarSection()) {
            VarSection(m_scope, false);
        } else if (IsUnitStart()) {
            if (!m_reporter.Stopped())
                m_reporter.Error(code::kMisplaced, Cur().line, Cur().column,
                                 std::string(KeywordText(Cur().keyword)) + " is not allowed in a SEQ block");
            // The misplaced unit is still parsed in full, so its contents do not each raise an
            // error. Scope and owner are put back so that the elements after it land in the block
            // again.
            const int scope = m_scope;
            const int owner = m_owner;
            TopLevelElement();
            m_scope = scope;
            m_owner = owner;
        } else {
            if (!m_reporter.Stopped())
                m_reporter.Error(code::kMisplaced, Cur().line, Cur().column,
                                 "statements are not allowed at the top of a SEQ block: put them in an ACTION");
            // Parses the whole run of misplaced statements, so the run gets one message and not
            // one for each statement.
            Statements();
        }
        EnsureProgress(before);
    }
}

void Parser::TopLevelElement()
{
    m_panic = false;
    switch (Is(Tok::Keyword) ? Cur().keyword : Kw::None) {
    case Kw::FUNCTION: Pou(Kw::END_FUNCTION); return;
    case Kw::FUNCTION_BLOCK: Pou(Kw::END_FUNCTION_BLOCK); return;
    case Kw::PROGRAM: Pou(Kw::END_PROGRAM); return;
    case Kw::CLASS: Pou(Kw::END_CLASS); return;
    case Kw::INTERFACE: InterfaceDecl(); return;
    case Kw::TYPE: TypeDecl(); return;
    case Kw::CONFIGURATION: Configuration(); return;
    case Kw::NAMESPACE: Namespace(); return;
    case Kw::VAR_GLOBAL: {
        // The variables are declared in scope 0; this extra scope only describes the list they
        // came from. Its begin is set by hand because ScopeSpan needs a node, and none exists yet.
        const int list = m_facts.NewScope(0, ScopeKind::GlobalList);
        m_facts.scopes.back().begin = static_cast<std::uint32_t>(Cur().offset);
        VarSection(0, true, list);
        // LastClosed is the section's node only directly after VarSection, so no other node may be
        // built in between.
        m_facts.scopes[static_cast<std::size_t>(list)].node = m_tree.LastClosed();
        EndScope(list);
        return;
    }
    case Kw::USING: {
        NodeGuard node(*this, NodeKind::Using);
        Advance();
        if (!(AccessPath() && Expect(Tok::Semicolon, "';'", "after the USING directive")))
            Recover();
        return;
    }
    default: break;
    }
    Fail("FUNCTION, FUNCTION_BLOCK, PROGRAM, TYPE or CONFIGURATION expected");
    // Skips at least one token, then goes on to the next unit. In a SEQ block it also stops at SFC
    // elements and variable sections, which SeqBlock can parse itself.
    Advance();
    while (!Is(Tok::End) && !IsUnitStart() && !(m_mode == Mode::SeqBlock && (IsSfcStart() || IsVarSection())))
        Advance();
    m_panic = false;
}

// Scope 0 and group 0 are fixed, so a POU or interface inside a namespace is declared in the same
// scope as one outside it.
Symbol& Parser::DeclarePou(const Name& name, SymbolKind kind, NodeId node) { return Declare(name, kind, 0, 0, node); }

// Where a scope's text begins, and what declares it.
void Parser::ScopeSpan(int scope, NodeId node, const Name& name)
{
    Scope& s = m_facts.scopes[static_cast<std::size_t>(scope)];
    s.node = node;
    s.name = name;
    s.begin = m_tree[node].begin;
}

// m_prevEnd moves with the cursor, so callers run this right after the closer has been handled.
void Parser::EndScope(int scope) { m_facts.scopes[static_cast<std::size_t>(scope)].end = m_prevEnd; }

// FUNCTION, FUNCTION_BLOCK, PROGRAM and CLASS: heading, declarations,
// methods, body.
void Parser::Pou(Kw closer)
{
    const Token opener = Cur();
    NodeGuard node(*this, NodeKind::Pou, opener.keyword);
    Advance();
    // These modifiers are plain identifiers, not keywords. They are accepted in any order and
    // number, and none is stored.
    while (IsIdentifier("FINAL") || IsIdentifier("ABSTRACT") || IsIdentifier("PUBLIC") || IsIdentifier("INTERNAL"))
        Advance();
    Name name;
    bool ok = ExpectName(name, "name expected");
    // Read before DeclarePou, so it is the index the new symbol will get. The type and the scope
    // are filled in through it later, when they are known.
    const std::size_t pou = ok ? m_facts.declarations.size() : kNone;
    if (ok)
        DeclarePou(name, SymbolKind::Pou, node.id).pou = opener.keyword;
    // Accept stands last, so a colon is consumed only after a FUNCTION with a valid name.
    if (ok && opener.keyword == Kw::FUNCTION && Accept(Tok::Colon)) {
        ok = TypeSpec(-1);
        m_facts.declarations[pou].type = m_tree.LastClosed();
    }
    const bool inherits = ok && Is(Kw::EXTENDS);
    if (ok && Is(Kw::EXTENDS)) {
        NodeGuard extends(*this, NodeKind::Extends);
        Advance();
        ok = AccessPath();
    }
    if (ok && Is(Kw::IMPLEMENTS)) {
        NodeGuard implements(*this, NodeKind::Implements);
        Advance();
        ok = AccessPath();
        while (ok && Accept(Tok::Comma))
            ok = AccessPath();
    }
    // A broken heading does not end the POU: it still gets a scope, and its body is parsed.
    // Without a name there is just no symbol to link to that scope.
    if (!ok)
        Recover();
    Open(closer);
    const int outer = m_scope;
    const int outerOwner = m_owner;
    m_scope = m_facts.NewScope(0);
    m_owner = m_scope;
    ScopeSpan(m_scope, node.id, name);
    if (pou != kNone)
        m_facts.declarations[pou].opens = m_scope;
    // Makes the first SFC element of this body create new groups, so a POU does not share the
    // groups of the one before it.
    m_stepGroup = -1;
    m_actionGroup = -1;
    const int pouScope = m_scope;
    m_facts.scopes[static_cast<std::size_t>(pouScope)].inherits = inherits;
    while (IsVarSection())
        VarSection(pouScope, false);
    while (Is(Kw::METHOD))
        Method(pouScope);
    // Methods may stand before or after the body. If there is none, Body returns at the closer and
    // leaves an empty node.
    Body(true);
    while (Is(Kw::METHOD))
        Method(pouScope);
    m_scope = outer;
    m_owner = outerOwner;
    ExpectEnd(closer, opener);
    EndScope(pouScope);
}

void Parser::Method(int ownerScope)
{
    const Token opener = Cur();
    NodeGuard node(*this, NodeKind::Method);
    Advance();
    while (IsIdentifier("PUBLIC") || IsIdentifier("PRIVATE") || IsIdentifier("PROTECTED") || IsIdentifier("INTERNAL")
           || IsIdentifier("FINAL") || IsIdentifier("ABSTRACT") || IsIdentifier("OVERRIDE"))
        Advance();
    Name name;
    bool ok = ExpectName(name, "method name expected");
    const std::size_t method = ok ? m_facts.declarations.size() : kNone;
    // Declared in the scope that was passed in, which belongs to a POU or an interface; the
    // method's own scope is then made beneath it.
    if (ok)
        Declare(name, SymbolKind::Method, ownerScope, -1, node.id);
    if (ok && Accept(Tok::Colon)) {
        ok = TypeSpec(-1);
        if (method != kNone)
            m_facts.declarations[method].type = m_tree.LastClosed();
    }
    if (!ok)
        Recover();
    Open(Kw::END_METHOD);
    const int outerScope = m_scope;
    const int outerOwner = m_owner;
    // Saved along with the scope, because the groups are reset below while the enclosing POU is
    // still being parsed.
    const int outerSteps = m_stepGroup;
    const int outerActions = m_actionGroup;
    m_scope = m_facts.NewScope(ownerScope, ScopeKind::Method);
    m_owner = m_scope;
    ScopeSpan(m_scope, node.id, name);
    if (method != kNone)
        m_facts.declarations[method].opens = m_scope;
    const int methodScope = m_scope;
    while (IsVarSection())
        VarSection(methodScope, false);
    m_stepGroup = -1;
    m_actionGroup = -1;
    // With false, SFC keywords are not taken as elements, so a method body holds statements only.
    Body(false);
    m_scope = outerScope;
    m_owner = outerOwner;
    m_stepGroup = outerSteps;
    m_actionGroup = outerActions;
    ExpectEnd(Kw::END_METHOD, opener);
    EndScope(methodScope);
}

void Parser::InterfaceDecl()
{
    const Token opener = Cur();
    // An interface shares NodeKind::Pou with the other units and is told apart by its keyword. Its
    // EXTENDS takes a list, while the one in Pou takes a single path.
    NodeGuard node(*this, NodeKind::Pou, Kw::INTERFACE);
    Advance();
    Name name;
    bool ok = ExpectName(name, "interface name expected");
    const std::size_t symbol = ok ? m_facts.declarations.size() : kNone;
    if (ok)
        DeclarePou(name, SymbolKind::Pou, node.id).pou = Kw::INTERFACE;
    if (ok && Is(Kw::EXTENDS)) {
        NodeGuard extends(*this, NodeKind::Extends);
        Advance();
        ok = AccessPath();
        while (ok && Accept(Tok::Comma))
            ok = AccessPath();
    }
    if (!ok)
        Recover();
    Open(Kw::END_INTERFACE);
    // m_scope is not switched: Method gets this scope as its argument and restores m_scope itself.
    const int scope = m_facts.NewScope(0);
    ScopeSpan(scope, node.id, name);
    if (symbol != kNone)
        m_facts.declarations[symbol].opens = scope;
    while (Is(Kw::METHOD))
        Method(scope);
    ExpectEnd(Kw::END_INTERFACE, opener);
    EndScope(scope);
}

void Parser::Namespace()
{
    const Token opener = Cur();
    NodeGuard node(*this, NodeKind::Namespace);
    Advance();
    while (IsIdentifier("INTERNAL"))
        Advance();
    if (!AccessPath())
        Recover();
    Open(Kw::END_NAMESPACE);
    // No scope is opened for a namespace; its elements go through the same TopLevelElement as
    // those outside it.
    while (!Is(Tok::End) && !Is(Kw::END_NAMESPACE)) {
        // A closer that an outer construct is waiting for ends the namespace too, so a missing
        // END_NAMESPACE does not swallow the outer construct's end.
        if (Is(Tok::Keyword) && IsEndKeyword(Cur().keyword) && m_open[static_cast<std::size_t>(Cur().keyword)] > 0)
            break;
        const std::size_t before = Cur().offset;
        if (!SkipStrayEnd())
            TopLevelElement();
        EnsureProgress(before);
    }
    ExpectEnd(Kw::END_NAMESPACE, opener);
}

// The body of a POU: statements, or SFC elements (steps, transitions and
// actions), not both.
void Parser::Body(bool sfcAllowed)
{
    NodeGuard node(*this, NodeKind::Body);
    bool sawStatements = false;
    bool sawSfc = false;
    bool reported = false;
    // Starting one past the current offset makes the first round run. After that the loop ends as
    // soon as a round leaves the cursor where it was, and each continue passes through the same
    // test.
    for (std::size_t before = Cur().offset + 1; before != Cur().offset; ) {
        before = Cur().offset;
        if (sfcAllowed && IsSfcStart()) {
            // The flag is shared with the opposite case below, so a body that mixes both gets one
            // message whichever comes first.
            if (sawStatements && !reported && !m_reporter.Stopped()) {
                m_reporter.Error(code::kMisplaced, Cur().line, Cur().column,
                                 "a body holds statements or SFC elements, not both");
                reported = true;
            }
            sawSfc = true;
            SfcElement();
            continue;
        }
        if (SkipStrayEnd())
            continue;
        // Comes after SkipStrayEnd, so closers that match nothing are gone and a stop word here
        // ends the body.
        if (AtStop())
            return;
        if (sawSfc && !reported && !m_reporter.Stopped()) {
            m_reporter.Error(code::kMisplaced, Cur().line, Cur().column,
                             "statements are not allowed between SFC elements: put them in an ACTION");
            reported = true;
        }
        // Tried only until the first statement has been seen; after that, such a line is parsed as
        // a faulty statement.
        if (!sawStatements && InstructionList())
            return;
        sawStatements = true;
        Statements();
    }
}

// A body in Instruction List (LD x / ST y): told once and skipped to the
// end of its POU.
bool Parser::InstructionList()
{
    static constexpr std::string_view kOperators[] = {"LD", "LDN", "ST", "STN", "CAL", "CALC", "CALCN", "JMP", "JMPC", "JMPCN"};
    // An operator has its operand on the same line, as in LD x. LD := 3; is an assignment to a
    // variable named LD, because := is not among the operand tokens below.
    if (!Is(Tok::Identifier) || Peek(1).line != Cur().line)
        return false;
    const Tok next = Peek(1).kind;
    if (next != Tok::Identifier && next != Tok::Integer && next != Tok::Real && next != Tok::Keyword && next != Tok::Duration)
        return false;
    bool il = false;
    for (std::string_view op : kOperators)
        il = il || IsIdentifier(op);
    if (!il)
        return false;
    if (!m_reporter.Stopped())
        m_reporter.Error(code::kVendorExtension, Cur().line, Cur().column,
                         "an Instruction List body is not read: IL is not part of this language; write the body in ST");
    // Leaves the cursor on the stop word, so the caller can still match its own closer.
    while (!AtStop())
        Advance();
    return true;
}

void Parser::StatementBody(bool caseBody)
{
    // The node is made even for an empty list, so a construct that calls this has a Body node
    // whether or not it holds statements.
    NodeGuard node(*this, NodeKind::Body);
    Statements(caseBody);
}

}  // namespace seqcheck
