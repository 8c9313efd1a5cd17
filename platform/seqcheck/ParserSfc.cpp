// The textual SFC elements: steps with their action associations,
// transitions and actions.
#include "platform/seqcheck/Parser.h"

#include <array>

#include "platform/seqcheck/Text.h"

namespace seqcheck {
namespace {

// Parses the textual SFC elements. SfcElement picks the routine for a step, a transition or an
// action; each one builds a tree node under a NodeGuard and adds rows to m_facts. Steps,
// associations, step references and transitions go into flat vectors that refer to each other by
// index, so the order of the pushes matters. The helpers return false on a failure, and the
// element routine then calls Recover and still goes on to its own END_ keyword.
constexpr std::array<std::string_view, 6> kUntimed = {"N", "R", "S", "P", "P0", "P1"};
constexpr std::array<std::string_view, 5> kTimed = {"L", "D", "SD", "DS", "SL"};

template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& words, std::string_view word)
{
    for (std::string_view w : words)
        if (SameName(w, word))
            return true;
    return false;
}

}  // namespace

// SeqBlock and Body test this before they call SfcElement, whose last branch takes whatever is not
// TRANSITION or ACTION for a step. A keyword added here needs a branch there.
bool Parser::IsSfcStart()
{
    return Is(Kw::STEP) || Is(Kw::INITIAL_STEP) || Is(Kw::TRANSITION) || Is(Kw::ACTION);
}

void Parser::SfcElement()
{
    m_panic = false;
    // Pou sets m_stepGroup to -1, so the first SFC element of its body makes both groups and the
    // later ones share them. SeqBlock makes its pair beforehand.
    if (m_stepGroup < 0) {
        m_stepGroup = m_facts.NewGroup();
        m_actionGroup = m_facts.NewGroup();
    }
    if (Is(Kw::TRANSITION))
        TransitionDecl();
    else if (Is(Kw::ACTION))
        ActionDecl();
    else
        StepDecl();
}

void Parser::StepDecl()
{
    // A copy, because ExpectEnd needs the opening token long after the cursor has moved on.
    const Token opener = Cur();
    const bool initial = opener.keyword == Kw::INITIAL_STEP;
    NodeGuard node(*this, NodeKind::Step, opener.keyword);
    m_tree[node.id].flags = initial ? kInitial : 0;
    Advance();
    Name name;
    const bool named = ExpectName(name, initial ? "step name expected after INITIAL_STEP" : "step name expected after STEP")
                       && Expect(Tok::Colon, "':'", "after the step name");
    // Tests the text and not named, so a step that only lacks its colon is still recorded and
    // declared.
    if (!name.text.empty()) {
        m_facts.steps.push_back({name, initial, m_scope});
        Declare(name, SymbolKind::Step, m_scope, -1, node.id);
    }
    if (!named)
        Recover();
    Open(Kw::END_STEP);
    while (!AtStop()) {
        m_panic = false;
        // EnsureProgress gets this offset so that a round which consumes nothing cannot repeat for
        // ever.
        const std::size_t before = Cur().offset;
        if (!Association())
            Recover();
        EnsureProgress(before);
    }
    ExpectEnd(Kw::END_STEP, opener);
}

// action(qualifier[, time][, indicator ...]);
bool Parser::Association()
{
    if (!Is(Tok::Identifier))
        return Fail("action association expected");
    NodeGuard node(*this, NodeKind::Association);
    const Token action = Cur();
    // Stored before the parentheses are parsed, so a malformed association stays in the list. With
    // three steps recorded the step index is 2; with none it is the largest size_t. The use index
    // is the current size of the uses, so it has to be read before Record adds to them.
    m_facts.associations.push_back({NameOf(action), m_scope,
                                    m_facts.steps.empty() ? static_cast<std::size_t>(-1) : m_facts.steps.size() - 1,
                                    m_recordUses ? m_facts.uses.size() : kNoUse});
    Record(action, false, true);
    LeafHere(NodeKind::NameRef);
    Advance();
    if (!Expect(Tok::LParen, "'('", "after the action name"))
        return false;
    if (!Qualifier())
        return false;
    while (Accept(Tok::Comma)) {
        // Qualifier has already taken the time of a timed qualifier, so a duration here is
        // surplus. In Run(N, T#5s) it is reported and skipped, and the indicators after it are
        // still parsed; in Run(D, T#5s, Done) the loop sees only Done.
        if (Is(Tok::Duration)) {
            m_reporter.Error(code::kTimeGiven, Cur().line, Cur().column, "only L, D, SD, DS and SL take a time");
            Advance();
            continue;
        }
        if (!Is(Tok::Identifier))
            return Fail("indicator variable expected");
        Record(Cur(), false, false);
        LeafHere(NodeKind::NameRef);
        Advance();
    }
    return Expect(Tok::RParen, "')'", "to close the action association") &&
           Expect(Tok::Semicolon, "';'", "after the action association");
}

