// Statements, POU bodies and SFC elements: assignments and what they may
// write, conditions, CASE, FOR, the result of a FUNCTION on every path,
// code that cannot run, and the declarations that nothing uses.
#include <algorithm>

#include "platform/seqcheck/Text.h"
#include "platform/seqcheck/TypeChecker.h"

namespace seqcheck {
namespace {

bool IsStored(std::string_view q)
{
    return SameName(q, "S") || SameName(q, "SD") || SameName(q, "DS") || SameName(q, "SL");
}

// SD, DS and SL are in both sets, S is stored without a time, and L and D are timed without being
// stored. Step relies on this to decide whether the expression after the qualifier is a time or
// already an indicator.
bool IsTimed(std::string_view q)
{
    return SameName(q, "L") || SameName(q, "D") || SameName(q, "SD") || SameName(q, "DS") || SameName(q, "SL");
}

}  // namespace

// A variable that only its own POU can reach: a VAR_TEMP, or a VAR of a
// FUNCTION or METHOD (the variables of programs and function blocks stay
// readable from outside through the instance).
bool TypeChecker::Unreachable(const Symbol& s, ScopeKind owner) const
{
    if (s.section == Kw::VAR_TEMP)
        return owner == ScopeKind::Pou || owner == ScopeKind::Method;
    if (s.section != Kw::VAR)
        return false;
    if (owner == ScopeKind::Method)
        return true;
    // The variable's symbol does not say what kind of POU owns it, so the name of its scope is
    // looked up among the globals (scope 0). A failed lookup or another kind of scope gives -1,
    // and the VAR then counts as reachable, which keeps ReportUnused quiet about it.
    const int pou = owner == ScopeKind::Pou ? m_symbols.Find(0, m_symbols.ScopeOf(s.scope).name.text) : -1;
    return pou >= 0 && Sym(pou).pou == Kw::FUNCTION;
}

void TypeChecker::Run()
{
    // Types come first, in a pass of their own: the next loop reads symbolTypes, and an
    // initialiser may name a symbol declared further down.
    for (std::size_t i = 0; i < m_symbols.Symbols().size(); ++i)
        TypeOfSymbol(static_cast<int>(i));
    for (std::size_t i = 0; i < m_symbols.Symbols().size(); ++i) {
        const Symbol& s = Sym(static_cast<int>(i));
        if ((s.kind == SymbolKind::Variable || s.kind == SymbolKind::Field) && s.init != kNoNode) {
            // An initialiser is read in the scope of its declaration, with a negative scope taken
            // as the global one. Checking is off where the declaration did not parse cleanly, as
            // Statement does for statements.
            m_scope = s.scope < 0 ? 0 : s.scope;
            m_checked = (N(s.node).flags & kBroken) == 0;
            CheckInitialiser(m_model.symbolTypes[i], s.init);
        }
    }
    // The loop above leaves the state of the last declaration behind, so both fields are set again
    // before the walk. In SeqBlock mode the walk starts in scope 1, otherwise in the global scope;
    // Pou switches the scope and puts it back.
    m_checked = true;
    m_scope = m_mode == Mode::SeqBlock ? 1 : 0;
    Walk(m_tree.Root());
    // Must come last: it reads m_uses and m_stored, which are complete only after the walk has met
    // the steps and bodies.
    ReportUnused();
}

// The elements of the text: POUs and their methods, actions and bodies,
// steps and transitions.
void TypeChecker::Walk(NodeId node)
{
    for (NodeId c = N(node).first; c != kNoNode; c = N(c).next) {
        switch (N(c).kind) {
        case NodeKind::Pou:
        case NodeKind::Method:
        case NodeKind::Action: Pou(c); break;
        case NodeKind::Namespace:
        case NodeKind::Body: Walk(c); break;
        case NodeKind::Step: Step(c); break;
        case NodeKind::Transition: Transition(c); break;
        // Statements met here go one by one to Statement, not through StatementList, so they are
        // not followed for code after a RETURN.
        case NodeKind::Assign: case NodeKind::CallStatement: case NodeKind::If: case NodeKind::Case:
        case NodeKind::For: case NodeKind::While: case NodeKind::Repeat:
            Statement(c);
            break;
        default: break;
        }
    }
}

int TypeChecker::ScopeOfNode(NodeId node) const
{
    // The pair {node, -1} sorts before an entry of the same node with a real scope, so the search
    // lands on that entry if there is one. With entries (4,1) and (9,2), node 9 gives 2; node 5
    // also lands on (9,2), but the node differs and the result is -1.
    const auto it = std::lower_bound(m_scopeOfNode.begin(), m_scopeOfNode.end(), std::pair<NodeId, int>{node, -1});
    return it != m_scopeOfNode.end() && it->first == node ? it->second : -1;
}

// Reads one POU, method or action in its own scope. It is re-entered for methods inside a POU and
// from Statement for actions inside a body, so the scope, the function and both path flags are
// saved here and restored at the end.
void TypeChecker::Pou(NodeId node)
{
    const int inner = ScopeOfNode(node);
    if (inner < 0)
        return;
    const int outerScope = m_scope;
    const int outerFunction = m_function;
    const bool outerDefinite = m_definite;
    const bool outerMissing = m_missing;
    m_scope = inner;
    const Scope& scope = m_symbols.ScopeOf(m_scope);
    int symbol = -1;
    // An action has no result of its own, so symbol and m_function stay -1 while its body is read.
    if (N(node).kind != NodeKind::Action) {
        symbol = m_symbols.Find(N(node).kind == NodeKind::Method ? scope.parent : 0, scope.name.text);
        // The lookup goes by name and may find another declaration of the same name. Taking its
        // symbol would apply the wrong kind and result type to this body.
        if (symbol >= 0 && Sym(symbol).node != node)
            symbol = -1;
    }
    const bool function = symbol >= 0 && Sym(symbol).pou == Kw::FUNCTION && Sym(symbol).type != kNoNode;
    // A method gets m_function too, so that writing its name is treated as writing the result, but
    // `function` stays false for it: it is not required to assign the result on every path.
    m_function = symbol >= 0 && (function || Sym(symbol).kind == SymbolKind::Method) ? symbol : -1;
    for (NodeId c = N(node).first; c != kNoNode; c = N(c).next) {
        if (N(c).kind == NodeKind::Body) {
            // Starting at true when no result is demanded keeps a RETURN in such a body from
            // setting m_missing.
            m_definite = !function;
            m_missing = false;
            if (function) {
                StatementList(c);
                // Two separate ways to fail: a RETURN met before the assignment (m_missing), or
                // the end of the body reached without it (!m_definite). In "IF a THEN RETURN;
                // END_IF; F := 1;" the end is fine and only m_missing catches the early RETURN.
                if ((m_missing || !m_definite) && !Broken(node))
                    Error(code::kResultNotAssigned, N(node).first,
                          "the result of " + Quoted(scope.name.text) + " is not assigned on every path");
            } else {
                Statements(c);
            }
        } else if (N(c).kind == NodeKind::Method) {
            Pou(c);
        }
    }
    m_scope = outerScope;
    m_function = outerFunction;
    m_definite = outerDefinite;
    m_missing = outerMissing;
}

// Reads a body whose assignments must not count afterwards, as a WHILE or FOR body may run zero
// times. m_definite goes back to its entry value, but m_missing is kept, so a RETURN inside the
// loop still counts as a path without a result.
void TypeChecker::Statements(NodeId body)
{
    const bool entry = m_definite;
    StatementList(body);
    m_definite = entry;
}

// The statements of a body, following whether the function's result is
// assigned on the path (m_definite); a RETURN before it is a path that
// misses it.
void TypeChecker::StatementList(NodeId body)
{
    if (body == kNoNode)
        return;
    bool ended = false;
    bool told = false;
    for (NodeId s = N(body).first; s != kNoNode; s = N(s).next) {
        const NodeKind k = N(s).kind;
        // Statements after the end are still checked for types; `told` limits the warning to one
        // per list, and stray empty statements do not trigger it.
        if (ended && !told && k != NodeKind::Empty) {
            Warning(code::kUnreachableCode, s, "this code cannot run: it follows a RETURN, EXIT or CONTINUE");
            told = true;
        }
        // EXIT and CONTINUE end the list only inside a loop. Elsewhere they fall through to
        // Statement, which ignores them.
        if (k == NodeKind::Return || ((k == NodeKind::Exit || k == NodeKind::Continue) && m_loops > 0)) {
            // A RETURN that itself cannot run is no path out of the function, hence the test on
            // `ended`.
            if (k == NodeKind::Return && !m_definite && !ended)
                m_missing = true;
            ended = true;
            continue;
        }
        Statement(s);
    }
    // True is the neutral value when IF and CASE combine their branches with &&. In "IF a THEN
    // RETURN; ELSE F := 1; END_IF" the first branch must not spoil the second; the RETURN has
    // already been noted in m_missing. After EXIT or CONTINUE the value lasts no longer than the
    // loop, because Statements restores it.
    if (ended)
        m_definite = true;  // no path leaves the end of this list
}

void TypeChecker::Statement(NodeId node)
{
    const bool outer = m_checked;
    // Combined with the outer value, so that a sound statement nested in a broken one stays
    // unchecked.
    m_checked = outer && !Broken(node);
    switch (N(node).kind) {
    case NodeKind::Assign: Assignment(node); break;
    case NodeKind::CallStatement: Expr(N(node).first); break;
    case NodeKind::If: IfStatement(node); break;
    case NodeKind::Case: CaseStatement(node); break;
    case NodeKind::For: ForStatement(node); break;
    case NodeKind::While:
        Condition(N(node).first);
        ++m_loops;
        Statements(Child(node, 1));
        --m_loops;
        break;
    case NodeKind::Repeat:
        ++m_loops;
        Statements(N(node).first);
        --m_loops;
        Condition(Child(node, 1));
        break;
    case NodeKind::Action: Pou(node); break;
    case NodeKind::Step: Step(node); break;
    case NodeKind::Transition: Transition(node); break;
    default: break;
    }
    m_checked = outer;
}

void TypeChecker::Assignment(NodeId node)
{
    const NodeId target = N(node).first;
    const NodeId value = target == kNoNode ? kNoNode : N(target).next;
    // The target's expression is read before CheckWrite, which looks up the type of a member's
    // base in nodeTypes.
    const TypeId to = Expr(target);
    const bool result = CheckWrite(target);
    const TypeId from = Expr(value);
    if (value == kNoNode || Fits(to, from, value))
        return;
    if (result)
        Error(code::kResultType, value,
              Describe(from) + " cannot be the result of " + Quoted(TextOf(target)) + " of type " + m_types.Name(to));
    else
        Error(code::kTypeMismatch, value,
              Describe(from) + " cannot be assigned to " + Quoted(TextOf(target)) + " of type " + m_types.Name(to));
}

// What an assignment or an output may write: no constant, no output of an
// instance from outside it; a warning for an input of the POU itself and a
// FOR variable inside its loop. True when the target is the result of the
// function being read.
bool TypeChecker::CheckWrite(NodeId target)
{
    if (target == kNoNode)
        return false;
    if (N(target).kind == NodeKind::NameRef) {
        const int symbol = LookupName(TextOf(target));
        if (symbol < 0)
            return false;
        // m_function is -1 outside functions and methods, and symbol is not negative here, so the
        // two cannot match by accident. m_definite is set even if the value then has the wrong
        // type, which avoids a second error about a missing result.
        if (symbol == m_function) {
            m_definite = true;
            return true;
        }
        const Symbol& s = Sym(symbol);
        if (s.kind != SymbolKind::Variable)
            return false;
        if ((s.qualifiers & kConstant) != 0)
            Error(code::kConstantWritten, target, Quoted(TextOf(target)) + " is a constant: it cannot be written");
        else if (s.section == Kw::VAR_INPUT && s.scope > 0)
            Warning(code::kInputWritten, target,
                    "the input " + Quoted(TextOf(target)) + " is written inside its own POU");
        // The list holds the variables of all the loops being read, not just the innermost: in a
        // loop over j inside a loop over i, writing i is warned about as well. This test is
        // independent of the one above, so a target can get both messages.
        if (std::find(m_forVariables.begin(), m_forVariables.end(), symbol) != m_forVariables.end())
            Warning(code::kForVariableWritten, target,
                    "the FOR variable " + Quoted(TextOf(target)) + " is written inside its own loop");
        return false;
    }
    if (N(target).kind == NodeKind::Member) {
        const NodeId base = N(target).first;
        const NodeId member = N(base).next;
        // Access through THIS is the block writing its own member, which is not a write from
        // outside.
        if (member == kNoNode || N(member).kind != NodeKind::Name || N(base).kind == NodeKind::This)
            return false;
        const TypeId owner = m_model.nodeTypes[base];
        if (m_types.KindOf(Base(owner)) != TypeKind::FunctionBlock)
            return false;
        const MemberInfo info = LookupMember(owner, TextOf(member));
        if (info.found && info.output)
            Error(code::kOutputWritten, target,
                  "the output " + std::string(TextOf(member)) + " of " + Quoted(TextOf(base))
                      + " is written by the block only");
    }
    return false;
}

void TypeChecker::Condition(NodeId node)
{
    if (node == kNoNode)
        return;
    const TypeId type = Expr(node);
    const TypeKind k = m_types.KindOf(Base(type));
    // Unknown passes here and in the similar tests below: without a type there is nothing to
    // compare, and a message would only add noise.
    if (k != TypeKind::Bool && k != TypeKind::Unknown)
        Error(code::kConditionType, node, "a condition must be BOOL, found " + Describe(type));
}

void TypeChecker::IfStatement(NodeId node)
{
    Condition(N(node).first);
    const bool entry = m_definite;
    StatementList(Child(node, 1));
    bool all = m_definite;
    bool hasElse = false;
    for (NodeId c = Child(node, 2); c != kNoNode; c = N(c).next) {
        // Each branch starts from the state before the IF, since what an earlier branch assigned
        // did not happen on this path.
        m_definite = entry;
        if (N(c).kind == NodeKind::ElsIf) {
            Condition(N(c).first);
            StatementList(Child(c, 1));
        } else if (N(c).kind == NodeKind::Else) {
            hasElse = true;
            StatementList(N(c).first);
        }
        all = all && m_definite;
    }
    // Without an ELSE there is a path on which no branch runs, so the state before the IF stands.
    // If F is assigned under THEN and ELSIF only, it is still unassigned after END_IF; with an
    // ELSE that assigns it too, it is assigned.
    m_definite = hasElse ? all : entry;
}

void TypeChecker::CaseStatement(NodeId node)
{
    const bool entry = m_definite;
    const NodeId selector = N(node).first;
    if (selector == kNoNode)  // CASE at the end of a broken text
        return;
    const TypeId type = Expr(selector);
    const TypeId base = Base(type);
    const TypeKind k = m_types.KindOf(base);
    // When the selector itself is wrong it gets the one error, and the labels are not compared
    // with its type.
    const bool selectorOk = IsInteger(k) || k == TypeKind::Enum || k == TypeKind::Unknown;
    if (!selectorOk)
        Error(code::kCaseType, selector, "a CASE selector must be an integer or an enumeration, found " + Describe(type));
    // Both lists live across the branches, so a label repeated in a different branch is found as
    // well.
    std::vector<std::int64_t> values;
    std::vector<std::string_view> names;
    bool all = true;
    bool hasElse = false;
    for (NodeId branch = N(selector).next; branch != kNoNode; branch = N(branch).next) {
        m_definite = entry;
        if (N(branch).kind == NodeKind::Else) {
            hasElse = true;
            StatementList(N(branch).first);
            all = all && m_definite;
            continue;
        }
        for (NodeId label = N(branch).first; label != kNoNode && N(label).kind == NodeKind::CaseLabel;
             label = N(label).next) {
            const NodeId low = N(label).first;
            // A single label has one child; a second child is the upper end of a range. Both ends
            // are checked against the selector's type.
            const NodeId high = low == kNoNode ? kNoNode : N(low).next;
            for (NodeId v : {low, high}) {
                if (v == kNoNode)
                    continue;
                const TypeId labelType = Expr(v);
                if (selectorOk && !Fits(type, labelType, v))
                    Error(code::kCaseType, v, Describe(labelType) + " cannot label a CASE on " + Describe(type));
            }
            std::int64_t value = 0;
            // Single labels are compared by value where one can be computed; ranges are not
            // entered in the list. With the labels 1, 2..4 and 1, the second 1 is found in {1} and
            // reported.
            if (high == kNoNode && ConstantValue(low, value)) {
                if (std::find(values.begin(), values.end(), value) != values.end())
                    Error(code::kDuplicateCaseLabel, low, "the CASE label " + std::to_string(value) + " is given twice");
                values.push_back(value);
            } else if (high == kNoNode && low != kNoNode && k == TypeKind::Enum) {
                std::string_view name = TextOf(low);
                // Drops a type prefix so that both spellings compare equal: in "Color#Red" the '#'
                // is at 5, and substr(6) leaves "Red". Without a '#' the whole name is kept.
                name = name.substr(name.find('#') == std::string_view::npos ? 0 : name.find('#') + 1);
                if (std::any_of(names.begin(), names.end(), [&](std::string_view n) { return SameName(n, name); }))
                    Error(code::kDuplicateCaseLabel, low, "the CASE label " + Quoted(name) + " is given twice");
                names.push_back(name);
            }
        }
        // The labels come before the body among the branch's children. If there is no body,
        // StatementList returns at once and m_definite keeps its entry value.
        NodeId body = N(branch).first;
        while (body != kNoNode && N(body).kind != NodeKind::Body)
            body = N(body).next;
        StatementList(body);
        all = all && m_definite;
    }
    // As for IF, a CASE without ELSE may run no branch. That holds here even if the labels name
    // every value of an enumeration.
    m_definite = hasElse ? all : entry;
    if (k == TypeKind::Enum && !hasElse && m_types[base].node != kNoNode) {
        std::string missing;
        for (NodeId v = N(m_types[base].node).first; v != kNoNode; v = N(v).next) {
            if (N(v).kind != NodeKind::EnumValue)
                continue;
            const std::string_view name = TextOf(N(v).first);
            if (!std::any_of(names.begin(), names.end(), [&](std::string_view n) { return SameName(n, name); }))
                missing += (missing.empty() ? "" : ", ") + std::string(name);
        }
        if (!missing.empty())
            Warning(code::kCaseMissesValues, node, "this CASE has no ELSE and misses " + missing);
    }
}

void TypeChecker::ForStatement(NodeId node)
{
    const NodeId control = N(node).first;
    Expr(control);
    // The children between the control variable and the body are the loop's expressions. They are
    // read before the variable is registered below, so they lie outside the loop.
    for (NodeId c = N(control).next; c != kNoNode && N(c).kind != NodeKind::Body; c = N(c).next)
        Expr(c);
    const int symbol = LookupName(TextOf(control));
    // Pushed even when the name is unknown (-1), so that push and pop stay paired. CheckWrite
    // returns on a negative symbol before it searches the list, so -1 never matches.
    m_forVariables.push_back(symbol);
    ++m_loops;
    Statements(LastChild(node));
    --m_loops;
    m_forVariables.pop_back();
}

// TRANSITION [name] [(PRIORITY := n)] FROM steps TO steps := condition;
void TypeChecker::Transition(NodeId node)
{
    const bool outer = m_checked;
    m_checked = !Broken(node);
    const NodeId condition = LastChild(node);
    // The condition is the last child. If that is a step list, the condition is absent and there
    // is nothing to check.
    if (condition != kNoNode && N(condition).kind != NodeKind::StepList) {
        Condition(condition);
        // Only the literal FALSE is recognised; a constant or an expression that works out to
        // FALSE is not.
        if (N(condition).kind == NodeKind::Literal && N(condition).keyword == Kw::FALSE)
            Warning(code::kNeverTrue, condition, "this transition's condition is always FALSE: it never fires");
    }
    m_checked = outer;
}

// An action set by a stored qualifier (S, SD, DS, SL) or reset (R), per
// scope and action name.
void TypeChecker::NoteStored(NodeId action, std::string_view qualifier)
{
    const bool reset = SameName(qualifier, "R");
    if (!reset && !IsStored(qualifier))
        return;
    // The current size is the index the new entry will get, so the push_back must follow an
    // insertion directly. The scope in the key keeps actions of the same name in different POUs
    // apart.
    const auto [index, added] = m_storedIndex.Insert(m_scope, TextOf(action), m_stored.size());
    if (added)
        m_stored.push_back({action, reset});
    else if (reset)
        m_stored[index].reset = true;
}

// The associations of a step: the time of a timed qualifier, the
// indicator variables.
void TypeChecker::Step(NodeId node)
{
    for (NodeId a = N(node).first; a != kNoNode; a = N(a).next) {
        if (N(a).kind != NodeKind::Association)
            continue;
        const int action = LookupName(TextOf(N(a).first));
        // Being associated with a step counts as a use, which is what keeps the action out of the
        // unused report.
        if (action >= 0)
            ++m_uses[static_cast<std::size_t>(action)];
        bool timed = false;
        // What follows the action name is read in order. For the children D, T#5s, Done: D sets
        // `timed`, T#5s must then be a duration and clears it, and Done must be BOOL.
        for (NodeId c = N(N(a).first).next; c != kNoNode; c = N(c).next) {
            if (N(c).kind == NodeKind::Qualifier) {
                timed = IsTimed(TextOf(c));
                // Only a qualifier directly after the action name is recorded as setting or
                // resetting the action.
                if (c == N(N(a).first).next)
                    NoteStored(N(a).first, TextOf(c));
                continue;
            }
            const TypeId type = Expr(c);
            const TypeKind k = m_types.KindOf(Base(type));
            if (timed) {
                timed = false;
                if (!IsDuration(k) && k != TypeKind::Unknown)
                    Error(code::kQualifierTimeType, c, "the time of a qualifier must be TIME, found " + Describe(type));
                continue;
            }
            if (k != TypeKind::Bool && k != TypeKind::Unknown)
                Error(code::kConditionType, c, "an indicator variable must be BOOL, found " + Describe(type));
        }
    }
}

// Variables of VAR and VAR_TEMP sections that nothing reads or writes,
// actions that no step associates, and stored actions that no step resets.
void TypeChecker::ReportUnused()
{
    for (const StoredAction& s : m_stored)
        if (!s.reset)
            Warning(code::kStoredNeverReset, s.at,
                    "the stored action " + Quoted(TextOf(s.at)) + " is set here and no step resets it (R)");
    // The scopes with SFC steps: their actions are meant for the steps.
    std::vector<std::uint8_t> withSteps(m_symbols.Scopes().size(), 0);
    for (const Symbol& s : m_symbols.Symbols())
        if (s.kind == SymbolKind::Step && s.scope >= 0)
            withSteps[static_cast<std::size_t>(s.scope)] = 1;
    for (std::size_t i = 0; i < m_symbols.Symbols().size(); ++i) {
        const Symbol& s = Sym(static_cast<int>(i));
        if (m_uses[i] != 0 || s.scope <= 0 || (s.kind != SymbolKind::Action && s.kind != SymbolKind::Variable))
            continue;  // used, global, or neither an action nor a variable
        if (!m_symbols.IsFirst(static_cast<int>(i)))
            continue;  // a second declaration (told as such)
        const ScopeKind owner = m_symbols.ScopeOf(s.scope).kind;
        if (s.kind == SymbolKind::Action && withSteps[static_cast<std::size_t>(s.scope)])
            m_reporter.Warning(code::kUnusedAction, s.name.line, s.name.column,
                               "the action " + Quoted(s.name.text) + " is associated with no step");
        if (s.kind != SymbolKind::Variable || !Unreachable(s, owner))
            continue;
        // A variable placed with AT stands for a location, so a lack of references in the text
        // does not make it unused.
        if (N(s.node).first != kNoNode && TextOf(s.node).find(" AT ") != std::string_view::npos)
            continue;
        m_reporter.Warning(code::kUnusedVariable, s.name.line, s.name.column,
                           Quoted(s.name.text) + " is declared but never used");
    }
}

}  // namespace seqcheck
