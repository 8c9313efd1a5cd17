// The semantic model: the syntax tree with the places of its nodes, and the
// symbol table with scopes, sections, types and initial values.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/seqcheck/Model.h"
#include "tests/seqcheck/DiagnosticText.h"

namespace {

using seqcheck::Mode;
using seqcheck::NodeId;
using seqcheck::NodeKind;
using seqcheck::ScopeKind;
using seqcheck::SymbolKind;

// The tree as nested "Kind@line:column" terms.
std::string Dump(const seqcheck::SyntaxTree& tree, NodeId id)
{
    // The reference stays good through the recursion below because the tree is only read here.
    const seqcheck::Node& n = tree[id];
    std::string out = std::string(seqcheck::KindName(n.kind)) + "@" + std::to_string(n.line) + ":"
                      + std::to_string(n.column);
    // A leaf prints no brackets, so NameRef@3:1 stands alone while a node with children becomes
    // Kind@line:column(child child).
    if (n.first == seqcheck::kNoNode)
        return out;
    out += "(";
    // Children form a linked list: first leads to the eldest, next to its sibling, and kNoNode
    // ends it. The space is written only when a sibling follows, so the expected strings have none
    // before a closing bracket.
    for (NodeId c = n.first; c != seqcheck::kNoNode; c = tree[c].next)
        out += Dump(tree, c) + (tree[c].next != seqcheck::kNoNode ? " " : "");
    return out + ")";
}

TEST(Model, TreeHoldsEveryConstructAtItsPlace)
{
    // Lines and columns count from 1. In the third line the minus sign is at column 6, the 2 at
    // column 11 and t at column 15, which are the numbers in the dump below.
    const std::string text = "PROGRAM p\nVAR x : INT := 1; END_VAR\nx := -x + 2 * t.Q;\nf(IN := x, Q => y);\nEND_PROGRAM\n";
    const seqcheck::Model model = seqcheck::BuildModel(text, Mode::CompilationUnit);
    // A binary node is placed at the start of its left operand, not at its operator: the sum is
    // Binary@3:6, where -x begins. The product is nested as the right operand at 3:11, which shows
    // that * binds tighter than +.
    EXPECT_EQ(Dump(model.tree, model.tree.Root()),
              "Text@1:1(Pou@1:1(Name@1:9 VarSection@2:1(VarDecl@2:5(Name@2:5 NamedType@2:9(DottedName@2:9(Name@2:9)) "
              "Literal@2:16)) Body@3:1(Assign@3:1(NameRef@3:1 Binary@3:6(Unary@3:6(NameRef@3:7) "
              "Binary@3:11(Literal@3:11 Member@3:15(NameRef@3:15 Name@3:17)))) "
              "CallStatement@4:1(Call@4:1(NameRef@4:1 ArgumentList@4:2(FormalArgument@4:3(Name@4:3 NameRef@4:9) "
              "OutputArgument@4:12(Name@4:12 NameRef@4:17)))))))");
    // Places are asked for as byte offsets into the text, unlike the line and column pairs of the
    // dump. The innermost node covering the digit is wanted, not the product around it.
    const NodeId binary = model.tree.NodeAt(text.find("2 *"));
    EXPECT_EQ(model.tree[binary].kind, NodeKind::Literal);
    // The path runs from the root down, so rbegin()[0] is the literal itself and rbegin()[1] its
    // parent, the product.
    EXPECT_EQ(model.tree.TextOf(text, model.tree.PathTo(text.find("2 *")).rbegin()[1]), "2 * t.Q");
}

// Each node spans its children, in order, on every file of the corpus and
// on a text broken in several places.
void ExpectNested(const seqcheck::SyntaxTree& tree, NodeId id, const std::string& file)
{
    // The lowest offset at which the next child may begin. It starts as the parent's own begin and
    // moves to the end of each child, so one check covers both a child that sticks out in front
    // and siblings that overlap. Touching is allowed.
    std::uint32_t at = tree[id].begin;
    for (NodeId c = tree[id].first; c != seqcheck::kNoNode; c = tree[c].next) {
        // A failed ASSERT leaves only the current call of this function. The callers further up go
        // on with their next child, so one broken node can be followed by more reports.
        ASSERT_LE(at, tree[c].begin) << file << " node " << c;
        ASSERT_LE(tree[c].end, tree[id].end) << file << " node " << c;
        at = tree[c].end;
        ExpectNested(tree, c, file);
    }
}

TEST(Model, NodesNestInTheirParents)
{
    // This text is always checked, even without a corpus folder. It lacks a type, a closing
    // bracket, a right-hand side and an END_CASE, so the parser has to give ranges to nodes whose
    // parts are absent.
    std::vector<std::pair<std::string, std::string>> texts = {
        {"broken", "PROGRAM p\nVAR a : INT; b : ; END_VAR\nIF a THEN b := (a + ; END_IF\nCASE a OF 1: x := ; END_PROGRAM\n"},
    };
    // The environment variable takes precedence over the built-in folder; set but empty, it counts
    // as unset.
    const char* env = std::getenv("QUILL_CORPUS_DIR");
    const std::filesystem::path folder = env != nullptr && *env != '\0' ? env : QUILL_DEFAULT_CORPUS_DIR;
    // A folder that does not exist is skipped without failing the test, which then covers the
    // broken text alone.
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() == ".st") {
                // Binary mode keeps the line ends as they stand in the file, so the offsets
                // checked are those of the real bytes.
                std::ifstream in(entry.path(), std::ios::binary);
                std::ostringstream content;
                content << in.rdbuf();
                texts.emplace_back(entry.path().string(), content.str());
            }
    for (const auto& [file, text] : texts) {
        const seqcheck::Model model = seqcheck::BuildModel(text, Mode::CompilationUnit);
        ExpectNested(model.tree, model.tree.Root(), file);
    }
}

