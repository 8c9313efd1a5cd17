// The lowering of one SEQ block: declarations to slots and cells, SFC
// elements to numbered steps, transitions and actions, code to
// instructions. Internal to Lower.cpp, LowerDecls.cpp and LowerCode.cpp.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/seqcheck/Model.h"
#include "platform/seqsim/Blocks.h"
#include "platform/seqsim/Lower.h"

namespace seqsim {

// What a name stands for in code.
struct Binding {
    enum Kind { Scalar, Array, Instance, Structure, Step, EnumValue } kind = Scalar;
    std::int32_t slot = -1;     // Scalar
    std::int32_t index = -1;    // Array: into arrays; Instance: into blocks; Step: step; EnumValue: its value
    Type type = Type::Bool;     // Scalar, Array element
    std::int32_t length = 0;    // STRING length (0: the default)
    bool readOnly = false;
    std::string name;           // as declared
};

// Stops the lowering at the first construct it cannot lower.
struct Unsupported {
    std::uint32_t node;
    std::string message;
};

class Lowering {
public:
    Lowering(std::string_view text, const seqcheck::SyntaxTree& tree, const std::vector<TagType>& tags);

    // Throws Unsupported.
    void Run();
    Program& Result() { return m_program; }

private:
    using NodeId = seqcheck::NodeId;
    const seqcheck::Node& N(NodeId id) const { return m_tree[id]; }
    std::string_view TextOf(NodeId id) const { return m_tree.TextOf(m_text, id); }
    std::vector<NodeId> Children(NodeId id) const;
    [[noreturn]] void Refuse(NodeId at, std::string message) const;

    // Declarations (LowerDecls.cpp).
    void Declarations(NodeId section);
    void Declare(NodeId nameNode, NodeId type, NodeId init, SlotKind kind);
    std::int32_t AddCell(Type type, Cell value, std::string text = {});
    std::int32_t AddSlot(std::string name, Type type, SlotKind kind, Cell value, std::string text = {});
    Type ElementaryType(NodeId type, std::int32_t* length = nullptr) const;
    Cell ConstantValue(NodeId expr, Type type, std::string* text = nullptr) const;
    std::int64_t ConstantInteger(NodeId expr) const;
    Binding* Find(std::string_view name);
    Binding& Tag(NodeId at, std::string_view name, std::optional<Type> hint);

    // SFC elements (Lower.cpp).
    void Steps();
    void Actions();
    void Transitions();
    void Associations();
    std::vector<std::int32_t> StepList(NodeId list) const;
    std::int32_t StepIndex(NodeId name) const;

    // Code (LowerCode.cpp).
    std::int32_t Emit(Op op, Type type = Type::Bool, std::int32_t a = 0, std::int32_t b = 0, NodeId at = 0);
    void Statements(NodeId body);
    void Statement(NodeId s);
    void Assign(NodeId target, NodeId value);
    void CallStatement(NodeId call);
    void If(NodeId s);
    void Case(NodeId s);
    void For(NodeId s);
    void While(NodeId s);
    void Repeat(NodeId s);
    // Emits code that leaves the value of `e` on the stack; answers its type.
    Type Expression(NodeId e, std::optional<Type> expected);
    // The value of `e` as type `to`.
    void ExpressionAs(NodeId e, Type to);
    // The type `e` has without emitting code; empty when only its context
    // tells (a literal, a tag not yet seen).
    std::optional<Type> TypeOf(NodeId e);
    Type Binary(NodeId e, std::optional<Type> expected);
    Type Call(NodeId e, std::optional<Type> expected);
    void Coerce(Type from, Type to, NodeId at);
    // What a variable expression (NameRef, Member, Index) names.
    struct Place {
        Binding::Kind kind = Binding::Scalar;
        std::int32_t cell = -1;    // a fixed cell
        std::int32_t array = -1;   // or an array element: the index is on the stack
        std::int32_t offset = 0;   // the member's cell within the element
        Type type = Type::Bool;
        std::int32_t length = 0;
        bool readOnly = false;
        std::int32_t slot = -1;
        std::int32_t block = -1;   // an instance of a standard function block
    };
    Place Variable(NodeId e, bool write, std::optional<Type> hint, bool emitIndex = true);
    std::int32_t Constant(Cell value);
    std::int32_t StringConstant(std::string text);
    std::int32_t HiddenCell(Type type);
    void Push(int n = 1);
    void PopStack(int n = 1) { m_depth -= n; }
    std::int32_t Here() const { return static_cast<std::int32_t>(m_program.code.size()); }
    void Patch(std::int32_t at, std::int32_t to) { m_program.code[static_cast<std::size_t>(at)].a = to; }
    // Code for a whole body or condition: its entry.
    std::int32_t Body(NodeId body);
    std::int32_t Condition(NodeId e, std::vector<std::int32_t>* reads = nullptr);
    void Operands(NodeId e, Transition& t);

    std::string_view m_text;
    const seqcheck::SyntaxTree& m_tree;
    const std::vector<TagType>& m_tags;
    Program m_program;
    std::unordered_map<std::string, Binding> m_names;  // by upper-case name
    std::unordered_map<std::string, std::int32_t> m_actionIndex;
    std::vector<NodeId> m_stepNodes, m_actionNodes, m_transitionNodes;
    int m_depth = 0;
    std::vector<std::int32_t>* m_reads = nullptr;  // slots read by the code being lowered
    struct Loop {
        std::vector<std::int32_t> exits;
        std::vector<std::int32_t> continues;
    };
    std::vector<Loop> m_loops;
    std::vector<std::int32_t> m_returns;
};

std::string Upper(std::string_view text);

// 'name', for messages.
inline std::string Quoted(std::string_view name)
{
    std::string out(1, '\'');
    out.append(name);
    out.push_back('\'');
    return out;
}

}  // namespace seqsim
