// The symbol table of a checked text: its scopes (the whole text, POUs,
// methods, actions, SEQ blocks, configurations and resources, global
// variable lists) and every declaration with its section, qualifiers, type
// and initial value as nodes of the syntax tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/seqcheck/NameMap.h"
#include "platform/seqcheck/SyntaxTree.h"

namespace seqcheck {

// A name as the text spells it, with its place. The view points into the
// checked text.
struct Name {
    std::string_view text;
    int line = 0;
    int column = 0;
};

enum class ScopeKind : std::uint8_t { Text, Pou, Method, Action, SeqBlock, Configuration, Resource, GlobalList };

// Scope 0 is the whole text: POUs, types, enumeration values and globals
// resolve there.
struct Scope {
    int parent = -1;
    int group = -1;                // names declared here must differ within it
    bool hasDeclarations = false;  // the code declares variables here
    bool inherits = false;         // EXTENDS a base whose names may be elsewhere
    ScopeKind kind = ScopeKind::Text;
    NodeId node = 0;               // the Pou, Method, Action, ... node (0: the Text node)
    Name name;                     // empty for the whole text, a SEQ block and a global list
    std::uint32_t begin = 0;       // the span of text it covers
    std::uint32_t end = 0xFFFFFFFFu;
};

enum class SymbolKind : std::uint8_t {
    Variable, Pou, Method, Type, EnumValue, Field, Action, Step, Transition, Configuration, Resource,
};

struct Symbol {
    Name name;
    SymbolKind kind = SymbolKind::Variable;
    Kw section = Kw::None;          // variables: VAR, VAR_INPUT, VAR_OUTPUT, VAR_IN_OUT, VAR_TEMP, VAR_GLOBAL, ...
    Kw pou = Kw::None;              // POUs: FUNCTION, FUNCTION_BLOCK, PROGRAM, CLASS, INTERFACE
    std::uint8_t qualifiers = 0;    // variables: kConstant, kRetain, kNonRetain, kPersistent
    int scope = -1;                 // where the name resolves; -1: only after a '.' (fields)
    int group = -1;                 // names of one group must differ; -1: not checked
    int owner = 0;                  // the scope whose text declares it
    int opens = -1;                 // the scope it opens (POUs, methods, actions, configurations, resources)
    NodeId node = kNoNode;          // the declaring node: VarDecl, Pou, Method, TypeDef, EnumValue, Field, Step, ...
    NodeId type = kNoNode;          // the type node (variables, fields, type definitions, function results)
    NodeId init = kNoNode;          // the initial value (variables, fields, type definitions)
};

class SymbolTable {
public:
    SymbolTable() = default;
    // Indexes the scopes and symbols the parser found: O(symbols + scopes).
    SymbolTable(std::vector<Scope> scopes, std::vector<Symbol> symbols);

    // The same in place: the table's own memory is reused.
    void Rebuild(std::vector<Scope> scopes, std::vector<Symbol> symbols);
    // Moves the scopes and symbols out, to be filled again; the table is
    // left without them until Rebuild.
    void Release(std::vector<Scope>& scopes, std::vector<Symbol>& symbols);

    const std::vector<Scope>& Scopes() const { return m_scopes; }
    const std::vector<Symbol>& Symbols() const { return m_symbols; }
    const Scope& ScopeOf(int scope) const { return m_scopes[static_cast<std::size_t>(scope)]; }

    // The first symbol named `name` (letter case ignored) that resolves in
    // `scope` itself, or -1: O(1) expected.
    int Find(int scope, std::string_view name) const;

    // Whether `symbol` is the first of its name in its scope (the one Find
    // gives): O(1).
    bool IsFirst(int symbol) const { return m_first[static_cast<std::size_t>(symbol)]; }

    // The symbol `name` means in `scope`: the scope, then the enclosing
    // ones up to the whole text; -1 when none: O(depth).
    int Lookup(int scope, std::string_view name) const;

    // The symbols that resolve in `scope`, in text order: O(1).
    std::span<const std::uint32_t> InScope(int scope) const;

    // The innermost scope whose text holds `offset`: O(log scopes + depth).
    int ScopeAt(std::size_t offset) const;

private:
    std::vector<Scope> m_scopes{Scope{}};
    std::vector<Symbol> m_symbols;
    NameMap m_index;
    std::vector<bool> m_first;
    std::vector<std::uint32_t> m_firstInScope;  // per scope, into m_byScope; one more at the end
    std::vector<std::uint32_t> m_byScope;
};

}  // namespace seqcheck
