// The lowering's driver and the SFC elements: steps, actions and their
// associations, transitions in firing order.
#include "platform/seqsim/Lower.h"

#include <algorithm>
#include <climits>

#include "platform/seqcheck/Check.h"
#include "platform/seqsim/Lowering.h"

namespace seqsim {

using seqcheck::NodeKind;

namespace {

std::optional<Qualifier> QualifierFromName(std::string_view word)
{
    static constexpr std::pair<std::string_view, Qualifier> kQualifiers[] = {
        {"N", Qualifier::N},   {"R", Qualifier::R},   {"S", Qualifier::S},   {"P", Qualifier::P},
        {"P0", Qualifier::P0}, {"P1", Qualifier::P1}, {"L", Qualifier::L},   {"D", Qualifier::D},
        {"SD", Qualifier::SD}, {"DS", Qualifier::DS}, {"SL", Qualifier::SL},
    };
    const std::string upper = Upper(word);
    for (const auto& [name, q] : kQualifiers)
        if (name == upper)
            return q;
    return std::nullopt;
}

}  // namespace

// Run appends to the node lists and to m_program and clears neither, so one object lowers one
// text.
Lowering::Lowering(std::string_view text, const seqcheck::SyntaxTree& tree, const std::vector<TagType>& tags)
    : m_text(text), m_tree(tree), m_tags(tags)
{
}

// A copy of the ids along the first/next chain, in the order of the text, for callers that want to
// index the children.
std::vector<seqcheck::NodeId> Lowering::Children(NodeId id) const
{
    std::vector<NodeId> out;
    for (NodeId c = N(id).first; c != seqcheck::kNoNode; c = N(c).next)
        out.push_back(c);
    return out;
}

// Ends the lowering: Lower catches the exception and reports this one message at the node's
// position. Callers rely on it not returning, and go on without a check of their own.
void Lowering::Refuse(NodeId at, std::string message) const { throw Unsupported{at, std::move(message)}; }

void Lowering::Run()
{
    // Only declarations are handled on the spot. The other elements are collected first, so that
    // an action or a transition may name a step that stands later in the text.
    for (NodeId c : Children(m_tree.Root())) {
        switch (N(c).kind) {
        case NodeKind::VarSection: Declarations(c); break;
        case NodeKind::Step: m_stepNodes.push_back(c); break;
        case NodeKind::Action: m_actionNodes.push_back(c); break;
        case NodeKind::Transition: m_transitionNodes.push_back(c); break;
        default: Refuse(c, "a SEQ block holds declarations, steps, transitions and actions only");
        }
    }
    // The order matters. Steps come first because code and transitions refer to them; Associations
    // come last because they look up the actions and add further entries behind them.
    Steps();
    Actions();
    Transitions();
    Associations();
}

void Lowering::Steps()
{
    for (NodeId node : m_stepNodes) {
        Step step;
        const std::string name(TextOf(N(node).first));
        step.name = name;
        step.line = static_cast<int>(N(node).line);
        step.initial = (N(node).flags & seqcheck::kInitial) != 0;
        // Each step gets two variables of its own, such as S1.X and S1.T. Both start at zero, also
        // for an initial step: only step.initial marks it.
        const std::int32_t x = AddSlot(name + ".X", Type::Bool, SlotKind::StepX, Cell{0});
        const std::int32_t t = AddSlot(name + ".T", Type::Time, SlotKind::StepT, Cell{0});
        step.xCell = m_program.variables[static_cast<std::size_t>(x)].cell;
        step.tCell = m_program.variables[static_cast<std::size_t>(t)].cell;
        Binding b;
        b.kind = Binding::Step;
        b.index = static_cast<std::int32_t>(m_program.steps.size());
        b.name = name;
        b.readOnly = true;
        // The step is bound under its own name here, and below as S1.X and S1.T. The dotted names
        // let Variable find them by a plain lookup, and readOnly keeps code from assigning them.
        m_names[Upper(name)] = b;
        for (const auto& [suffix, slot, type] : {std::tuple{".X", x, Type::Bool}, std::tuple{".T", t, Type::Time}}) {
            Binding member;
            member.kind = Binding::Scalar;
            member.slot = slot;
            member.type = type;
            member.readOnly = true;
            member.name = name + suffix;
            m_names[Upper(member.name)] = member;
        }
        m_program.steps.push_back(std::move(step));
    }
}

void Lowering::Actions()
{
    for (NodeId node : m_actionNodes) {
        Action action;
        action.name = std::string(TextOf(N(node).first));
        action.line = static_cast<int>(N(node).line);
        // The index is that of the entry pushed next. Associations looks it up by the name in
        // capitals.
        m_actionIndex[Upper(action.name)] = static_cast<std::int32_t>(m_program.actions.size());
        m_program.actions.push_back(action);
    }
    // Bodies after all actions are numbered, so that code may name any.
    for (std::size_t i = 0; i < m_actionNodes.size(); ++i)
        m_program.actions[i].entry = Body(N(N(m_actionNodes[i]).first).next);
}

// A name that is bound to something else, such as a variable, is refused just like an unknown one.
std::int32_t Lowering::StepIndex(NodeId name) const
{
    const auto it = m_names.find(Upper(TextOf(name)));
    if (it == m_names.end() || it->second.kind != Binding::Step)
        Refuse(name, Quoted(std::string(TextOf(name))) + " is not a step");
    return it->second.index;
}

std::vector<std::int32_t> Lowering::StepList(NodeId list) const
{
    std::vector<std::int32_t> steps;
    for (NodeId c = N(list).first; c != seqcheck::kNoNode; c = N(c).next)
        steps.push_back(StepIndex(c));
    return steps;
}

// Works in two passes: it reads all transitions and sorts them, and only then generates their code
// and stores them. That way the index of a transition is also its rank in the firing order.
void Lowering::Transitions()
{
    struct Pending {
        NodeId node;
        Transition t;
        NodeId condition;
    };
    std::vector<Pending> pending;
    for (NodeId node : m_transitionNodes) {
        Pending p{node, {}, seqcheck::kNoNode};
        p.t.line = static_cast<int>(N(node).line);
        int lists = 0;
        for (NodeId c : Children(node)) {
            // A name and a priority count only before the first step list. After the lists a lone
            // name or literal, such as TRUE, is the condition.
            if (N(c).kind == NodeKind::Name && lists == 0)
                p.t.name = std::string(TextOf(c));
            else if (N(c).kind == NodeKind::Literal && lists == 0)
                p.t.priority = static_cast<int>(ConstantInteger(c));
            else if (N(c).kind == NodeKind::StepList && lists < 2)
                (lists++ == 0 ? p.t.from : p.t.to) = StepList(c);
            else
                p.condition = c;
        }
        if (p.condition == seqcheck::kNoNode)
            Refuse(node, "transition without a condition");
        // Makes up a name from the steps: S1->S2, or (S1,S2)->S3 where several steps are left at
        // once.
        if (p.t.name.empty()) {
            auto names = [&](const std::vector<std::int32_t>& steps) {
                std::string out;
                for (std::int32_t s : steps)
                    out += (out.empty() ? "" : ",") + m_program.steps[static_cast<std::size_t>(s)].name;
                return steps.size() > 1 ? "(" + out + ")" : out;
            };
            p.t.name = names(p.t.from) + "->" + names(p.t.to);
        }
        pending.push_back(std::move(p));
    }
    // Firing order: a lower PRIORITY first; without one, after those that
    // have one; ties in the order of the text.
    std::stable_sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) {
        // A negative priority means that none was given. Priorities 2, none and 1 sort as 1, 2,
        // none.
        const int pa = a.t.priority < 0 ? INT_MAX : a.t.priority;
        const int pb = b.t.priority < 0 ? INT_MAX : b.t.priority;
        return pa < pb;
    });
    for (Pending& p : pending) {
        const auto index = static_cast<std::int32_t>(m_program.transitions.size());
        p.t.rank = index;
        p.t.condition = std::string(TextOf(p.condition));
        // The condition is lowered twice: here as a whole, and then by Operands piece by piece,
        // each piece with an entry of its own.
        p.t.entry = Condition(p.condition);
        Operands(p.condition, p.t);
        // Transitions are visited in firing order, so the outgoing list of a step is in that order
        // too.
        for (std::int32_t s : p.t.from)
            m_program.steps[static_cast<std::size_t>(s)].outgoing.push_back(index);
        m_program.transitions.push_back(std::move(p.t));
    }
}

