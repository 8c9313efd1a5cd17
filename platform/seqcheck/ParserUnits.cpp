// Whole texts: the elements of a compilation unit, the code of a SEQ
// block, and the program organisation units with their bodies.
#include "platform/seqcheck/Parser.h"

namespace seqcheck {

void Parser::CompilationUnit()
{
    while (!Is(Tok::End)) {
        const std::size_t before = Cur().offset;
        // An END word with nothing to close is tried first, so that TopLevelElement() does not
        // report it as a missing unit.
        if (!SkipStrayEnd())
            TopLevelElement();
        EnsureProgress(before);
    }
}

// TopLevelElement() handles the same ten words and uses this test to find where to resume after a
// fault. A word added to its switch but not here would be skipped during that recovery.
bool Parser::IsUnitStart()
{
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
    // One scope and one group each for steps and actions serve the whole block, since its elements
    // may come in any order.
    m_scope = m_facts.NewScope(0);
    m_stepGroup = m_facts.NewGroup();
    m_actionGroup = m_facts.NewGroup();
    while (!Is(Tok::End)) {
        const std::size_t before = Cur().offset;
        if (SkipStrayEnd()) {
        } else if (IsSfcStart()) {
            SfcElement();
        } else if (IsVarSection()) {
            VarSection(m_scope, false);
        } else if (IsUnitStart()) {
            // The misplaced unit is still parsed as a whole. Its own faults are found, and its
            // contents and closing word are not mistaken for parts of the block.
            if (!m_reporter.Stopped())
                m_reporter.Error(code::kMisplaced, Cur().line, Cur().column,
                                 std::string(KeywordText(Cur().keyword)) + " is not allowed in a SEQ block");
            const int scope = m_scope;
            TopLevelElement();
            m_scope = scope;
        } else {
            // Statements() takes the whole run that follows, so several misplaced statements in a
            // row give one message, not one each.
            if (!m_reporter.Stopped())
                m_reporter.Error(code::kMisplaced, Cur().line, Cur().column,
                                 "statements are not allowed at the top of a SEQ block: put them in an ACTION");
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
    case Kw::VAR_GLOBAL: VarSection(0, true); return;
    case Kw::USING:
        Advance();
        if (!(AccessPath() && Expect(Tok::Semicolon, "';'", "after the USING directive")))
            Recover();
        return;
    default: break;
    }
    Fail("FUNCTION, FUNCTION_BLOCK, PROGRAM, TYPE or CONFIGURATION expected");
    // The offending token is dropped unconditionally, then everything up to the next unit start.
    // In a SEQ block an SFC element or a variable section also ends the skip, because either may
    // legally follow there.
    Advance();
    while (!Is(Tok::End) && !IsUnitStart() && !(m_mode == Mode::SeqBlock && (IsSfcStart() || IsVarSection())))
        Advance();
    m_panic = false;
}

// Units are declared in scope 0, the one VAR_GLOBAL sections use, even when they stand inside a
// NAMESPACE.
void Parser::DeclarePou(const Name& name, DeclKind kind) { Declare(name, kind, 0, 0); }

// FUNCTION, FUNCTION_BLOCK, PROGRAM and CLASS: heading, declarations,
// methods, body.
void Parser::Pou(Kw closer)
{
    const Token opener = Cur();
    Advance();
    // These modifiers are ordinary identifiers, not reserved words, so they are matched by
    // spelling, in any order and number.
    while (IsIdentifier("FINAL") || IsIdentifier("ABSTRACT") || IsIdentifier("PUBLIC") || IsIdentifier("INTERNAL"))
        Advance();
    Name name;
    bool ok = ExpectName(name, "name expected");
    if (ok)
        DeclarePou(name, DeclKind::Pou);
    // Only FUNCTION has a result type. For the other units a colon is left unread.
    if (ok && opener.keyword == Kw::FUNCTION && Accept(Tok::Colon))
        ok = TypeSpec(-1);
    // Noted before Accept() consumes EXTENDS and stored once the unit's scope exists. It stays
    // true even if the base name turns out to be faulty.
    const bool inherits = ok && Is(Kw::EXTENDS);
    if (ok && Accept(Kw::EXTENDS))
        ok = AccessPath();
    if (ok && Accept(Kw::IMPLEMENTS)) {
        ok = AccessPath();
        while (ok && Accept(Tok::Comma))
            ok = AccessPath();
    }
    // The first fault in the heading skips the rest of it, but the declarations and the body are
    // still parsed.
    if (!ok)
        Recover();
    Open(closer);
    const int outer = m_scope;
    // The new scope hangs under scope 0, and the id is also its index in m_facts.scopes. The
    // groups are set to -1 so that this unit does not use those of the text before it.
    m_scope = m_facts.NewScope(0);
    m_stepGroup = -1;
    m_actionGroup = -1;
    const int pouScope = m_scope;
    m_facts.scopes[static_cast<std::size_t>(pouScope)].inherits = inherits;
    while (IsVarSection())
        VarSection(pouScope, false);
    // Methods may stand before or after the body, hence the same loop on both sides of Body(). All
    // of them get the unit's scope as their owner.
    while (Is(Kw::METHOD))
        Method(pouScope);
    Body(true);
    while (Is(Kw::METHOD))
        Method(pouScope);
    m_scope = outer;
    ExpectEnd(closer, opener);
}

void Parser::Method(int ownerScope)
{
    const Token opener = Cur();
    Advance();
    while (IsIdentifier("PUBLIC") || IsIdentifier("PRIVATE") || IsIdentifier("PROTECTED") || IsIdentifier("INTERNAL")
           || IsIdentifier("FINAL") || IsIdentifier("ABSTRACT") || IsIdentifier("OVERRIDE"))
        Advance();
    Name name;
    bool ok = ExpectName(name, "method name expected");
    // The method's name goes into the owner's scope, while its variables go into a new scope below
    // that one. Two methods can thus use the same local names.
    if (ok)
        Declare(name, DeclKind::Pou, ownerScope, -1);
    if (ok && Accept(Tok::Colon))
        ok = TypeSpec(-1);
    if (!ok)
        Recover();
    Open(Kw::END_METHOD);
    const int outerScope = m_scope;
    // The owner's body or further methods can follow, so its scope and groups are saved here and
    // put back before ExpectEnd().
    const int outerSteps = m_stepGroup;
    const int outerActions = m_actionGroup;
    m_scope = m_facts.NewScope(ownerScope);
    const int methodScope = m_scope;
    while (IsVarSection())
        VarSection(methodScope, false);
    m_stepGroup = -1;
    m_actionGroup = -1;
    Body(false);
    m_scope = outerScope;
    m_stepGroup = outerSteps;
    m_actionGroup = outerActions;
    ExpectEnd(Kw::END_METHOD, opener);
}

void Parser::InterfaceDecl()
{
    const Token opener = Cur();
    Advance();
    Name name;
    bool ok = ExpectName(name, "interface name expected");
    if (ok)
        DeclarePou(name, DeclKind::Pou);
    // Unlike a unit in Pou(), an interface may extend several others, separated by commas.
    if (ok && Accept(Kw::EXTENDS)) {
        ok = AccessPath();
        while (ok && Accept(Tok::Comma))
            ok = AccessPath();
    }
    if (!ok)
        Recover();
    Open(Kw::END_INTERFACE);
    // This scope is only handed to Method() as the owner; m_scope itself is left alone.
    const int scope = m_facts.NewScope(0);
    while (Is(Kw::METHOD))
        Method(scope);
    ExpectEnd(Kw::END_INTERFACE, opener);
}

void Parser::Namespace()
{
    const Token opener = Cur();
    Advance();
    while (IsIdentifier("INTERNAL"))
        Advance();
    if (!AccessPath())
        Recover();
    Open(Kw::END_NAMESPACE);
    while (!Is(Tok::End) && !Is(Kw::END_NAMESPACE)) {
        // An END word whose construct is still open belongs to something outside the namespace.
        // The loop ends there and ExpectEnd() deals with the missing END_NAMESPACE. Other END
        // words go to SkipStrayEnd().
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
    bool sawStatements = false;
    bool sawSfc = false;
    bool reported = false;
    // Starting one past the current offset guarantees a first pass. After that the loop ends as
    // soon as a pass consumes nothing: if the offset is 40 before and after, the condition fails.
    for (std::size_t before = Cur().offset + 1; before != Cur().offset; ) {
        before = Cur().offset;
        // Methods pass false, so SFC elements are never parsed in their bodies.
        if (sfcAllowed && IsSfcStart()) {
            // Mixing the two kinds is reported once per body, at the first element of the second
            // kind, and both kinds are still parsed.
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
        if (AtStop())
            return;
        if (sawSfc && !reported && !m_reporter.Stopped()) {
            m_reporter.Error(code::kMisplaced, Cur().line, Cur().column,
                             "statements are not allowed between SFC elements: put them in an ACTION");
            reported = true;
        }
        sawStatements = true;
        Statements();
    }
}

}  // namespace seqcheck
