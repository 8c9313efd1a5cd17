// Code: statements and expressions to instructions of the stack machine,
// with every name resolved to its cell and every operation typed.
#include <climits>

#include "platform/seqsim/Lowering.h"

namespace seqsim {

using seqcheck::Kw;
using seqcheck::NodeKind;
using seqcheck::Tok;

namespace {

constexpr seqcheck::NodeId kNone = seqcheck::kNoNode;

// The type both operands are brought to before an operation.
std::optional<Type> Common(std::optional<Type> a, std::optional<Type> b)
{
    // An empty type stands for an operand that has none by itself, such as a plain literal; it
    // takes the other's. Two such operands give an empty result, and the caller chooses.
    if (!a)
        return b;
    if (!b || *a == *b)
        return a;
    if (IsReal(*a) || IsReal(*b))
        return *a == Type::LReal || *b == Type::LReal ? Type::LReal : Type::Real;
    if (*a == Type::Time || *b == Type::Time)
        return Type::Time;
    if (*a == Type::String || *b == Type::String)
        return Type::String;
    if (*a == Type::Bool)
        return b;
    if (*b == Type::Bool)
        return a;
    // The wider type wins: INT with DINT gives DINT.
    if (BitsOf(*a) != BitsOf(*b))
        return BitsOf(*a) > BitsOf(*b) ? a : b;
    if (IsSigned(*a) == IsSigned(*b))
        return a;
    // Same width, one signed and one not: neither holds all the other's values, so the next wider
    // signed type is taken. INT with UINT gives DINT, DINT with UDINT gives LINT; for 64 bits
    // there is nothing wider and it stays LINT.
    return BitsOf(*a) == 8 ? Type::Int : BitsOf(*a) == 16 ? Type::DInt : Type::LInt;
}

// A REAL literal, maybe signed: it makes arithmetic REAL where nothing else
// gives the operands a type.
bool IsRealLiteral(const seqcheck::SyntaxTree& tree, seqcheck::NodeId e)
{
    // Signs and brackets do not change what a literal is, so -(1.5) counts as well.
    while (tree[e].kind == NodeKind::Unary || tree[e].kind == NodeKind::Paren)
        e = tree[e].first;
    return tree[e].kind == NodeKind::Literal && tree[e].op == Tok::Real;
}

bool IsComparison(Tok op)
{
    return op == Tok::Equal || op == Tok::NotEqual || op == Tok::Less || op == Tok::LessEqual ||
           op == Tok::Greater || op == Tok::GreaterEqual;
}

bool IsLogical(const seqcheck::Node& n)
{
    return n.op == Tok::Ampersand || n.keyword == Kw::AND || n.keyword == Kw::OR || n.keyword == Kw::XOR;
}

struct FunctionInfo {
    std::string_view name;
    Function function;
};

constexpr FunctionInfo kFunctions[] = {
    {"ABS", Function::Abs}, {"SQRT", Function::Sqrt}, {"MIN", Function::Min},     {"MAX", Function::Max},
    {"LIMIT", Function::Limit}, {"SEL", Function::Sel}, {"MUX", Function::Mux},   {"SHL", Function::Shl},
    {"SHR", Function::Shr}, {"ROL", Function::Rol},   {"ROR", Function::Ror},     {"LN", Function::Ln},
    {"EXP", Function::Exp}, {"SIN", Function::Sin},   {"COS", Function::Cos},     {"TAN", Function::Tan},
    {"TRUNC", Function::Trunc}, {"LEN", Function::Len}, {"CONCAT", Function::Concat},
};

std::optional<Function> FunctionFromName(std::string_view upper)
{
    for (const FunctionInfo& f : kFunctions)
        if (f.name == upper)
            return f.function;
    return std::nullopt;
}

// "INT_TO_REAL" -> (INT, REAL); "TO_REAL" -> (empty, REAL).
bool Conversion(std::string_view upper, std::optional<Type>& from, Type& to)
{
    // In INT_TO_REAL the marker is found at index 4: what follows it, REAL, is the target, and the
    // 4 - 1 letters before the underscore, INT, are the source. The test for the underscore keeps
    // out names where TO_ is only the end of a longer word.
    const std::size_t at = upper.find("TO_");
    if (at == std::string_view::npos || (at != 0 && (at < 2 || upper[at - 1] != '_')))
        return false;
    const std::optional<Type> target = TypeFromName(upper.substr(at + 3));
    if (!target)
        return false;
    to = *target;
    if (at == 0) {
        from.reset();
        return true;
    }
    // A name with an unknown source type is no conversion, although to has been set by then;
    // callers use it only when the result is true.
    from = TypeFromName(upper.substr(0, at - 1));
    return from.has_value();
}

}  // namespace

// Appends an instruction or folds it into the one before, and returns the index of the instruction
// that now does the work. lines runs parallel to code: a fold replaces an entry in place and so
// adds no line. Stack use is not counted here but by the callers, through Push and PopStack.
std::int32_t Lowering::Emit(Op op, Type type, std::int32_t a, std::int32_t b, NodeId at)
{
    // A constant stored: one instruction. No jump lands between the two,
    // since an expression has no jumps of its own.
    if (op == Op::Store && !m_program.code.empty() && m_program.code.back().op == Op::Push) {
        // For x := 5 the code would be Push 5, Store x. It becomes StoreConst with the cell of x
        // and the index of the constant.
        Instr& push = m_program.code.back();
        push = Instr{Op::StoreConst, type, a, push.a};
        return Here() - 1;
    }
    // A binary operation whose right operand is a constant or a cell takes
    // it from there: the Push or Load before it is the right operand.
    const bool binary = (op >= Op::Add && op <= Op::Pow) || (op >= Op::Eq && op <= Op::Xor);
    if (binary && a == kFromStack && !m_program.code.empty() &&
        (m_program.code.back().op == Op::Push || m_program.code.back().op == Op::Load)) {
        // For a + 1 the code Load a, Push 1, Add becomes Load a, Add with the constant named in
        // the instruction. Only the right operand can be folded, since it is the one pushed last.
        Instr& right = m_program.code.back();
        right = Instr{op, type, right.op == Op::Push ? kFromConstant : kFromCell, right.a};
        return Here() - 1;
    }
    m_program.code.push_back(Instr{op, type, a, b});
    m_program.lines.push_back(static_cast<int>(N(at).line));
    return Here() - 1;
}

// Tracks the depth while code is generated, not while it runs. An instruction that leaves a value
// must be matched by a call here, or maxStack may come out too small.
void Lowering::Push(int n)
{
    m_depth += n;
    m_program.maxStack = std::max(m_program.maxStack, m_depth);
}

std::int32_t Lowering::Constant(Cell value)
{
    m_program.constants.push_back(value);
    return static_cast<std::int32_t>(m_program.constants.size()) - 1;
}

std::int32_t Lowering::StringConstant(std::string text)
{
    m_program.strings.push_back(std::move(text));
    return Constant(IntCell(static_cast<std::int64_t>(m_program.strings.size()) - 1));
}

// Storage for the lowering itself: no name is bound to it, so the code of the text cannot reach
// it.
std::int32_t Lowering::HiddenCell(Type type) { return AddCell(type, Cell{0}); }

// Lowers the statements under one node to a routine that ends in Return, and gives back its entry.
// Each RETURN in it is a jump to that last instruction; m_returns is emptied first because it
// still holds the jumps of the previous body.
std::int32_t Lowering::Body(NodeId body)
{
    const std::int32_t entry = Here();
    m_returns.clear();
    Statements(body);
    for (std::int32_t r : m_returns)
        Patch(r, Here());
    Emit(Op::Return, Type::Bool, 0, 0, body);
    return entry;
}

// Lowers an expression to a routine that leaves one BOOL on the stack. While m_reads is set,
// Expression records in it the slots of the variables it reads; it is reset afterwards so that
// other code does not add to the list.
std::int32_t Lowering::Condition(NodeId e, std::vector<std::int32_t>* reads)
{
    const std::int32_t entry = Here();
    m_reads = reads;
    ExpressionAs(e, Type::Bool);
    m_reads = nullptr;
    PopStack();
    Emit(Op::Return, Type::Bool, 0, 0, e);
    return entry;
}

// Splits a condition at AND, OR and & so that each part can be evaluated by itself, in the order
// of the text. A AND (B OR C) gives two operands, A and (B OR C); XOR, NOT and comparisons stay
// whole.
void Lowering::Operands(NodeId e, Transition& t)
{
    const seqcheck::Node& n = N(e);
    // Brackets are opened only around the whole condition. The left side of an operator has a next
    // node, and by the time the right side is reached operands is no longer empty, so inner
    // brackets stay one operand.
    if (n.kind == NodeKind::Paren && t.operands.empty() && n.next == kNone) {
        Operands(n.first, t);
        return;
    }
    if (n.kind == NodeKind::Binary && (n.keyword == Kw::AND || n.keyword == Kw::OR || n.op == Tok::Ampersand)) {
        Operands(n.first, t);
        Operands(N(n.first).next, t);
        return;
    }
    Operand operand;
    operand.text = std::string(TextOf(e));
    operand.entry = Condition(e, &operand.reads);
    t.operands.push_back(std::move(operand));
}

void Lowering::Statements(NodeId body)
{
    for (NodeId s = N(body).first; s != kNone; s = N(s).next)
        Statement(s);
}

void Lowering::Statement(NodeId s)
{
    const seqcheck::Node& n = N(s);
    switch (n.kind) {
    case NodeKind::Empty: return;
    case NodeKind::Assign:
        if (n.op == Tok::AssignAttempt)
            Refuse(s, "the simulator does not run ?= (there are no references in a SEQ block)");
        Assign(n.first, N(n.first).next);
        return;
    case NodeKind::CallStatement: CallStatement(n.first); return;
    case NodeKind::If: If(s); return;
    case NodeKind::Case: Case(s); return;
    case NodeKind::For: For(s); return;
    case NodeKind::While: While(s); return;
    case NodeKind::Repeat: Repeat(s); return;
    case NodeKind::Exit:
        // The target is filled in later, by the innermost loop once it has lowered its body.
        // CONTINUE works the same way, and RETURN is patched by Body.
        m_loops.back().exits.push_back(Emit(Op::Jump, Type::Bool, 0, 0, s));
        return;
    case NodeKind::Continue:
        m_loops.back().continues.push_back(Emit(Op::Jump, Type::Bool, 0, 0, s));
        return;
    case NodeKind::Return:
        m_returns.push_back(Emit(Op::Jump, Type::Bool, 0, 0, s));
        return;
    default: Refuse(s, "the simulator does not run this statement");
    }
}

void Lowering::Assign(NodeId target, NodeId value)
{
    // Taken before the target is resolved, because an undeclared target becomes a tag and may get
    // its type from here: Count := INT#5 makes Count an INT if the tag list does not say
    // otherwise.
    const std::optional<Type> valueType = TypeOf(value);
    // For an array element this already pushes the index, so it must come before the value:
    // StoreIndex takes both from the stack.
    const Place p = Variable(target, true, valueType);
    if (p.readOnly)
        Refuse(target, Quoted(TextOf(target)) +
                           " cannot be written: it is a constant, a step's X or T, or an output of a function block");
    if (p.kind != Binding::Scalar)
        Refuse(target, "the simulator assigns elementary values only");
    if (p.type == Type::String) {
        if (p.array >= 0)
            Refuse(target, "the simulator does not run arrays of STRING");
        ExpressionAs(value, Type::String);
        Emit(Op::StoreString, Type::String, p.cell, p.length, target);
        PopStack();
        return;
    }
    ExpressionAs(value, p.type);
    if (p.array >= 0) {
        Emit(Op::StoreIndex, p.type, p.array, p.offset, target);
        PopStack(2);
    } else {
        Emit(Op::Store, p.type, p.cell, 0, target);
        PopStack();
    }
}

// A call of a block instance is laid out as stores into its input cells, then CallBlock, then
// copies of its output cells. Inputs left out of the call keep what they held, since nothing
// writes their cells.
void Lowering::CallStatement(NodeId call)
{
    const NodeId callee = N(call).first;
    const NodeId args = N(callee).next;
    const Binding* b = N(callee).kind == NodeKind::NameRef ? Find(TextOf(callee)) : nullptr;
    if (!b || b->kind != Binding::Instance) {
        Expression(call, std::nullopt);
        Emit(Op::Pop, Type::Bool, 0, 0, call);
        PopStack();
        return;
    }
    const BlockInstance instance = m_program.blocks[static_cast<std::size_t>(b->index)];
    const std::string prefix = b->name + ".";
    // Unnamed arguments are matched against the inputs in cell order: in T1(Start, T#5s), with T1
    // a TON, the first goes to IN and the second to PT. Outputs and internal members are not
    // counted.
    std::vector<const BlockMember*> inputs;
    for (const BlockMember& m : MembersOf(instance.kind))
        if (!m.output && !m.internal)
            inputs.push_back(&m);
    struct Output {
        NodeId name;
        NodeId target;
        bool negated;
    };
    std::vector<Output> outputs;
    std::size_t positional = 0;
    auto store = [&](std::string_view member, NodeId value, NodeId at) {
        // Members are bound under dotted names such as T1.IN. One that is read-only is not an
        // input and cannot be given a value.
        const Binding* m = Find(prefix + std::string(member));
        if (!m || m->readOnly)
            Refuse(at, Quoted(std::string(member)) + " is not an input of " + std::string(BlockName(instance.kind)));
        ExpressionAs(value, m->type);
        Emit(Op::Store, m->type, m_program.variables[static_cast<std::size_t>(m->slot)].cell, 0, at);
        PopStack();
    };
    for (NodeId a = args == kNone ? kNone : N(args).first; a != kNone; a = N(a).next) {
        if (N(a).kind == NodeKind::FormalArgument) {
            store(TextOf(N(a).first), N(N(a).first).next, a);
        } else if (N(a).kind == NodeKind::OutputArgument) {
            // Held back until after the call, when the outputs have their new values.
            outputs.push_back(Output{N(a).first, N(N(a).first).next, (N(a).flags & seqcheck::kNegated) != 0});
        } else {
            if (positional >= inputs.size())
                Refuse(a, std::string(BlockName(instance.kind)) + " takes no more inputs");
            store(inputs[positional++]->name, a, a);
        }
    }
    Emit(Op::CallBlock, Type::Bool, static_cast<std::int32_t>(instance.kind), instance.cell, call);
    for (const Output& o : outputs) {
        const Binding* m = Find(prefix + std::string(TextOf(o.name)));
        if (!m || !m->readOnly)
            Refuse(o.name, Quoted(std::string(TextOf(o.name))) + " is not an output of " +
                               std::string(BlockName(instance.kind)));
        // An undeclared target can take its type from the output: Q => Done makes Done a BOOL.
        const Place target = Variable(o.target, true, m->type);
        if (target.readOnly || target.kind != Binding::Scalar || target.array >= 0 || target.type == Type::String)
            Refuse(o.target, "an output goes to a plain variable that can be written");
        Emit(Op::Load, m->type, m_program.variables[static_cast<std::size_t>(m->slot)].cell, 0, o.name);
        Push();
        if (o.negated)
            Emit(Op::Not, m->type, 0, 0, o.name);
        Coerce(m->type, target.type, o.target);
        Emit(Op::Store, target.type, target.cell, 0, o.target);
        PopStack();
    }
}

void Lowering::If(NodeId s)
{
    std::vector<std::int32_t> ends;
    // Lowers one condition and its statements. The jump over the branch is patched to the place
    // behind the closing jump; the closing jumps are kept in ends, since the end of the whole IF
    // is known only after the last branch.
    auto branch = [&](NodeId condition, NodeId body) {
        ExpressionAs(condition, Type::Bool);
        const std::int32_t skip = Emit(Op::JumpIfNot, Type::Bool, 0, 0, condition);
        PopStack();
        Statements(body);
        ends.push_back(Emit(Op::Jump, Type::Bool, 0, 0, body));
        Patch(skip, Here());
    };
    const NodeId condition = N(s).first;
    branch(condition, N(condition).next);
    for (NodeId c = N(N(condition).next).next; c != kNone; c = N(c).next) {
        if (N(c).kind == NodeKind::ElsIf)
            branch(N(c).first, N(N(c).first).next);
        else
            Statements(N(c).first);
    }
    for (std::int32_t e : ends)
        Patch(e, Here());
}

void Lowering::Case(NodeId s)
{
    const NodeId selector = N(s).first;
    const Type t = TypeOf(selector).value_or(Type::DInt);
    // The selector is evaluated once and kept here. Each label then loads the copy, so a function
    // call or a long expression is not repeated for every label.
    const std::int32_t held = HiddenCell(t);
    ExpressionAs(selector, t);
    Emit(Op::Store, t, held, 0, selector);
    PopStack();
    std::vector<std::int32_t> ends;
    for (NodeId branch = N(selector).next; branch != kNone; branch = N(branch).next) {
        if (N(branch).kind == NodeKind::Else) {
            Statements(N(branch).first);
            continue;
        }
        NodeId body = kNone;
        bool first = true;
        for (NodeId label = N(branch).first; label != kNone; label = N(label).next) {
            if (N(label).kind != NodeKind::CaseLabel) {
                body = label;
                continue;
            }
            const NodeId low = N(label).first;
            const NodeId high = N(low).next;
            // Each label leaves one BOOL, joined to the earlier ones by OR. For 1, 5..7 the test
            // is held = 1 OR (held >= 5 AND held <= 7).
            Emit(Op::Load, t, held, 0, label);
            Push();
            ExpressionAs(low, t);
            if (high == kNone) {
                Emit(Op::Eq, t, 0, 0, label);
                PopStack();
            } else {
                Emit(Op::Ge, t, 0, 0, label);
                PopStack();
                Emit(Op::Load, t, held, 0, label);
                Push();
                ExpressionAs(high, t);
                Emit(Op::Le, t, 0, 0, label);
                Emit(Op::And, Type::Bool, 0, 0, label);
                PopStack(2);
            }
            if (!first) {
                Emit(Op::Or, Type::Bool, 0, 0, label);
                PopStack();
            }
            first = false;
        }
        const std::int32_t skip = Emit(Op::JumpIfNot, Type::Bool, 0, 0, branch);
        PopStack();
        if (body != kNone)
            Statements(body);
        ends.push_back(Emit(Op::Jump, Type::Bool, 0, 0, branch));
        Patch(skip, Here());
    }
    for (std::int32_t e : ends)
        Patch(e, Here());
}

void Lowering::For(NodeId s)
{
    const std::vector<NodeId> parts = Children(s);
    const bool hasBy = (N(s).flags & seqcheck::kHasBy) != 0;
    const NodeId control = parts[0];
    const NodeId from = parts[1];
    const NodeId to = parts[2];
    const NodeId by = hasBy ? parts[3] : kNone;
    // parts holds the control variable, the start, the end, then the step if BY is given, then the
    // body, so BY moves the body by one.
    const NodeId body = parts[hasBy ? 4 : 3];
    const Binding* b = Find(TextOf(control));
    if (!b)
        b = &Tag(control, TextOf(control), Type::DInt);
    if (b->kind != Binding::Scalar || b->readOnly || !IsInteger(b->type))
        Refuse(control, "the control variable of a FOR loop is an integer variable");
    const Type t = b->type;
    const std::int32_t cell = m_program.variables[static_cast<std::size_t>(b->slot)].cell;
    // End and step are worked out once, on entry: changing the variables they came from inside the
    // loop does not move the end or the step.
    const std::int32_t end = HiddenCell(t);
    const std::int32_t step = HiddenCell(t);
    ExpressionAs(from, t);
    Emit(Op::Store, t, cell, 0, from);
    // The control variable already has its start value here, so an end expression that names it
    // sees the new value.
    ExpressionAs(to, t);
    Emit(Op::Store, t, end, 0, to);
    if (by != kNone)
        ExpressionAs(by, t);
    else {
        Emit(Op::Push, t, Constant(IntCell(1)), 0, s);
        Push();
    }
    Emit(Op::Store, t, step, 0, s);
    PopStack(3);
    // The sign of the step is known only at run time, so both directions are tested on each round.
    // The test stands before the body: FOR i := 5 TO 1 makes no pass, and FOR i := 1 TO 5 BY 2
    // runs for 1, 3 and 5 and leaves i at 7.
    const std::int32_t top = Here();
    const std::int32_t zero = Constant(IntCell(0));
    // (step >= 0 AND i <= end) OR (step < 0 AND i >= end)
    for (const auto& [sign, order] : {std::pair{Op::Ge, Op::Le}, std::pair{Op::Lt, Op::Ge}}) {
        Emit(Op::Load, t, step, 0, s);
        Emit(Op::Push, t, zero, 0, s);
        Emit(sign, t, 0, 0, s);
        Emit(Op::Load, t, cell, 0, s);
        Emit(Op::Load, t, end, 0, s);
        Emit(order, t, 0, 0, s);
        Emit(Op::And, Type::Bool, 0, 0, s);
        // Three slots are enough: the result of the first half, the test of the sign and the
        // control variable. The end value is not pushed, because Emit folds its Load into the
        // comparison; without that fold the second half would need four.
        Push(3);
        PopStack(3);
    }
    Emit(Op::Or, Type::Bool, 0, 0, s);
    const std::int32_t exit = Emit(Op::JumpIfNot, Type::Bool, 0, 0, s);
    m_loops.push_back({});
    Statements(body);
    // CONTINUE lands on the increment, not on the test; otherwise the control variable would not
    // move on.
    for (std::int32_t c : m_loops.back().continues)
        Patch(c, Here());
    Emit(Op::Load, t, cell, 0, s);
    Emit(Op::Load, t, step, 0, s);
    Emit(Op::Add, t, 0, 0, s);
    Emit(Op::Store, t, cell, 0, s);
    Emit(Op::Jump, Type::Bool, top, 0, s);
    Patch(exit, Here());
    for (std::int32_t e : m_loops.back().exits)
        Patch(e, Here());
    m_loops.pop_back();
}

void Lowering::While(NodeId s)
{
    const std::int32_t top = Here();
    ExpressionAs(N(s).first, Type::Bool);
    PopStack();
    const std::int32_t exit = Emit(Op::JumpIfNot, Type::Bool, 0, 0, s);
    m_loops.push_back({});
    Statements(N(N(s).first).next);
    for (std::int32_t c : m_loops.back().continues)
        Patch(c, top);
    Emit(Op::Jump, Type::Bool, top, 0, s);
    Patch(exit, Here());
    for (std::int32_t e : m_loops.back().exits)
        Patch(e, Here());
    m_loops.pop_back();
}

void Lowering::Repeat(NodeId s)
{
    const std::int32_t top = Here();
    m_loops.push_back({});
    Statements(N(s).first);
    // CONTINUE goes to the UNTIL test, so it can still end the loop. The test stands below the
    // body, which therefore starts at least once.
    for (std::int32_t c : m_loops.back().continues)
        Patch(c, Here());
    ExpressionAs(N(N(s).first).next, Type::Bool);
    PopStack();
    Emit(Op::JumpIfNot, Type::Bool, top, 0, s);
    for (std::int32_t e : m_loops.back().exits)
        Patch(e, Here());
    m_loops.pop_back();
}

// Turns the value on top of the stack into another type; the depth does not change. Narrowing is
// not refused here, only a change between STRING and another type.
void Lowering::Coerce(Type from, Type to, NodeId at)
{
    if (from == to)
        return;
    if (from == Type::String || to == Type::String)
        Refuse(at, "a " + std::string(TypeName(from)) + " cannot stand where a " + std::string(TypeName(to)) +
                       " is needed");
    Emit(Op::Convert, from, static_cast<std::int32_t>(to), 0, at);
}

// Handing the type down first lets a plain literal be read in it directly: for a REAL target, 1 is
// pushed as a REAL and needs no Convert.
void Lowering::ExpressionAs(NodeId e, Type to) { Coerce(Expression(e, to), to, e); }

// Works out a type without emitting code or creating a tag, so it may be asked before the operands
// are lowered. An empty result means that the expression has no type of its own yet, like a plain
// number, or a name that is neither bound nor in the tag list.
std::optional<Type> Lowering::TypeOf(NodeId e)
{
    const seqcheck::Node& n = N(e);
    switch (n.kind) {
    case NodeKind::Paren: return TypeOf(n.first);
    case NodeKind::Literal:
        switch (n.op) {
        case Tok::Keyword: return Type::Bool;
        case Tok::Duration: return Type::Time;
        case Tok::String: return Type::String;
        case Tok::TypedLiteral: {
            const std::string_view text = TextOf(e);
            return TypeFromName(text.substr(0, text.find('#')));
        }
        default: return std::nullopt;
        }
    case NodeKind::NameRef:
    case NodeKind::Member: {
        std::string name(TextOf(e));
        std::erase_if(name, [](char c) { return c == ' ' || c == '\t'; });
        const Binding* b = Find(name);
        if (!b) {
            for (const TagType& t : m_tags)
                if (Upper(t.name) == Upper(name))
                    return t.type;
            return std::nullopt;
        }
        if (b->kind == Binding::Scalar)
            return b->type;
        if (b->kind == Binding::Step)
            return Type::Bool;
        if (b->kind == Binding::EnumValue)
            return Type::DInt;
        return std::nullopt;
    }
    case NodeKind::Index: {
        const Binding* b = N(n.first).kind == NodeKind::NameRef ? Find(TextOf(n.first)) : nullptr;
        return b && b->kind == Binding::Array ? std::optional<Type>(b->type) : std::nullopt;
    }
    case NodeKind::Unary: return TypeOf(n.first);
    case NodeKind::Binary: {
        if (IsComparison(n.op))
            return Type::Bool;
        const std::optional<Type> both = Common(TypeOf(n.first), TypeOf(N(n.first).next));
        // A logical operation on untyped operands stays open, so that the place it stands in can
        // choose between BOOL and a bit string. Arithmetic settles for LREAL or DINT.
        if (IsLogical(n) || both)
            return both;
        return IsRealLiteral(m_tree, n.first) || IsRealLiteral(m_tree, N(n.first).next) ? Type::LReal : Type::DInt;
    }
    case NodeKind::Call: {
        const std::string name = Upper(TextOf(n.first));
        std::optional<Type> from;
        Type to = Type::Bool;
        if (Conversion(name, from, to))
            return to;
        if (name == "LEN" || name == "TRUNC")
            return Type::DInt;
        if (name == "CONCAT")
            return Type::String;
        const NodeId args = N(n.first).next;
        NodeId first = args == kNone ? kNone : N(args).first;
        // The first argument of SEL and MUX only selects and says nothing about the type of the
        // result.
        if (first != kNone && (name == "SEL" || name == "MUX"))
            first = N(first).next;
        if (first != kNone && N(first).kind == NodeKind::FormalArgument)
            first = N(N(first).first).next;
        return first == kNone ? std::nullopt : TypeOf(first);
    }
    default: return std::nullopt;
    }
}

// Resolves a name, a member or an array element to its place. A name that is not bound becomes a
// tag here, with hint to type it if the tag list does not. For an element it also emits the index,
// unless emitIndex is false: Associations asks for that, since it writes no code.
Lowering::Place Lowering::Variable(NodeId e, bool write, std::optional<Type> hint, bool emitIndex)
{
    const seqcheck::Node& n = N(e);
    Place p;
    auto fromBinding = [&](const Binding& b) {
        p.kind = b.kind;
        p.type = b.type;
        p.length = b.length;
        p.readOnly = b.readOnly;
        p.slot = b.slot;
        if (b.kind == Binding::Scalar)
            p.cell = m_program.variables[static_cast<std::size_t>(b.slot)].cell;
        else if (b.kind == Binding::Step) {
            p.kind = Binding::Scalar;
            p.type = Type::Bool;
            p.cell = m_program.steps[static_cast<std::size_t>(b.index)].xCell;
            p.slot = m_program.FindSlot(b.name + ".X");
        } else if (b.kind == Binding::Instance)
            p.block = b.index;
    };
    if (n.kind == NodeKind::NameRef) {
        const Binding* b = Find(TextOf(e));
        fromBinding(b ? *b : Tag(e, TextOf(e), hint));
        return p;
    }
    if (n.kind == NodeKind::Member) {
        const NodeId base = n.first;
        const NodeId field = N(base).next;
        if (N(field).kind != NodeKind::Name)
            Refuse(e, "the simulator does not run bit and partial access (x.3, x.%X3)");
        if (N(base).kind != NodeKind::NameRef && N(base).kind != NodeKind::Member)
            Refuse(e, "the simulator runs fields of plain variables only");
        std::string name(TextOf(base));
        std::erase_if(name, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
        const std::string dotted = name + "." + std::string(TextOf(field));
        // Members of steps and block instances are bound under their full dotted name, so one
        // lookup covers them; spaces and line breaks in the text are taken out first.
        if (const Binding* b = Find(dotted)) {
            fromBinding(*b);
            return p;
        }
        // The owner is known but has no such member, so the name is refused. Only where the owner
        // is unknown too is the whole dotted name taken as one tag, as in Motor.Speed.
        if (const Binding* owner = Find(name)) {
            if (owner->kind == Binding::Instance)
                Refuse(field, Quoted(std::string(TextOf(field))) + " is not a member of " + owner->name);
            Refuse(field, Quoted(owner->name) + " has no field '" + std::string(TextOf(field)) + "'");
        }
        fromBinding(Tag(e, dotted, hint));
        return p;
    }
    if (n.kind == NodeKind::Index) {
        const NodeId base = n.first;
        const Binding* b = N(base).kind == NodeKind::NameRef ? Find(TextOf(base)) : nullptr;
        if (!b || b->kind != Binding::Array)
            Refuse(e, Quoted(std::string(TextOf(base))) + " is not an array");
        const NodeId index = N(base).next;
        if (N(index).next != kNone)
            Refuse(e, "the simulator runs arrays of one dimension");
        if (emitIndex)
            ExpressionAs(index, Type::LInt);
        p.kind = Binding::Scalar;
        p.array = b->index;
        p.type = b->type;
        p.length = b->length;
        p.readOnly = b->readOnly;
        return p;
    }
    (void)write;
    Refuse(e, "the simulator cannot read or write this");
}

// Emits code that leaves one value on the stack, and returns its type. expected is a wish, not a
// promise: it steers literals and untyped operations, and a caller that needs a given type goes
// through ExpressionAs.
Type Lowering::Expression(NodeId e, std::optional<Type> expected)
{
    const seqcheck::Node& n = N(e);
    switch (n.kind) {
    case NodeKind::Paren: return Expression(n.first, expected);
    case NodeKind::Literal: {
        const std::string_view text = TextOf(e);
        std::optional<Type> t = TypeOf(e);
        std::string str;
        if (n.op == Tok::Keyword && Upper(text) == "NULL")
            Refuse(e, "the simulator has no references: NULL");
        if (n.op == Tok::DateTime)
            Refuse(e, "the simulator does not run dates and times of day");
        if (n.op == Tok::TypedLiteral && !t) {  // Color#Red
            const Binding* v = Find(text.substr(text.find('#') + 1));
            if (!v || v->kind != Binding::EnumValue)
                Refuse(e, "unknown value '" + std::string(text) + "'");
            Emit(Op::Push, Type::DInt, Constant(IntCell(v->index)), 0, e);
            Push();
            return Type::DInt;
        }
        std::optional<Cell> value;
        if (!t && n.op == Tok::Integer) {
            // The first type that can hold the number is taken. Without an expected type,
            // 3000000000 is too large for DINT (at most 2147483647) and becomes LINT; ULINT is for
            // numbers beyond LINT.
            for (Type candidate : {expected.value_or(Type::DInt), Type::DInt, Type::LInt, Type::ULInt})
                if ((IsInteger(candidate) || IsReal(candidate)) && (value = ParseValue(candidate, text))) {
                    t = candidate;
                    break;
                }
        } else if (!t && n.op == Tok::Real) {
            t = expected && IsReal(*expected) ? *expected : Type::LReal;
            value = ParseValue(*t, text);
        } else if (t) {
            value = ParseValue(*t, text, &str);
        }
        if (!t || !value)
            Refuse(e, "the value '" + std::string(text) + "' does not fit " +
                          std::string(TypeName(expected.value_or(Type::DInt))));
        Emit(Op::Push, *t, *t == Type::String ? StringConstant(str) : Constant(*value), 0, e);
        Push();
        return *t;
    }
    case NodeKind::NameRef:
    case NodeKind::Member:
    case NodeKind::Index: {
        if (n.kind == NodeKind::NameRef) {
            const Binding* b = Find(TextOf(e));
            if (b && b->kind == Binding::EnumValue) {
                Emit(Op::Push, Type::DInt, Constant(IntCell(b->index)), 0, e);
                Push();
                return Type::DInt;
            }
        }
        const Place p = Variable(e, false, expected);
        if (p.kind != Binding::Scalar)
            Refuse(e, Quoted(std::string(TextOf(e))) + " is not a value: name one of its members or elements");
        // An array element has no slot and is not recorded, but the variables in its index are,
        // since they pass through here as well.
        if (m_reads && p.slot >= 0)
            m_reads->push_back(p.slot);
        if (p.array >= 0) {
            // No Push here: LoadIndex replaces the index on the stack with the element.
            Emit(Op::LoadIndex, p.type, p.array, p.offset, e);
        } else {
            Emit(Op::Load, p.type, p.cell, 0, e);
            Push();
        }
        return p.type;
    }
    case NodeKind::Unary: {
        if (n.op == Tok::Plus)
            return Expression(n.first, expected);
        const bool negate = n.op == Tok::Minus;
        // The sign is applied after the number is read: for -128 in a SINT, 128 does not fit SINT
        // and is read as DINT, Neg makes it -128, and ExpressionAs converts that to SINT. NOT
        // without an expected type is taken as BOOL.
        const Type t = Expression(n.first, negate ? expected : expected.value_or(Type::Bool));
        if (negate && (t == Type::Bool || t == Type::String))
            Refuse(e, "'-' needs a number");
        Emit(negate ? Op::Neg : Op::Not, t, 0, 0, e);
        return t;
    }
    case NodeKind::Binary: return Binary(e, expected);
    case NodeKind::Call: return Call(e, expected);
    default: Refuse(e, "the simulator cannot evaluate this");
    }
}

Type Lowering::Binary(NodeId e, std::optional<Type> expected)
{
    const seqcheck::Node& n = N(e);
    const NodeId left = n.first;
    const NodeId right = N(left).next;
    const std::optional<Type> lt = TypeOf(left);
    const std::optional<Type> rt = TypeOf(right);
    if (IsLogical(n)) {
        // In w := 16#0F AND 16#F0 neither side has a type, so that of w, say WORD, is used; with
        // nothing to go by, it is BOOL.
        const Type t = expected && (*expected == Type::Bool || IsBitString(*expected)) && !lt && !rt
                           ? *expected
                           : Common(lt, rt).value_or(Type::Bool);
        // Both sides are always evaluated: an expression contains no jumps, so AND and OR do not
        // stop early.
        ExpressionAs(left, t);
        ExpressionAs(right, t);
        const Op op = n.keyword == Kw::OR ? Op::Or : n.keyword == Kw::XOR ? Op::Xor : Op::And;
        Emit(op, t, 0, 0, e);
        PopStack();
        return t;
    }
    if (IsComparison(n.op)) {
        const Type t = Common(lt, rt).value_or(IsRealLiteral(m_tree, left) || IsRealLiteral(m_tree, right) ? Type::LReal
                                                                                                          : Type::DInt);
        ExpressionAs(left, t);
        ExpressionAs(right, t);
        static constexpr std::pair<Tok, Op> kOps[] = {{Tok::Equal, Op::Eq},     {Tok::NotEqual, Op::Ne},
                                                      {Tok::Less, Op::Lt},      {Tok::LessEqual, Op::Le},
                                                      {Tok::Greater, Op::Gt},   {Tok::GreaterEqual, Op::Ge}};
        for (const auto& [tok, op] : kOps)
            if (tok == n.op)
                Emit(op, t, 0, 0, e);
        PopStack();
        return Type::Bool;
    }
    Op op = Op::Add;
    switch (n.op) {
    case Tok::Plus: op = Op::Add; break;
    case Tok::Minus: op = Op::Sub; break;
    case Tok::Star: op = Op::Mul; break;
    case Tok::Slash: op = Op::Div; break;
    case Tok::Power: op = Op::Pow; break;
    default:
        if (n.keyword != Kw::MOD)
            Refuse(e, "the simulator cannot evaluate this operator");
        op = Op::Mod;
    }
    // A duration times or divided by a number: the number as a plain count.
    if ((op == Op::Mul || op == Op::Div) && (lt == Type::Time) != (rt == Type::Time) && (lt == Type::Time || (lt && IsInteger(*lt)) || !lt)) {
        // Without this case Common would give TIME for both sides, and in T#2s * 3 the 3 would
        // have to be a duration. As it is, the 3 is read as LINT and the result is TIME.
        const bool timeLeft = lt == Type::Time;
        if (!timeLeft && op == Op::Div)
            Refuse(e, "a number cannot be divided by a duration");
        const std::optional<Type> other = timeLeft ? rt : lt;
        if (other && !IsInteger(*other))
            Refuse(e, "the simulator multiplies and divides durations by integers only");
        ExpressionAs(left, timeLeft ? Type::Time : Type::LInt);
        ExpressionAs(right, timeLeft ? Type::LInt : Type::Time);
        Emit(op, Type::Time, 0, 0, e);
        PopStack();
        return Type::Time;
    }
    // The operands decide first, then the type the result is wanted in, then a real literal. In x
    // := 1 / 2 with a REAL x both literals are read as REAL; with nothing expected they would be
    // DINT.
    Type t = Type::DInt;
    if (const std::optional<Type> both = Common(lt, rt))
        t = *both;
    else if (expected && (IsInteger(*expected) || IsReal(*expected) || *expected == Type::Time))
        t = *expected;
    else if (IsRealLiteral(m_tree, left) || IsRealLiteral(m_tree, right))
        t = Type::LReal;
    if (t == Type::Bool || t == Type::String)
        Refuse(e, "arithmetic needs numbers");
    ExpressionAs(left, t);
    ExpressionAs(right, t);
    Emit(op, t, 0, 0, e);
    PopStack();
    return t;
}

Type Lowering::Call(NodeId e, std::optional<Type> expected)
{
    const NodeId callee = N(e).first;
    const NodeId argList = N(callee).next;
    std::vector<NodeId> args;
    for (NodeId a = argList == kNone ? kNone : N(argList).first; a != kNone; a = N(a).next) {
        if (N(a).kind == NodeKind::OutputArgument)
            Refuse(a, "a function gives its value as its result, not through '=>'");
        args.push_back(N(a).kind == NodeKind::FormalArgument ? N(N(a).first).next : a);
    }
    if (N(callee).kind != NodeKind::NameRef)
        Refuse(e, "the simulator calls the standard functions only");
    const std::string name = Upper(TextOf(callee));
    if (const Binding* b = Find(name); b && b->kind == Binding::Instance)
        Refuse(e, "a function block is called as a statement; read its outputs as '" + b->name + ".Q'");
    std::optional<Type> from;
    Type to = Type::Bool;
    if (Conversion(name, from, to)) {
        if (args.size() != 1)
            Refuse(e, name + " takes one value");
        // INT_TO_REAL first brings its argument to INT, while TO_REAL starts from the type the
        // argument has.
        const Type t = from ? (ExpressionAs(args[0], *from), *from) : Expression(args[0], std::nullopt);
        Coerce(t, to, e);
        return to;
    }
    const std::optional<Function> f = FunctionFromName(name);
    if (!f)
        Refuse(callee, "the simulator does not know the function '" + std::string(TextOf(callee)) + "'");
    auto arity = [&](std::size_t low, std::size_t high) {
        if (args.size() < low || args.size() > high)
            Refuse(e, name + " takes " + std::to_string(low) + (high == low ? "" : " or more") + " values");
    };
    auto call = [&](Type t, std::size_t count) {
        Emit(Op::Call, t, static_cast<std::int32_t>(*f), static_cast<std::int32_t>(count), e);
        PopStack(static_cast<int>(count));
        Push();
    };
    // first skips arguments that do not take part, such as the selector of SEL. If none of the
    // others has a type, the expected one is used where it is a number or TIME, else DINT.
    auto commonOf = [&](std::size_t first) {
        std::optional<Type> t;
        for (std::size_t i = first; i < args.size(); ++i)
            t = Common(t, TypeOf(args[i]));
        return t.value_or(expected && (IsInteger(*expected) || IsReal(*expected) || *expected == Type::Time)
                              ? *expected
                              : Type::DInt);
    };
    switch (*f) {
    case Function::Abs: {
        arity(1, 1);
        const Type t = commonOf(0);
        ExpressionAs(args[0], t);
        call(t, 1);
        return t;
    }
    case Function::Sqrt:
    case Function::Ln:
    case Function::Exp:
    case Function::Sin:
    case Function::Cos:
    case Function::Tan:
    case Function::Trunc: {
        arity(1, 1);
        Type t = commonOf(0);
        // These functions work on reals, so an integer argument is converted to LREAL. TRUNC is
        // computed in that type too, but its result is a DINT.
        if (!IsReal(t))
            t = Type::LReal;
        ExpressionAs(args[0], t);
        call(t, 1);
        return *f == Function::Trunc ? Type::DInt : t;
    }
    case Function::Min:
    case Function::Max:
    case Function::Limit: {
        arity(*f == Function::Limit ? 3 : 2, *f == Function::Limit ? 3 : 64);
        const Type t = commonOf(0);
        for (NodeId a : args)
            ExpressionAs(a, t);
        call(t, args.size());
        return t;
    }
    case Function::Sel:
    case Function::Mux: {
        arity(*f == Function::Sel ? 3 : 2, *f == Function::Sel ? 3 : 64);
        const Type t = commonOf(1);
        ExpressionAs(args[0], *f == Function::Sel ? Type::Bool : Type::LInt);
        // All the inputs are evaluated, whichever is chosen, because they are on the stack before
        // the call.
        for (std::size_t i = 1; i < args.size(); ++i)
            ExpressionAs(args[i], t);
        call(t, args.size());
        return t;
    }
    case Function::Shl:
    case Function::Shr:
    case Function::Rol:
    case Function::Ror: {
        arity(2, 2);
        // The type comes from the value to be shifted alone; the count is a separate LINT and must
        // not widen it. A plain literal takes the expected bit string type, or DWORD.
        Type t = TypeOf(args[0]).value_or(expected && IsBitString(*expected) ? *expected : Type::DWord);
        if (!IsInteger(t))
            Refuse(args[0], name + " shifts a bit string or an integer");
        ExpressionAs(args[0], t);
        ExpressionAs(args[1], Type::LInt);
        call(t, 2);
        return t;
    }
    case Function::Len:
        arity(1, 1);
        ExpressionAs(args[0], Type::String);
        call(Type::String, 1);
        return Type::DInt;
    case Function::Concat:
        arity(1, 64);
        for (NodeId a : args)
            ExpressionAs(a, Type::String);
        call(Type::String, args.size());
        return Type::String;
    }
    Refuse(e, "the simulator cannot call this");
}

}  // namespace seqsim
