// The checks that need types, over the syntax tree and the symbol table:
// assignments, operators, comparisons, calls, indexes, conditions, CASE,
// constants and outputs written, unknown types and members, function
// results, and the warnings on unused and suspicious code. Each name is
// resolved once; each node is visited once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/seqcheck/Check.h"
#include "platform/seqcheck/Facts.h"
#include "platform/seqcheck/Model.h"
#include "platform/seqcheck/NameMap.h"
#include "platform/seqcheck/Reporter.h"
#include "platform/seqcheck/StandardLibrary.h"

namespace seqcheck {

class TypeChecker {
public:
    // Expressions nested deeper than this (only chains of signs or of
    // operators can be) are left without a type.
    static constexpr int kMaxExprDepth = 1000;

    // `facts` are the parser's, with the name checks' useSymbols.
    TypeChecker(std::string_view text, Mode mode, const CheckOptions& options, Model& model, const Facts& facts,
                Reporter& reporter);

    void Run();

private:
    // One parameter of a call, of the user's POUs or of the standard library.
    struct Param {
        std::string_view name;
        TypeId type = kUnknownType;  // when neither generic nor a family
        bool generic = false;
        bool family = false;
        Family of = Family::Any;
        ParamDir dir = ParamDir::In;
    };
    struct Signature {
        std::string_view name;
        std::vector<Param> params;
        TypeId result = kUnknownType;
        bool resultGeneric = false;
        Family generic = Family::Any;
        bool extensible = false;
        bool function = false;  // a function or method: a positional call gives every input
        bool known = false;     // false: nothing is checked
    };

    // Declarations (TypeCheckDeclarations.cpp).
    TypeId TypeOfSymbol(int symbol);
    TypeId ResolveType(NodeId node);
    TypeId NamedType(NodeId node);
    TypeId ArrayTypeOf(NodeId node);
    TypeId EnumTypeOf(NodeId node);
    TypeId StandardBlockType(int index);
    TypeId PouType(int symbol);
    bool ConstantValue(NodeId node, std::int64_t& value);
    bool ConstantValueOf(NodeId node, std::int64_t& value);
    void CheckInitialiser(TypeId type, NodeId init);

    // Expressions (TypeCheckExpressions.cpp).
    TypeId Expr(NodeId node);
    TypeId Literal(NodeId node);
    TypeId NameType(NodeId node);
    int LookupName(std::string_view name);
    TypeId UnaryType(NodeId node);
    TypeId BinaryType(NodeId node);
    TypeId MemberType(NodeId node);
    TypeId IndexType(NodeId node);
    TypeId Common(TypeId a, TypeId b) const;
    TypeId Base(TypeId id) const;
    bool Fits(TypeId to, TypeId from, NodeId value) const;
    // A field of a structure, or an input, output, variable or method of a
    // function block type.
    struct MemberInfo {
        bool known = true;     // false: the owner's members are not all known here
        bool found = false;
        TypeId type = kUnknownType;
        int symbol = -1;       // the user's member; -1 for a standard block's parameter
        bool output = false;   // a VAR_OUTPUT
        bool method = false;
    };
    MemberInfo LookupMember(TypeId owner, std::string_view name);
    bool Reachable(TypeId owner, int member) const;

    // Calls (TypeCheckCalls.cpp).
    TypeId CallType(NodeId node);
    Signature SignatureOf(NodeId callee);
    Signature PouSignature(int symbol, TypeId result);
    Signature BlockSignature(TypeId fb);
    void CheckArguments(const Signature& signature, NodeId call, NodeId arguments, TypeId& result);

    // Statements and SFC elements (TypeCheckStatements.cpp).
    void Walk(NodeId node);
    void Pou(NodeId node);
    void Statements(NodeId body);
    void StatementList(NodeId body);
    void Statement(NodeId node);
    void Assignment(NodeId node);
    bool CheckWrite(NodeId target);
    void Condition(NodeId node);
    void IfStatement(NodeId node);
    void CaseStatement(NodeId node);
    void ForStatement(NodeId node);
    void Transition(NodeId node);
    void Step(NodeId node);
    void NoteStored(NodeId action, std::string_view qualifier);
    void ReportUnused();
    bool Unreachable(const Symbol& symbol, ScopeKind owner) const;

    // Helpers.
    const Node& N(NodeId id) const { return m_tree[id]; }
    std::string_view TextOf(NodeId id) const { return m_tree.TextOf(m_text, id); }
    NodeId Child(NodeId id, std::size_t n) const { return m_tree.Child(id, n); }
    NodeId LastChild(NodeId id) const;
    bool Broken(NodeId id) const { return (N(id).flags & kBroken) != 0; }
    void Error(const char* code, NodeId at, std::string message);
    void Warning(const char* code, NodeId at, std::string message);
    std::string Describe(TypeId id) const;
    const Symbol& Sym(int symbol) const { return m_model.symbols.Symbols()[static_cast<std::size_t>(symbol)]; }
    bool Checked() const { return m_checked; }

    std::string_view m_text;
    Mode m_mode;
    const CheckOptions& m_options;
    Model& m_model;
    const SyntaxTree& m_tree;
    const SymbolTable& m_symbols;
    TypeTable& m_types;
    Reporter& m_reporter;
    const Facts& m_facts;
    std::size_t m_nextUse = 0;  // LookupName's place in m_facts.uses

    std::vector<std::uint8_t> m_state;      // per symbol: 0 new, 1 resolving, 2 resolved
    std::vector<std::uint32_t> m_uses;      // per symbol: references met
    std::vector<std::pair<NodeId, int>> m_scopeOfNode;  // (Pou, Method, Action node, its scope), sorted
    int ScopeOfNode(NodeId node) const;
    std::unordered_map<NodeId, int> m_symbolOfNode;  // Field, EnumValue node -> its symbol
    std::unordered_map<NodeId, TypeId> m_enumOfValue;
    std::vector<TypeId> m_standardBlocks;   // per standard block: its type, once made
    std::vector<std::uint8_t> m_ambiguousValue;  // per symbol: an enumeration value that several types declare
    int m_scope = 0;
    int m_function = -1;       // the FUNCTION or METHOD whose body is read
    bool m_definite = true;    // the function's result is assigned on the path being read
    bool m_missing = false;    // a path leaves the function without assigning it
    bool m_checked = true;     // false in a broken statement
    struct StoredAction {
        NodeId at;   // where it is first set or reset
        bool reset;  // some association resets it
    };
    std::vector<StoredAction> m_stored;  // in the order first met
    NameMap m_storedIndex;               // (scope, action) -> index into m_stored
    std::vector<int> m_forVariables;
    int m_loops = 0;
    int m_depth = 0;
};

}  // namespace seqcheck