void Lowering::Associations()
{
    // m_stepNodes and m_program.steps run in parallel: Steps pushed one entry for each node.
    for (std::size_t s = 0; s < m_stepNodes.size(); ++s) {
        for (NodeId a : Children(m_stepNodes[s])) {
            if (N(a).kind != NodeKind::Association)
                continue;
            const std::vector<NodeId> parts = Children(a);
            const std::string name(TextOf(parts[0]));
            Association association{};
            association.qualifier = Qualifier::N;
            std::size_t next = 1;
            if (parts.size() > 1 && N(parts[1]).kind == NodeKind::Qualifier) {
                association.qualifier = *QualifierFromName(TextOf(parts[1]));
                next = 2;
            }
            // Relies on the order of Qualifier: L and those after it are the ones that take a
            // time.
            const bool timed = association.qualifier >= Qualifier::L;
            if (timed && next < parts.size()) {
                if (N(parts[next]).kind == NodeKind::Literal) {
                    // A literal is turned into its value now. For a variable the cell is kept
                    // instead, so that the time can be read when the program runs.
                    association.time = ConstantValue(parts[next], Type::Time).i;
                } else {
                    Place time = Variable(parts[next], false, Type::Time, false);
                    if (time.type != Type::Time || time.cell < 0)
                        Refuse(parts[next], "the time of an action association must be a TIME");
                    association.timeCell = time.cell;
                }
            }
            auto it = m_actionIndex.find(Upper(name));
            if (it == m_actionIndex.end()) {
                // A BOOL variable the step sets: an action without code.
                Place target = Variable(parts[0], true, Type::Bool, false);
                if (target.type != Type::Bool || target.cell < 0 || target.readOnly)
                    Refuse(parts[0], Quoted(name) + " is neither an ACTION nor a BOOL variable the step can set");
                Action action;
                action.name = name;
                action.line = static_cast<int>(N(parts[0]).line);
                action.cell = target.cell;
                // Entered in the index as well, so that further steps naming the same variable
                // share this action.
                it = m_actionIndex.emplace(Upper(name), static_cast<std::int32_t>(m_program.actions.size())).first;
                m_program.actions.push_back(action);
            }
            association.action = it->second;
            m_program.steps[s].associations.push_back(association);
        }
    }
}

Lowered Lower(std::string_view text, const std::vector<TagType>& tags)
{
    Lowered out;
    // The checker goes first, and an error it finds ends the work before any lowering. Diagnostics
    // of other severities are not passed on.
    const seqcheck::Model model = seqcheck::BuildModel(text, seqcheck::Mode::SeqBlock);
    for (const seqcheck::Diagnostic& d : model.diagnostics)
        if (d.severity == seqcheck::Severity::Error)
            out.errors.push_back(LowerError{d.line, d.column, d.code + ": " + d.message});
    if (!out.errors.empty())
        return out;
    Lowering lowering(text, model.tree, tags);
    try {
        lowering.Run();
    } catch (const Unsupported& u) {
        // At most one such error is reported, since the first refusal abandons the whole lowering.
        const seqcheck::Node& n = model.tree[u.node];
        out.errors.push_back(LowerError{static_cast<int>(n.line), static_cast<int>(n.column), u.message});
        return out;
    }
    out.program = std::make_unique<Program>(std::move(lowering.Result()));
    return out;
}

}  // namespace seqsim