TEST(Model, SymbolsKnowTheirScopeSectionTypeAndInitialValue)
{
    // The name x is declared twice on purpose, as an input of Fb and as a VAR_TEMP of its method,
    // so that hiding can be seen. The later lookups also spell names in another letter case than
    // the declarations.
    const std::string text =
        "TYPE Color : (Red, Green); END_TYPE\n"
        "VAR_GLOBAL RETAIN g : DINT; END_VAR\n"
        "FUNCTION_BLOCK Fb\nVAR_INPUT x : BOOL; END_VAR\nVAR CONSTANT n : INT := 5; END_VAR\n"
        "METHOD M : INT\nVAR_TEMP x : REAL; END_VAR\nx := 1.5; M := n;\nEND_METHOD\n"
        "g := g + 1;\nEND_FUNCTION_BLOCK\n"
        "CONFIGURATION C\nRESOURCE R ON CPU\nVAR_GLOBAL q : ARRAY[0..3] OF Color; END_VAR\nEND_RESOURCE\nEND_CONFIGURATION\n";
    const seqcheck::Model model = seqcheck::BuildModel(text, Mode::CompilationUnit);
    ASSERT_TRUE(model.diagnostics.empty());
    const seqcheck::SymbolTable& table = model.symbols;
    const auto& symbols = table.Symbols();
    // A symbol holds its type as a node of the tree, not as a string, so the source text is needed
    // to read it.
    const auto typeText = [&](int s) { return model.tree.TextOf(text, symbols[static_cast<std::size_t>(s)].type); };

    // Scope 0 is the outermost one. A negative result means not found and must be ruled out before
    // the result is used as an index.
    const int fb = table.Lookup(0, "FB");
    ASSERT_GE(fb, 0);
    EXPECT_EQ(symbols[fb].pou, seqcheck::Kw::FUNCTION_BLOCK);
    const int fbScope = symbols[fb].opens;
    EXPECT_EQ(table.ScopeOf(fbScope).kind, ScopeKind::Pou);

    const int method = table.Find(fbScope, "m");
    ASSERT_GE(method, 0);
    EXPECT_EQ(symbols[method].kind, SymbolKind::Method);
    EXPECT_EQ(typeText(method), "INT");
    const int methodScope = symbols[method].opens;
    EXPECT_EQ(table.ScopeAt(text.find("M := n")), methodScope);

    // The lookup starts in the method and stops at its own REAL x, while the same question from
    // the block's scope below gives the input.
    const int inner = table.Lookup(methodScope, "x");
    EXPECT_EQ(symbols[inner].section, seqcheck::Kw::VAR_TEMP);
    EXPECT_EQ(typeText(inner), "REAL");
    const int outer = table.Lookup(fbScope, "x");
    EXPECT_EQ(symbols[outer].section, seqcheck::Kw::VAR_INPUT);
    // The method declares no n, so the lookup goes on outwards to the block. Comparing for
    // equality also shows that no other qualifier came along with CONSTANT.
    const int n = table.Lookup(methodScope, "N");
    EXPECT_EQ(symbols[n].qualifiers, seqcheck::kConstant);
    EXPECT_EQ(model.tree.TextOf(text, symbols[n].init), "5");

    // From the method, g is reached past the block. Its owner is a scope of its own kind for the
    // VAR_GLOBAL list, not scope 0 itself.
    const int g = table.Lookup(methodScope, "g");
    EXPECT_EQ(symbols[g].qualifiers, seqcheck::kRetain);
    EXPECT_EQ(table.ScopeOf(symbols[g].owner).kind, ScopeKind::GlobalList);
    EXPECT_EQ(symbols[table.Lookup(methodScope, "green")].kind, SymbolKind::EnumValue);

    // The lookup from scope 0 reaches q although its owner is the resource, two levels down inside
    // the configuration.
    const int q = table.Lookup(0, "q");
    EXPECT_EQ(typeText(q), "ARRAY[0..3] OF Color");
    EXPECT_EQ(table.ScopeOf(symbols[q].owner).kind, ScopeKind::Resource);
    EXPECT_EQ(table.ScopeOf(table.ScopeOf(symbols[q].owner).parent).kind, ScopeKind::Configuration);
    // Only x counts here. The method's name M, assigned as its result, and the outer names that
    // Lookup would reach are not in this list.
    EXPECT_EQ(table.InScope(methodScope).size(), 1u);
    EXPECT_EQ(table.Lookup(fbScope, "nothing"), -1);
}

