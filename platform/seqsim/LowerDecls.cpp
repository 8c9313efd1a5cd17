// Declarations: every declared name becomes a slot with cells, and every
// name the code uses without declaring it a tag.
#include <cmath>

#include "platform/seqsim/Lowering.h"

namespace seqsim {

using seqcheck::NodeKind;

// Lowers parsed declarations into the program's storage. Cells hold the values, variables are
// named slots that point at cells, and m_names maps upper-cased names to the bindings the rest of
// the lowering looks up. Declarations splits a section into single names and Declare chooses the
// layout from the kind of type node, reading initial values through ConstantValue. Sections must
// be lowered in source order, because a constant or enum value can be used only once its binding
// exists. Upper folds ASCII letters only.
std::string Upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Appends one cell and returns its index. A string cell stores no text itself: its integer becomes
// an index into strings, and each string cell gets an entry of its own, even for empty text. For
// other types the text is dropped.
std::int32_t Lowering::AddCell(Type type, Cell value, std::string text)
{
    if (type == Type::String) {
        value.i = static_cast<std::int64_t>(m_program.strings.size());
        m_program.strings.push_back(std::move(text));
    }
    // Both vectors grow together, so one index serves for a cell and its type.
    m_program.cells.push_back(value);
    m_program.cellTypes.push_back(type);
    return static_cast<std::int32_t>(m_program.cells.size()) - 1;
}

// Returns the slot's index, not the cell's. Callers that need the cell go through
// variables[slot].cell.
std::int32_t Lowering::AddSlot(std::string name, Type type, SlotKind kind, Cell value, std::string text)
{
    const std::int32_t cell = AddCell(type, value, std::move(text));
    const bool readOnly = kind == SlotKind::Constant || kind == SlotKind::StepX || kind == SlotKind::StepT;
    m_program.variables.push_back(Slot{std::move(name), type, kind, cell, readOnly});
    return static_cast<std::int32_t>(m_program.variables.size()) - 1;
}

// Ignores case and yields null for an unknown name. The pointer leads into m_names, so a write
// through it changes the stored binding.
Binding* Lowering::Find(std::string_view name)
{
    const auto it = m_names.find(Upper(name));
    return it == m_names.end() ? nullptr : &it->second;
}

// Binds an undeclared name at its first use; later uses get the same binding and their hint is
// ignored. A matching entry in m_tags overrides the hint, and with neither the tag is a Bool.
Binding& Lowering::Tag(NodeId at, std::string_view name, std::optional<Type> hint)
{
    if (Binding* known = Find(name))
        return *known;
    Type type = hint.value_or(Type::Bool);
    for (const TagType& t : m_tags)
        if (Upper(t.name) == Upper(name))
            type = t.type;
    (void)at;
    Binding b;
    b.kind = Binding::Scalar;
    b.type = type;
    b.name = std::string(name);
    b.slot = AddSlot(b.name, type, SlotKind::Tag, Cell{0});
    return m_names[Upper(name)] = b;
}

// The length is written only for a string type, so for other types the caller's value stays as it
// was. The type name is the node's first child, also for strings and subranges.
Type Lowering::ElementaryType(NodeId type, std::int32_t* length) const
{
    const seqcheck::Node& n = N(type);
    NodeId nameNode = n.first;
    if (n.kind == NodeKind::StringType) {
        if (length)
            *length = static_cast<std::int32_t>(ConstantInteger(N(nameNode).next));
    } else if (n.kind != NodeKind::NamedType && n.kind != NodeKind::SubrangeType) {
        Refuse(type, "the simulator runs elementary types, arrays of them, structures of them and the standard "
                     "function blocks; not this type");
    }
    const std::optional<Type> t = TypeFromName(TextOf(nameNode));
    if (!t)
        Refuse(type, "the simulator does not know the type '" + std::string(TextOf(nameNode)) + "'");
    return *t;
}

std::int64_t Lowering::ConstantInteger(NodeId expr) const
{
    return ConstantValue(expr, Type::LInt).i;
}

Cell Lowering::ConstantValue(NodeId expr, Type type, std::string* text) const
{
    const seqcheck::Node& n = N(expr);
    if (n.kind == NodeKind::Paren)
        return ConstantValue(n.first, type, text);
    // A minus directly before a literal is parsed together with it. For a DInt, -2147483648 is a
    // value although 2147483648 alone is beyond the maximum.
    if (n.kind == NodeKind::Unary && n.op == seqcheck::Tok::Minus && N(n.first).kind == NodeKind::Literal) {
        const std::string negative = std::string("-").append(TextOf(n.first));
        const std::optional<Cell> value = ParseValue(type, negative, text);
        if (!value)
            Refuse(expr, Quoted(negative) + " is not a value of type " + std::string(TypeName(type)));
        return *value;
    }
    // Handles a minus before anything else, such as a parenthesis or a named constant, by
    // evaluating the operand first and then flipping its sign.
    if (n.kind == NodeKind::Unary && n.op == seqcheck::Tok::Minus) {
        Cell c = ConstantValue(n.first, type, text);
        if (IsReal(type))
            c.r = -c.r;
        else
            c.i = -c.i;
        // Integer ranges are not symmetric, so the result is checked again: -(-2147483648) as a
        // DInt becomes 2147483648 and is refused.
        if (!Fits(type, c.i) && !IsReal(type))
            Refuse(expr, "the value does not fit " + std::string(TypeName(type)));
        return c;
    }
    // Only enum values and read-only scalars count as constants. The latter are read from the cell
    // their declaration filled; a name bound otherwise, or not yet bound, falls through to the
    // refusal below.
    if (n.kind == NodeKind::NameRef) {
        const auto it = m_names.find(Upper(TextOf(expr)));
        if (it != m_names.end() && it->second.kind == Binding::EnumValue)
            return IntCell(it->second.index);
        if (it != m_names.end() && it->second.kind == Binding::Scalar && it->second.readOnly)
            return m_program.cells[static_cast<std::size_t>(m_program.variables[static_cast<std::size_t>(it->second.slot)].cell)];
    }
    if (n.kind != NodeKind::Literal)
        Refuse(expr, "the simulator needs a constant here");
    const std::optional<Cell> value = ParseValue(type, TextOf(expr), text);
    if (!value)
        Refuse(expr, Quoted(std::string(TextOf(expr))) + " is not a value of type " + std::string(TypeName(type)));
    return *value;
}

void Lowering::Declarations(NodeId section)
{
    const seqcheck::Node& s = N(section);
    SlotKind kind = SlotKind::Variable;
    // The constant flag is tested first and so wins over the external keyword.
    if (s.flags & seqcheck::kConstant)
        kind = SlotKind::Constant;
    else if (s.keyword == seqcheck::Kw::VAR_EXTERNAL)
        kind = SlotKind::External;
    for (NodeId decl = s.first; decl != seqcheck::kNoNode; decl = N(decl).next) {
        if (N(decl).kind != NodeKind::VarDecl)
            continue;
        std::vector<NodeId> names;
        NodeId type = seqcheck::kNoNode;
        NodeId init = seqcheck::kNoNode;
        // Position decides the meaning: after the names, the first other child is the type and a
        // later one the initial value. A literal ahead of the type is therefore an address, while
        // one after it is a value.
        for (NodeId c = N(decl).first; c != seqcheck::kNoNode; c = N(c).next) {
            if (N(c).kind == NodeKind::Name)
                names.push_back(c);
            else if (N(c).kind == NodeKind::Literal && type == seqcheck::kNoNode)
                Refuse(c, "the simulator does not run directly addressed variables");
            else if (type == seqcheck::kNoNode)
                type = c;
            else
                init = c;
        }
        if (type == seqcheck::kNoNode)
            Refuse(decl, "declaration without a type");
        // Names sharing a declaration share no storage; the initial value is evaluated anew for
        // each.
        for (NodeId name : names)
            Declare(name, type, init, kind);
    }
}

void Lowering::Declare(NodeId nameNode, NodeId type, NodeId init, SlotKind kind)
{
    const std::string name(TextOf(nameNode));
    Binding b;
    b.name = name;
    b.readOnly = kind == SlotKind::Constant;
    const seqcheck::Node& t = N(type);
    Block block{};
    // Tested before the elementary case, because a block type also arrives as a named type.
    if (t.kind == NodeKind::NamedType && BlockFromName(TextOf(t.first), block)) {
        b.kind = Binding::Instance;
        b.index = static_cast<std::int32_t>(m_program.blocks.size());
        const std::span<const BlockMember> members = MembersOf(block);
        std::int32_t first = -1;
        for (const BlockMember& m : members) {
            // Either branch adds exactly one cell, so an instance's cells are consecutive in
            // MembersOf order and the first index locates them all. Internal members get a cell
            // but no slot or name, which keeps them out of reach of name lookup.
            const std::int32_t cell =
                m.internal ? AddCell(m.type, IntCell(m.init))
                           : m_program.variables[static_cast<std::size_t>(
                                                 AddSlot(name + "." + std::string(m.name), m.type, SlotKind::Variable,
                                                         IntCell(m.init)))]
                                 .cell;
            if (first < 0)
                first = cell;
            if (!m.internal) {
                Binding member;
                member.kind = Binding::Scalar;
                member.type = m.type;
                member.name = name + "." + std::string(m.name);
                member.slot = static_cast<std::int32_t>(m_program.variables.size()) - 1;
                member.readOnly = m.output;
                // AddSlot does not mark a plain variable read-only, so an output is marked here,
                // on the slot as well as on the binding.
                m_program.variables.back().readOnly = m.output;
                m_names[Upper(member.name)] = member;
            }
        }
        m_program.blocks.push_back(BlockInstance{block, first});
        if (init != seqcheck::kNoNode && N(init).kind == NodeKind::StructInit) {
            for (NodeId f = N(init).first; f != seqcheck::kNoNode; f = N(f).next) {
                const Binding* member = Find(name + "." + std::string(TextOf(N(f).first)));
                if (!member)
                    Refuse(f, Quoted(std::string(TextOf(N(f).first))) + " is not an input of " + std::string(BlockName(block)));
                // Overwrites the default the member's cell received above; no new storage is made.
                m_program.cells[static_cast<std::size_t>(m_program.variables[static_cast<std::size_t>(member->slot)].cell)] =
                    ConstantValue(N(N(f).first).next, member->type);
            }
        }
        m_names[Upper(name)] = b;
        return;
    }
    if (t.kind == NodeKind::EnumType) {
        std::int64_t value = 0;
        for (NodeId v = t.first; v != seqcheck::kNoNode; v = N(v).next) {
            if (N(v).kind != NodeKind::EnumValue)
                continue;
            const NodeId valueNode = N(N(v).first).next;
            // An explicit value restarts the count, and the increment below continues from it: (A,
            // B := 5, C) gives 0, 5 and 6.
            if (valueNode != seqcheck::kNoNode)
                value = ConstantInteger(valueNode);
            Binding e;
            e.kind = Binding::EnumValue;
            e.index = static_cast<std::int32_t>(value++);
            e.name = std::string(TextOf(N(v).first));
            e.readOnly = true;
            // An existing binding is kept, unlike the assignments used for variables, which
            // replace it.
            m_names.emplace(Upper(e.name), e);
        }
        b.kind = Binding::Scalar;
        b.type = Type::DInt;
        // Evaluated after the enum's values are bound, so the initial value can name one of them.
        Cell start = init != seqcheck::kNoNode ? ConstantValue(init, Type::DInt) : IntCell(0);
        // Without an initial value the variable starts at the first listed value, not at zero: (A
        // := 3, B) starts at 3.
        if (init == seqcheck::kNoNode)
            for (NodeId v = t.first; v != seqcheck::kNoNode; v = N(v).next)
                if (N(v).kind == NodeKind::EnumValue) {
                    start = IntCell(Find(TextOf(N(v).first))->index);
                    break;
                }
        b.slot = AddSlot(name, Type::DInt, kind, start);
        m_names[Upper(name)] = b;
        return;
    }
    // A structure has no storage of its own. Each field becomes a scalar slot under its dotted
    // name, and since field types go through ElementaryType, nested structures and arrays are
    // refused.
    if (t.kind == NodeKind::StructType) {
        b.kind = Binding::Structure;
        for (NodeId f = t.first; f != seqcheck::kNoNode; f = N(f).next) {
            const NodeId fieldName = N(f).first;
            NodeId fieldType = N(fieldName).next;
            const NodeId fieldInit = fieldType != seqcheck::kNoNode ? N(fieldType).next : seqcheck::kNoNode;
            Binding field;
            field.kind = Binding::Scalar;
            field.name = name + "." + std::string(TextOf(fieldName));
            field.type = ElementaryType(fieldType, &field.length);
            field.readOnly = b.readOnly;
            std::string text;
            const Cell value = fieldInit != seqcheck::kNoNode ? ConstantValue(fieldInit, field.type, &text) : Cell{0};
            field.slot = AddSlot(field.name, field.type, kind, value, text);
            m_names[Upper(field.name)] = field;
        }
        m_names[Upper(name)] = b;
        return;
    }
    if (t.kind == NodeKind::ArrayType) {
        std::vector<NodeId> ranges;
        NodeId element = seqcheck::kNoNode;
        // The cast gives both arms of the conditional the type void.
        for (NodeId c = t.first; c != seqcheck::kNoNode; c = N(c).next)
            (N(c).kind == NodeKind::Range ? ranges.push_back(c) : (void)(element = c));
        if (ranges.size() != 1 || N(ranges[0]).first == seqcheck::kNoNode)
            Refuse(type, "the simulator runs arrays of one dimension with fixed bounds");
        ArrayShape shape;
        shape.low = ConstantInteger(N(ranges[0]).first);
        shape.high = ConstantInteger(N(N(ranges[0]).first).next);
        shape.stride = 1;
        // The difference is one less than the element count, so bounds 1 to 1000000 give 999999
        // and pass.
        if (shape.high < shape.low || shape.high - shape.low >= 1000000)
            Refuse(type, "the array's bounds must be ascending and hold at most 1,000,000 elements");
        b.kind = Binding::Array;
        b.type = ElementaryType(element, &b.length);
        std::vector<NodeId> items;
        if (init != seqcheck::kNoNode && N(init).kind == NodeKind::ArrayInit) {
            for (NodeId item = N(init).first; item != seqcheck::kNoNode; item = N(item).next) {
                if (N(item).kind != NodeKind::RepeatInit) {
                    items.push_back(item);
                    continue;
                }
                const std::int64_t count = ConstantInteger(N(item).first);
                // The second condition stops a repeat at the array's element count, so a huge
                // count cannot inflate the list.
                for (std::int64_t k = 0; k < count && k <= shape.high - shape.low; ++k)
                    items.push_back(N(N(item).first).next);
            }
        }
        // Elements beyond the list start at zero and surplus items are not evaluated. With bounds
        // 1 to 4, [1, 2(5)] gives 1, 5, 5, 0.
        for (std::int64_t i = shape.low; i <= shape.high; ++i) {
            const std::size_t k = static_cast<std::size_t>(i - shape.low);
            std::string text;
            const Cell value = k < items.size() && items[k] != seqcheck::kNoNode ? ConstantValue(items[k], b.type, &text)
                                                                                : Cell{0};
            const std::int32_t slot =
                AddSlot(name + "[" + std::to_string(i) + "]", b.type, kind, value, text);
            // Each element adds one cell, so the array's cells are consecutive and the lowest
            // element's cell is enough to find the others: with bounds 5 to 7, element 6 is at
            // first + 1.
            if (i == shape.low)
                shape.first = m_program.variables[static_cast<std::size_t>(slot)].cell;
        }
        b.index = static_cast<std::int32_t>(m_program.arrays.size());
        m_program.arrays.push_back(shape);
        m_names[Upper(name)] = b;
        return;
    }
    b.kind = Binding::Scalar;
    b.type = ElementaryType(type, &b.length);
    std::string text;
    const Cell value = init != seqcheck::kNoNode ? ConstantValue(init, b.type, &text) : Cell{0};
    b.slot = AddSlot(name, b.type, kind, value, text);
    // Bound only after its initial value is evaluated, so a declaration cannot refer to itself.
    m_names[Upper(name)] = b;
}

}  // namespace seqsim
