// Statements: assignments, calls, IF, CASE, FOR, WHILE, REPEAT, EXIT,
// CONTINUE, RETURN and the empty statement.
#include "platform/seqcheck/Parser.h"
#include "platform/seqcheck/Text.h"

namespace seqcheck {
namespace {

// Parses statement lists and each kind of statement. Statements loops over Statement, which picks
// a routine by the first keyword; a compound statement opens its closer, reads its head, parses
// its body through StatementBody, which leads back to Statements, and ends with ExpectEnd. If a
// head is broken, RecoverTo looks for the word before the body, so the body is still parsed. The
// closers pending in m_closers and m_open decide where a nested list stops, and m_loops tells
// LoopControl whether a loop surrounds it. This helper tells the closers of statements from those
// of larger units.
bool IsStatementCloser(Kw k)
{
    return k == Kw::END_IF || k == Kw::END_CASE || k == Kw::END_FOR || k == Kw::END_WHILE || k == Kw::END_REPEAT;
}

}  // namespace

// Statements up to a word that ends or continues the enclosing construct
// (or, in a CASE, up to the next case label).
void Parser::Statements(bool caseBody)
{
    for (;;) {
        if (Is(Tok::End))
            return;
        if (Is(Tok::Keyword) && IsStop(Cur().keyword)) {
            // Inside an IF, a CASE or a loop, a stop word ends the list and is left for that
            // construct to judge. Directly in an ACTION or POU body, SkipStrayEnd may first skip a
            // closer that matches nothing, and the list goes on.
            const bool insideStatement = !m_closers.empty() && IsStatementCloser(m_closers.back());
            if (!insideStatement && SkipStrayEnd())
                continue;
            return;
        }
        // Has to come before Statement, which would take the label Idle: for the start of an
        // assignment.
        if (caseBody && IsCaseLabelStart())
            return;
        // The label test is for lists that are not themselves a CASE branch while some END_CASE is
        // pending. If an IF in a branch has lost its END_IF, the next 3: ends the list here, and
        // the outer CASE can go on with that branch.
        if (!m_closers.empty() && (IsMisspeltEnd() || (!caseBody && m_open[static_cast<std::size_t>(Kw::END_CASE)] > 0
                                                       && IsLabelOfOuterCase())))
            return;  // the enclosing construct's closer, misspelt; or an inner one lost its closer
        const std::size_t before = Cur().offset;
        Statement();
        EnsureProgress(before);
    }
}

// An identifier that begins as the closing words do (END_IFF, End_Case1).
bool Parser::IsMisspeltEnd()
{
    // Five characters are the least, so END_ alone is an ordinary name. The token after the word
    // then decides whether it is used as a variable or a call.
    if (!Is(Tok::Identifier) || TextOf(Cur()).size() <= 4 || !SameName(TextOf(Cur()).substr(0, 4), "END_"))
        return false;
    const Tok next = Peek(1).kind;  // END_POS := 1; is a variable
    return next != Tok::Assign && next != Tok::AssignAttempt && next != Tok::LParen && next != Tok::Dot
           && next != Tok::LBracket && next != Tok::Caret;
}

// A case label of an enclosing CASE (2:, 3, 4:, 5..6:) met inside a
// construct that lost its closer.
bool Parser::IsLabelOfOuterCase()
{
    const Tok next = Peek(1).kind;
    const bool labelEnd = next == Tok::Colon || next == Tok::Comma || next == Tok::DotDot;
    return labelEnd && (Is(Tok::Integer) || Is(Tok::TypedLiteral) || Is(Tok::Identifier));
}

bool Parser::IsCaseLabelStart()
{
    // No statement begins with a literal or a sign, so these need no lookahead. An identifier
    // does: Idle: is a label, while Idle := 1 is not, because := is a token of its own.
    const Tok k = Cur().kind;
    if (k == Tok::Integer || k == Tok::TypedLiteral || k == Tok::Minus || k == Tok::Plus || k == Tok::String)
        return true;
    if (k != Tok::Identifier)
        return false;
    const Tok next = Peek(1).kind;
    return next == Tok::Colon || next == Tok::Comma || next == Tok::DotDot;
}

void Parser::Statement()
{
    m_panic = false;
    // If Enter refuses, this method consumes nothing and must not call Leave; EnsureProgress in
    // Statements then keeps the loop from hanging.
    if (!Enter())
        return;
    // Stays true for the compound statements and for LoopControl, which do their own recovery.
    bool ok = true;
    switch (Cur().kind == Tok::Keyword ? Cur().keyword : Kw::None) {
    case Kw::IF: IfStatement(); break;
    case Kw::CASE: CaseStatement(); break;
    case Kw::FOR: ForStatement(); break;
    case Kw::WHILE: WhileStatement(); break;
    case Kw::REPEAT: RepeatStatement(); break;
    case Kw::EXIT: case Kw::CONTINUE: LoopControl(); break;
    case Kw::RETURN: {
        NodeGuard node(*this, NodeKind::Return);
        Advance();
        ok = Expect(Tok::Semicolon, "';'", "after RETURN");
        break;
    }
    default:
        if (Is(Tok::Semicolon)) {
            LeafHere(NodeKind::Empty);
            Advance();
            break;
        }
        ok = AssignmentOrCall();
        break;
    }
    // The cases break and do not return, so that this Leave always pairs with Enter.
    Leave();
    if (!ok)
        Recover();
}

// name := expression; name ?= expression; or a call: name(arguments);
bool Parser::AssignmentOrCall()
{
    if (!(Is(Tok::Identifier) || Is(Kw::THIS) || Is(Kw::SUPER)))
        return Fail("statement expected");
    const Token target = Cur();
    NodeGuard node(*this, NodeKind::Assign);
    // Shows later whether Variable recorded a use. Without that check, back() could mark a use
    // from an earlier statement as written.
    const std::size_t useIndex = m_facts.uses.size();
    bool call = false;
    if (!Variable(false, &call))
        return false;
    if (Is(Tok::Assign) || Is(Tok::AssignAttempt)) {
        m_tree[node.id].op = Cur().kind;
        if (m_recordUses && useIndex < m_facts.uses.size() && target.kind == Tok::Identifier)
            m_facts.uses.back().write = true;
        Advance();
        if (!Expression())
            return false;
        return Expect(Tok::Semicolon, "';'", "after the assignment");
    }
    // The node was opened as an assignment and is relabelled here. Start(); is a complete call,
    // while a bare Start; also becomes a call statement but fails for want of ':='.
    if (call || Peek(0).kind == Tok::Semicolon) {
        m_tree[node.id].kind = NodeKind::CallStatement;
        if (!call)
            return Fail("':=' expected after '" + std::string(TextOf(target)) + "'");
        return Expect(Tok::Semicolon, "';'", "after the call");
    }
    return Fail("':=' expected after '" + std::string(TextOf(target)) + "'");
}

void Parser::IfStatement()
{
    const Token opener = Cur();
    NodeGuard node(*this, NodeKind::If);
    Advance();
    // Opened before the condition, so END_IF already counts as pending if the condition fails and
    // RecoverTo runs.
    Open(Kw::END_IF);
    bool ok = Expression() && (Accept(Kw::THEN) || Fail("THEN expected after the IF condition"));
    if (!ok)
        RecoverTo(Kw::THEN);
    StatementBody();
    // StatementBody leaves ELSIF, ELSE and END_IF unconsumed, so the branches can be picked up one
    // after another here.
    while (Is(Kw::ELSIF)) {
        NodeGuard branch(*this, NodeKind::ElsIf);
        Advance();
        if (!(Expression() && (Accept(Kw::THEN) || Fail("THEN expected after the ELSIF condition"))))
            RecoverTo(Kw::THEN);
        StatementBody();
    }
    if (Is(Kw::ELSE)) {
        NodeGuard branch(*this, NodeKind::Else);
        Advance();
        StatementBody();
    }
    ExpectEnd(Kw::END_IF, opener);
}

void Parser::CaseStatement()
{
    const Token opener = Cur();
    NodeGuard node(*this, NodeKind::Case);
    Advance();
    Open(Kw::END_CASE);
    if (!(Expression() && (Accept(Kw::OF) || Fail("OF expected after the CASE selector"))))
        RecoverTo(Kw::OF);
    for (;;) {
        // Tested before AtStop, since ELSE also ends a statement list. No further branch is read
        // after it.
        if (Is(Kw::ELSE)) {
            NodeGuard branch(*this, NodeKind::Else);
            Advance();
            StatementBody();
            break;
        }
        if (AtStop())
            break;
        m_panic = false;
        NodeGuard branch(*this, NodeKind::CaseBranch);
        // If the labels are broken but their colon can be found, the branch's statements are
        // parsed all the same. Only without a colon is the branch given up.
        if (!CaseLabels() && !RecoverTo(Tok::Colon)) {
            Recover();
            continue;
        }
        StatementBody(true);
    }
    ExpectEnd(Kw::END_CASE, opener);
}

// label {, label} ':' where a label is a value or a range low..high.
bool Parser::CaseLabels()
{
    do {
        // The guard lives for one round, so each label gets its own node: 1, 3..5: gives one node
        // with a single expression and one with two.
        NodeGuard label(*this, NodeKind::CaseLabel);
        if (!Expression())
            return false;
        if (Accept(Tok::DotDot) && !Expression())
            return false;
    } while (Accept(Tok::Comma));
    return Expect(Tok::Colon, "':'", "after the case label");
}

void Parser::ForStatement()
{
    const Token opener = Cur();
    NodeGuard node(*this, NodeKind::For);
    Advance();
    Open(Kw::END_FOR);
    bool ok = Is(Tok::Identifier) || Fail("control variable expected after FOR");
    if (ok) {
        // FOR assigns its variable without going through AssignmentOrCall, so the use is recorded
        // directly.
        Record(Cur(), true, false);
        LeafHere(NodeKind::NameRef);
        Advance();
        ok = Expect(Tok::Assign, "':='", "after the FOR control variable") && Expression()
             && (Accept(Kw::TO) || Fail("TO expected in the FOR statement")) && Expression();
        if (ok && Accept(Kw::BY)) {
            // Tells a node with start, end and step from one with only start and end: 1 TO 9 BY 2
            // holds three expressions before the body.
            m_tree[node.id].flags |= kHasBy;
            ok = Expression();
        }
        ok = ok && (Accept(Kw::DO) || Fail("DO expected in the FOR statement"));
    }
    if (!ok)
        RecoverTo(Kw::DO);
    // A count and not a flag, because loops nest: after an inner loop ends it falls from 2 to 1,
    // and EXIT is still valid in the outer one. The head is left out.
    ++m_loops;
    StatementBody();
    --m_loops;
    ExpectEnd(Kw::END_FOR, opener);
}

void Parser::WhileStatement()
{
    const Token opener = Cur();
    NodeGuard node(*this, NodeKind::While);
    Advance();
    Open(Kw::END_WHILE);
    if (!(Expression() && (Accept(Kw::DO) || Fail("DO expected after the WHILE condition"))))
        RecoverTo(Kw::DO);
    ++m_loops;
    StatementBody();
    --m_loops;
    ExpectEnd(Kw::END_WHILE, opener);
}

void Parser::RepeatStatement()
{
    const Token opener = Cur();
    NodeGuard node(*this, NodeKind::Repeat);
    Advance();
    Open(Kw::END_REPEAT);
    ++m_loops;
    StatementBody();
    --m_loops;
    if (!Is(Kw::UNTIL)) {
        if (!m_reporter.Stopped())
            m_reporter.Error(code::kUnclosed, Cur().line, Cur().column,
                             "UNTIL expected for the REPEAT on line " + m_reporter.LineText(opener.line) + ", "
                                 + Found(Cur()),
                             opener.line);
        // ExpectEnd is not reached on this path, so the pending END_REPEAT is closed by hand. If
        // the word is there, it and its semicolon are taken without a second message.
        Close(Kw::END_REPEAT);
        if (Accept(Kw::END_REPEAT))
            Accept(Tok::Semicolon);
        return;
    }
    Advance();
    if (!Expression())
        RecoverTo(Kw::END_REPEAT);
    ExpectEnd(Kw::END_REPEAT, opener);
}

void Parser::LoopControl()
{
    const Token word = Cur();
    NodeGuard node(*this, word.keyword == Kw::EXIT ? NodeKind::Exit : NodeKind::Continue);
    // A misplaced EXIT or CONTINUE is still well formed, so it is reported and then parsed as
    // usual, semicolon included.
    if (m_loops == 0 && !m_reporter.Stopped())
        m_reporter.Error(code::kOutsideLoop, word.line, word.column,
                         std::string(KeywordText(word.keyword)) + " outside a FOR, WHILE or REPEAT loop");
    Advance();
    if (!Expect(Tok::Semicolon, "';'", word.keyword == Kw::EXIT ? "after EXIT" : "after CONTINUE"))
        Recover();
}

}  // namespace seqcheck