// The qualifier, with the time a timed qualifier needs; none means N.
bool Parser::Qualifier()
{
    // Nothing is consumed here, so the loop in Association still finds the comma of Run(, Done).
    if (Is(Tok::RParen) || Is(Tok::Comma))
        return true;
    const Token q = Cur();
    const std::string_view word = TextOf(q);
    if (q.kind != Tok::Identifier || !(OneOf(kUntimed, word) || OneOf(kTimed, word))) {
        m_reporter.Error(code::kUnknownQualifier, q.line, q.column,
                         "unknown action qualifier '" + Quote(word)
                             + "': N, R, S, P, P0, P1, L, D, SD, DS or SL expected");
        // The unknown word is dropped and true returned, so the rest of the association is parsed
        // as usual.
        Advance();
        return true;
    }
    LeafHere(NodeKind::Qualifier);
    Advance();
    if (!OneOf(kTimed, word))
        return true;
    // The time may be a literal or a variable; a variable is also recorded as a use.
    if (Accept(Tok::Comma) && (Is(Tok::Duration) || Is(Tok::Identifier))) {
        if (Is(Tok::Identifier))
            Record(Cur(), false, false);
        LeafHere(Is(Tok::Identifier) ? NodeKind::NameRef : NodeKind::Literal, Cur().kind);
        Advance();
        return true;
    }
    // Reached for both Run(L) and Run(L,), since the Accept above has eaten the comma by then.
    if (Is(Tok::RParen)) {
        m_reporter.Error(code::kTimeMissing, q.line, q.column,
                         "qualifier " + std::string(word) + " needs a time, as in " + std::string(word) + ", T#5s");
        return true;
    }
    return Fail("time expected after the qualifier " + std::string(word));
}

void Parser::TransitionDecl()
{
    const Token opener = Cur();
    NodeGuard node(*this, NodeKind::Transition);
    Advance();
    if (Is(Tok::Identifier)) {
        Declare(NameOf(Cur()), SymbolKind::Transition, m_scope, -1, node.id);
        NameLeaf();
    }
    bool ok = true;
    if (Accept(Tok::LParen)) {
        // The chain stops at the first failure; the comma expressions turn calls made for their
        // effect into true. An integer gets its leaf before Expect consumes it.
        ok = (IsIdentifier("PRIORITY") || Fail("PRIORITY expected")) && (Advance(), true)
             && Expect(Tok::Assign, "':='", "after PRIORITY")
             && (!Is(Tok::Integer) || (LeafHere(NodeKind::Literal, Tok::Integer), true))
             && Expect(Tok::Integer, "priority number", "after ':='")
             && Expect(Tok::RParen, "')'", "after the priority");
    }
    Transition transition;
    transition.scope = m_scope;
    // Both step lists share stepRefs: sources lie in [fromBegin, toBegin), targets in [toBegin,
    // toEnd). If it holds 4 entries, FROM (A, B) TO C gives 4, 6 and 7.
    transition.fromBegin = m_facts.stepRefs.size();
    ok = ok && (Accept(Kw::FROM) || Fail("FROM expected in the TRANSITION")) && StepList();
    transition.toBegin = m_facts.stepRefs.size();
    ok = ok && (Accept(Kw::TO) || Fail("TO expected in the TRANSITION")) && StepList();
    transition.toEnd = m_facts.stepRefs.size();
    // Stored before the condition is parsed, so a bad condition does not lose the transition. If a
    // step list fails, its references stay in stepRefs but no range is stored for them.
    if (ok)
        m_facts.transitions.push_back(transition);
    ok = ok && (Accept(Tok::Assign) || Fail("':=' and the transition condition expected")) && Expression()
         && Expect(Tok::Semicolon, "';'", "after the transition condition");
    if (!ok)
        Recover();
    Open(Kw::END_TRANSITION);
    ExpectEnd(Kw::END_TRANSITION, opener);
}

// step or (step, step, ...)
bool Parser::StepList()
{
    NodeGuard node(*this, NodeKind::StepList);
    if (Is(Tok::Identifier)) {
        m_facts.stepRefs.push_back(NameOf(Cur()));
        NameLeaf();
        return true;
    }
    if (!Accept(Tok::LParen))
        return Fail("step name expected");
    // At least one name is required, so () fails, and so does a comma with no name after it.
    do {
        if (!Is(Tok::Identifier))
            return Fail("step name expected");
        m_facts.stepRefs.push_back(NameOf(Cur()));
        NameLeaf();
    } while (Accept(Tok::Comma));
    return Expect(Tok::RParen, "')'", "after the step names");
}

void Parser::ActionDecl()
{
    const Token opener = Cur();
    NodeGuard node(*this, NodeKind::Action);
    Advance();
    Name name;
    const bool named = ExpectName(name, "action name expected after ACTION");
    // The index the new symbol will get, kept because its scope does not exist yet.
    const std::size_t symbol = m_facts.declarations.size();
    if (named)
        Declare(name, SymbolKind::Action, m_scope, m_actionGroup, node.id);
    if (!named || !Expect(Tok::Colon, "':'", "after the action name"))
        Recover();
    Open(Kw::END_ACTION);
    // Only m_scope is switched; m_owner stays with the enclosing unit, unlike in Pou and Method.
    const int outer = m_scope;
    m_scope = m_facts.NewScope(outer, ScopeKind::Action);
    const int scope = m_scope;
    ScopeSpan(scope, node.id, name);
    if (named)
        m_facts.declarations[symbol].opens = scope;
    StatementBody();
    m_scope = outer;
    ExpectEnd(Kw::END_ACTION, opener);
    // Runs after ExpectEnd because EndScope takes m_prevEnd as the end of the scope.
    EndScope(scope);
}

}  // namespace seqcheck