TEST(Model, SeqBlockScopesStepsAndActions)
{
    const std::string text = "VAR pump : BOOL; END_VAR\nINITIAL_STEP S0: Fill(N); END_STEP\n"
                             "ACTION Fill: pump := TRUE; END_ACTION\n";
    const seqcheck::Model model = seqcheck::BuildModel(text, Mode::SeqBlock);
    ASSERT_TRUE(model.diagnostics.empty());
    const seqcheck::SymbolTable& table = model.symbols;
    // In this mode the declarations of the block stand in scope 1, not in scope 0.
    const int action = table.Find(1, "fill");
    ASSERT_GE(action, 0);
    EXPECT_EQ(table.ScopeOf(1).kind, ScopeKind::SeqBlock);
    const int actionScope = table.Symbols()[action].opens;
    EXPECT_EQ(table.ScopeOf(actionScope).kind, ScopeKind::Action);
    // The longer search text is needed because pump alone would first be found in the VAR section,
    // outside the action.
    EXPECT_EQ(table.ScopeAt(text.find("pump := TRUE")), actionScope);
    EXPECT_EQ(table.Symbols()[table.Lookup(actionScope, "S0")].kind, SymbolKind::Step);
    EXPECT_EQ(table.Symbols()[table.Lookup(actionScope, "PUMP")].section, seqcheck::Kw::VAR);
}

