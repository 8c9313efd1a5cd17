// The syntax tree of a checked text: every construct the parser reads, with
// its place in the text. Nodes live in one array; a node names its first
// child and its next sibling, so a walk costs one step per node.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/seqcheck/Token.h"

namespace seqcheck {

enum class NodeKind : std::uint8_t {
    Text,  // the whole text: its children are the top-level elements

    // Program organisation units and other top-level elements. The keyword
    // of a Pou is FUNCTION, FUNCTION_BLOCK, PROGRAM, CLASS or INTERFACE.
    // Children: Name, then [result type], [Extends], [Implements], the VAR
    // sections, the methods and the Body.
    Pou,
    Method,         // Name, [result type], VAR sections, Body
    Extends,        // DottedName
    Implements,     // DottedName...
    Body,           // statements or SFC elements
    TypeBlock,      // TYPE ... END_TYPE: TypeDef...
    TypeDef,        // Name, type, [initialiser]
    Configuration,  // Name, VAR sections, Resource, Task, ProgramConfig
    Resource,       // Name, processor Name, VAR sections, Task, ProgramConfig
    Task,           // Name, [ArgumentList]
    ProgramConfig,  // Name, [task Name], DottedName (the program type), [ArgumentList]
    Namespace,      // DottedName, top-level elements
    Using,          // DottedName
    DottedName,     // Name... (a.b.c), indexes included as Index nodes

    // Declarations. A VarSection's keyword is its section word; its flags
    // hold the qualifiers (kConstant, ...). A VarDecl holds a Name per
    // declared name, [DirectAddress literal], the type, [the initialiser];
    // a VAR_CONFIG entry holds a DottedName instead of the Names.
    VarSection,
    VarDecl,

    // Types.
    NamedType,      // DottedName: INT, MyType, ns.Type
    StringType,     // DottedName (STRING or WSTRING), length expression
    SubrangeType,   // DottedName, low, high
    EnumType,       // [DottedName base type], EnumValue...
    EnumValue,      // Name, [value expression]
    ArrayType,      // Range..., element type
    Range,          // low, high; no children for '*'
    RefType,        // the referenced type
    StructType,     // Field...
    Field,          // Name, [DirectAddress], type, [initialiser]

    // Initialisers.
    ArrayInit,      // items: initialisers or RepeatInit
    RepeatInit,     // count literal, [initialiser]
    StructInit,     // FieldInit...
    FieldInit,      // Name, initialiser

    // SFC elements. A Step's flags hold kInitial.
    Step,           // Name, Association...
    Association,    // Name (action), [Qualifier], [time], indicator Names...
    Qualifier,      // the qualifier word
    Transition,     // [Name], [priority literal], StepList (from), StepList (to), condition
    StepList,       // Name...
    Action,         // Name, Body

    // Statements.
    Empty,          // ;
    Assign,         // target, value; op is Tok::Assign or Tok::AssignAttempt
    CallStatement,  // Call
    If,             // condition, Body, { ElsIf }, [Else]
    ElsIf,          // condition, Body
    Else,           // Body
    Case,           // selector, CaseBranch..., [Else]
    CaseBranch,     // CaseLabel..., Body
    CaseLabel,      // value, or low and high
    For,            // Name (control variable), from, to, [by], Body; flags kHasBy
    While,          // condition, Body
    Repeat,         // Body, condition
    Exit,
    Continue,
    Return,

    // Expressions.
    Literal,        // op: the literal's token kind; TRUE, FALSE, NULL: op Tok::Keyword
    NameRef,        // an identifier
    This,           // THIS
    Super,          // SUPER
    Member,         // base, Name (a.b), or base, Literal (a.3 bit, a.%X3 partial access)
    Index,          // base, index expressions...
    Deref,          // base^
    Call,           // callee, ArgumentList
    ArgumentList,   // arguments: expressions, FormalArgument, OutputArgument
    FormalArgument, // Name, value (F(IN := x))
    OutputArgument, // Name, target (Q => x); flags kNegated for NOT Q => x
    Unary,          // operand; op Tok::Minus or Tok::Plus, or Tok::Keyword with NOT
    Binary,         // left, right; op the operator's token, keyword for AND, OR, XOR, MOD
    Paren,          // (expression)

    Name,           // an identifier that is declared or named here (not read)
};

// Node flags.
inline constexpr std::uint8_t kConstant = 1;      // VarSection: CONSTANT
inline constexpr std::uint8_t kRetain = 2;        // VarSection: RETAIN
inline constexpr std::uint8_t kNonRetain = 4;     // VarSection: NON_RETAIN
inline constexpr std::uint8_t kPersistent = 8;    // VarSection: PERSISTENT
inline constexpr std::uint8_t kPublic = 16;       // VarSection: PUBLIC or INTERNAL (readable from outside)
inline constexpr std::uint8_t kInitial = 1;       // Step: INITIAL_STEP
inline constexpr std::uint8_t kNegated = 1;       // OutputArgument: NOT name => target
inline constexpr std::uint8_t kHasBy = 1;         // For: a BY expression is given
inline constexpr std::uint8_t kBroken = 0x80;     // a syntax fault lies inside the node

// The kind's name as written above: "Pou", "VarDecl", "Binary".
std::string_view KindName(NodeKind kind);

using NodeId = std::uint32_t;
inline constexpr NodeId kNoNode = 0xFFFFFFFFu;

struct Node {
    NodeKind kind = NodeKind::Text;
    Tok op = Tok::End;         // operator or literal token, see NodeKind
    Kw keyword = Kw::None;     // the node's keyword, where it has one
    std::uint8_t flags = 0;
    NodeId first = kNoNode;    // first child
    NodeId next = kNoNode;     // next sibling
    std::uint32_t begin = 0;   // offset of the node's first byte in the text
    std::uint32_t end = 0;     // offset just after its last byte
    std::uint32_t line = 0;    // line and column (1-based, bytes) of `begin`
    std::uint32_t column = 0;
};

class SyntaxTree {
public:
    // Node 0 is the Text node.
    NodeId Root() const { return 0; }
    const Node& operator[](NodeId id) const { return m_nodes[id]; }
    std::size_t Size() const { return m_nodes.size(); }

    // The text a node spans: O(1).
    std::string_view TextOf(std::string_view text, NodeId id) const
    {
        return text.substr(m_nodes[id].begin, m_nodes[id].end - m_nodes[id].begin);
    }

    // The n-th child (0-based) or kNoNode: O(n).
    NodeId Child(NodeId id, std::size_t n) const
    {
        NodeId c = m_nodes[id].first;
        for (; c != kNoNode && n > 0; --n)
            c = m_nodes[c].next;
        return c;
    }

    // The innermost node whose span holds `offset` (begin <= offset < end),
    // or the root: O(depth x siblings along the way).
    NodeId NodeAt(std::size_t offset) const;

    // The nodes from the root down to the innermost one holding `offset`.
    std::vector<NodeId> PathTo(std::size_t offset) const;

private:
    friend class TreeBuilder;
    std::vector<Node> m_nodes;
};

}  // namespace seqcheck
