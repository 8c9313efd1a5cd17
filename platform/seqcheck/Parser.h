// The recursive-descent parser of ST compilation units and SEQ block code.
// It reports syntax faults with recovery at ';' and at the words that end
// or continue a construct, and records the facts the later checks need.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/seqcheck/Check.h"
#include "platform/seqcheck/Facts.h"
#include "platform/seqcheck/Lexer.h"
#include "platform/seqcheck/Reporter.h"
#include "platform/seqcheck/SyntaxTree.h"
#include "platform/seqcheck/TreeBuilder.h"

namespace seqcheck {

class Parser {
public:
    // Constructs deeper than this end the check with one diagnostic.
    static constexpr int kMaxDepth = 256;

    Parser(std::string_view text, Reporter& reporter, Facts& facts, SyntaxTree& tree);

    void Parse(Mode mode);

private:
    // Opens a node at the current token, or takes a node made by Wrap, and
    // closes it when it goes out of scope.
    class NodeGuard {
    public:
        NodeGuard(Parser& parser, NodeKind kind, Kw keyword = Kw::None, Tok op = Tok::End)
            : m_parser(parser), id(parser.m_tree.Open(kind, parser.Cur(), keyword, op))
        {
        }
        NodeGuard(Parser& parser, NodeId wrapped) : m_parser(parser), id(wrapped) {}
        ~NodeGuard() { m_parser.m_tree.Close(id, m_parser.m_prevEnd, m_parser.m_panic); }
        NodeGuard(const NodeGuard&) = delete;
        NodeGuard& operator=(const NodeGuard&) = delete;

    private:
        Parser& m_parser;

    public:
        const NodeId id;
    };
    NodeId LeafHere(NodeKind kind, Tok op = Tok::End) { return m_tree.Leaf(kind, Cur(), op); }
    // A Name leaf for the current identifier, then past it.
    void NameLeaf();

    // Tokens.
    const Token& Cur() { return Peek(0); }
    const Token& Peek(std::size_t ahead);
    void Advance();
    bool Is(Tok kind) { return Cur().kind == kind; }
    bool Is(Kw keyword) { return Cur().kind == Tok::Keyword && Cur().keyword == keyword; }
    bool Accept(Tok kind);
    bool Accept(Kw keyword);
    std::string_view TextOf(const Token& token) const { return m_text.substr(token.offset, token.length); }
    Name NameOf(const Token& token) const { return {TextOf(token), token.line, token.column}; }
    std::string Found(const Token& token) const;
    bool IsIdentifier(std::string_view word) { return Is(Tok::Identifier) && SameWord(Cur(), word); }
    bool SameWord(const Token& token, std::string_view word) const;

    // Faults and recovery.
    bool Fail(const std::string& expected);
    bool Expect(Tok kind, const char* what, const char* after);
    bool ExpectName(Name& name, const char* what);
    void Recover();
    bool RecoverTo(Tok kind);
    bool RecoverTo(Kw keyword);
    bool IsStop(Kw keyword) const;
    bool AtStop();
    bool SkipStrayEnd();
    void ExpectEnd(Kw closer, const Token& opener, bool takeSemicolon = true);
    bool Enter();
    void Leave() { --m_depth; }
    void TooDeep();
    void Open(Kw closer);
    // Skips the current token when a loop of the parser has not moved on.
    void EnsureProgress(std::size_t before);
    void Close(Kw closer);

    // Whole texts and program organisation units (ParserUnits.cpp).
    void CompilationUnit();
    void SeqBlock();
    void TopLevelElement();
    bool IsUnitStart();
    void Pou(Kw closer);
    void Method(int ownerScope);
    void InterfaceDecl();
    void TypeDecl();
    void Configuration();
    void ConfigurationElements(Kw end, bool resources);
    void Resource();
    void TaskDecl();
    void ProgramConfig();
    void Namespace();
    void Body(bool sfcAllowed);
    void StatementBody(bool caseBody = false);
    void ScopeSpan(int scope, NodeId node, const Name& name);
    void EndScope(int scope);
    Symbol& DeclarePou(const Name& name, SymbolKind kind, NodeId node);

    // Declarations (ParserDecls.cpp).
    bool IsVarSection();
    void VarSection(int scope, bool global, int owner = 0);
    bool VarDecl(Kw section, std::uint8_t qualifiers, int scope, int group, int owner);
    bool TypeSpec(int scope);
    bool NamedType(int scope);
    bool EnumValues(int scope, bool open = true);
    bool EnumValueList();
    bool StructType();
    bool FieldDecl(int group);
    bool TypeDef();
    void SetTypeOf(std::size_t first, NodeId type, NodeId init);
    bool ArrayType(int scope);
    bool Initialiser();
    bool ArrayInitialiser();
    bool StructInitialiser();
    bool AccessPath();
    Symbol& Declare(const Name& name, SymbolKind kind, int scope, int group, NodeId node = kNoNode);

    // SFC elements (ParserSfc.cpp).
    bool IsSfcStart();
    void SfcElement();
    void StepDecl();
    bool Association();
    bool Qualifier();
    void TransitionDecl();
    bool StepList();
    void ActionDecl();

    // Statements (ParserStatements.cpp).
    void Statements(bool caseBody = false);
    void Statement();
    bool IsCaseLabelStart();
    bool IsMisspeltEnd();
    bool IsLabelOfOuterCase();
    bool VendorReference();
    bool InstructionList();
    bool AssignmentOrCall();
    void IfStatement();
    void CaseStatement();
    bool CaseLabels();
    void ForStatement();
    void WhileStatement();
    void RepeatStatement();
    void LoopControl();

    // Expressions (ParserExpressions.cpp).
    bool Expression();
    bool Binary(int minPrecedence);
    bool Unary();
    bool Primary();
    bool IsOperatorCall();
    bool Variable(bool write, bool* wasCall = nullptr);
    bool Arguments();
    bool Argument();
    void Record(const Token& token, bool write, bool callee, bool dotted = false);

    std::string_view m_text;
    Reporter& m_reporter;
    Facts& m_facts;
    Lexer m_lexer;
    TreeBuilder m_tree;
    std::uint32_t m_prevEnd = 0;  // just after the last token taken
    int m_prevLine = 0;           // the line of the last token taken
    int m_prevEndColumn = 0;      // the column just after it
    std::array<Token, 4> m_ahead{};
    std::size_t m_head = 0;
    std::size_t m_filled = 0;

    Mode m_mode = Mode::CompilationUnit;
    bool m_panic = false;      // a syntax fault is being recovered from
    bool m_recordUses = true;  // false in declarations
    int m_depth = 0;
    int m_loops = 0;
    int m_scope = 0;
    int m_owner = 0;  // the scope whose text is being read
    int m_stepGroup = -1;
    int m_actionGroup = -1;
    std::vector<NodeId> m_unary;  // the unary operators open now
    std::vector<Kw> m_closers;  // the constructs open now, innermost last
    std::array<int, static_cast<std::size_t>(Kw::Count)> m_open{};
};

}  // namespace seqcheck