// A model rebuilt in place for another text is the model of that text
// alone, whatever came before it: larger or smaller, SEQ block or ST, with
// faults, or a parse that stops.
TEST(Model, RebuiltModelHoldsOnlyTheNewText)
{
    const std::string deep = "VAR x : INT; END_VAR\nACTION A:\n  x := " + std::string(1200, '(') + "1"
                             + std::string(1200, ')') + ";\nEND_ACTION\n";
    // The order matters, since one model passes through all entries: a mode change, faulty texts
    // and the deep one are each followed by a text that would show remains, and the empty text
    // comes last.
    const struct {
        Mode mode;
        std::string text;
    } texts[] = {
        {Mode::CompilationUnit, "TYPE Color : (Red, Green); END_TYPE\nPROGRAM P\nVAR c : Color; x : BOOL; END_VAR\n"
                                "x := 3.5;\nEND_PROGRAM\n"},
        {Mode::SeqBlock, "VAR n : INT; on : BOOL; END_VAR\nINITIAL_STEP S0:\n  Fill(N);\n  on(S);\nEND_STEP\n"
                         "STEP S1:\n  Drain(N);\nEND_STEP\nTRANSITION FROM S0 TO S1\n  := S0.T > T#1s AND n > 2;\n"
                         "END_TRANSITION\nTRANSITION FROM S1 TO S0\n  := NOT on;\nEND_TRANSITION\n"
                         "ACTION Fill:\n  n := n + 1;\nEND_ACTION\nACTION Drain:\n  n := n - 1; on := FALSE;\nEND_ACTION\n"},
        {Mode::SeqBlock, "VAR n : INT; END_VAR\nINITIAL_STEP S0:\n  Missing(N);\n  n(S);\nEND_STEP\nSTEP S0:\nEND_STEP\n"
                         "TRANSITION FROM S0 TO S9\n  := m > 1;\nEND_TRANSITION\nACTION Fill:\n  n := TRUE; k := 1;\n"
                         "END_ACTION\n"},
        {Mode::SeqBlock, deep},
        {Mode::CompilationUnit, "PROGRAM Q\nVAR n : INT; t : TON; END_VAR\nn := TRUE;\nt(IN := n > 0, PT := T#1s);\n"
                                "END_PROGRAM\n"},
        {Mode::SeqBlock, ""},
    };
    // Both objects must live outside the loop. Created inside it, they would start empty for each
    // text and the test would prove nothing about reuse.
    seqcheck::Model model;
    seqcheck::RepeatedCheck check;
    for (const auto& t : texts) {
        SCOPED_TRACE(t.text.substr(0, 40));
        seqcheck::RebuildModel(t.text, t.mode, {}, model);
        const seqcheck::Model fresh = seqcheck::BuildModel(t.text, t.mode);
        EXPECT_EQ(seqtest::Listing(model.diagnostics), seqtest::Listing(fresh.diagnostics));
        EXPECT_EQ(seqtest::Listing(check.Check(t.text, t.mode, {})), seqtest::Listing(fresh.diagnostics));
        // Equal diagnostics could still hide nodes, symbols or types left from an earlier text, so
        // the tables are compared as well.
        EXPECT_EQ(model.tree.Size(), fresh.tree.Size());
        EXPECT_EQ(model.symbols.Symbols().size(), fresh.symbols.Symbols().size());
        EXPECT_EQ(model.symbols.Scopes().size(), fresh.symbols.Scopes().size());
        EXPECT_EQ(model.types.Size(), fresh.types.Size());
        EXPECT_EQ(model.nodeTypes, fresh.nodeTypes);
        EXPECT_EQ(model.symbolTypes, fresh.symbolTypes);
    }
    // Color was declared by the first text. After the empty last one it must be gone.
    EXPECT_LT(model.symbols.Find(0, "Color"), 0);
}

}  // namespace
