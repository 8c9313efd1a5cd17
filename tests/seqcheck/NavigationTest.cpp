// Completion, description, declaration, references and outline read from
// the model of one text, each asked at a place marked '|' in it.
#include "platform/seqcheck/Navigation.h"
#include "platform/seqcheck/NavigationTokens.h"

#include <map>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kProgram =
    "TYPE Point : STRUCT px : REAL; py : REAL; END_STRUCT; END_TYPE\n"
    "FUNCTION_BLOCK Pump\n"
    "VAR_INPUT speed : INT := 5; (* rpm *) END_VAR\n"
    "VAR_OUTPUT running : BOOL; END_VAR\n"
    "VAR hidden : INT; END_VAR\n"
    "running := speed > 0;\n"
    "END_FUNCTION_BLOCK\n"
    "PROGRAM main\n"
    "VAR t : TON; p : Point; pump1 : Pump; valve : BOOL; level : INT; END_VAR\n"
    "t(IN := valve, PT := T#5s);\n"
    "level := level + 1;\n"
    "IF t.Q THEN valve := FALSE; END_IF;\n"
    "END_PROGRAM\n";

// The text with '|' taken out, and where it stood.
std::pair<std::string, std::size_t> At(const std::string& text, const std::string& before, const std::string& insert)
{
    // The piece searched for must occur in the text, as a failed find is not checked and would
    // give a meaningless offset. The first occurrence counts.
    const std::size_t at = text.find(before) + before.size();
    // The returned offset lies just behind the inserted piece, where the caret would be after
    // typing it. An empty insert leaves the text as it is and only yields the place.
    return {text.substr(0, at) + insert + text.substr(at), at + insert.size()};
}

std::vector<std::string> Labels(const std::string& text, std::size_t offset)
{
    // The model is built from the text with the half-typed piece in it, so completion has to work
    // on statements that do not parse.
    const seqcheck::Model model = seqcheck::BuildModel(text, seqcheck::Mode::CompilationUnit);
    std::vector<std::string> labels;
    for (const seqcheck::Completion& c : seqcheck::Complete(model, text, offset))
        labels.push_back(c.label);
    return labels;
}

TEST(Navigation, CompletionAfterADotOffersTheMembersOfWhatStandsBeforeIt)
{
    // The typed piece lands directly in front of the next line's IF, so the last case reads
    // pump1.rIF in the text. That running is still offered shows that only the characters left of
    // the caret count as the beginning of the name.
    struct {
        const char* typed;
        std::vector<std::string> expected;
    } cases[] = {
        {"t.", {"IN", "PT", "Q", "ET"}},
        {"p.", {"px", "py"}},
        {"pump1.", {"speed", "running"}},  // not its own VAR
        {"pump1.r", {"running"}},
    };
    for (const auto& c : cases) {
        const auto [text, offset] = At(kProgram, "level := level + 1;\n", c.typed);
        // Whole lists are compared, so the order and the absence of further labels are checked
        // too: members come in the order of their declaration.
        EXPECT_EQ(Labels(text, offset), c.expected) << c.typed;
    }
}

TEST(Navigation, CompletionOffersTheNamesInScopeFirstThenTheLibraryAndKeywords)
{
    const auto [text, offset] = At(kProgram, "level := level + 1;\n", "va");
    const std::vector<std::string> labels = Labels(text, offset);
    // This has to stop the test when it fails, since the next line reads the first label.
    ASSERT_GE(labels.size(), 3u);
    EXPECT_EQ(labels[0], "valve");
    // Typed in small letters, va also finds the keyword, so the match ignores letter case.
    EXPECT_NE(std::find(labels.begin(), labels.end(), "VAR_INPUT"), labels.end());
    // With nothing typed after the assignment sign, no name is filtered out by its beginning, and
    // the presence or absence of a label depends on scope alone.
    const auto [inPump, pumpOffset] = At(kProgram, "running := ", "");
    const std::vector<std::string> pumpNames = Labels(inPump, pumpOffset);
    EXPECT_NE(std::find(pumpNames.begin(), pumpNames.end(), "hidden"), pumpNames.end()) << "inside the POU";
    EXPECT_EQ(std::find(pumpNames.begin(), pumpNames.end(), "valve"), pumpNames.end()) << "another POU's";
    // The caret stands inside the existing word, after TO, so the letter behind it plays no part
    // in the match.
    const std::vector<std::string> ton = Labels(kProgram, kProgram.find("TON;") + 2);
    EXPECT_EQ(ton.front(), "TON");
}

TEST(Navigation, DeclarationReferencesAndDescriptionOfTheNameAtAPlace)
{
    const seqcheck::Model model = seqcheck::BuildModel(kProgram, seqcheck::Mode::CompilationUnit);
    // The place asked is a use on the right-hand side, not the declaration; both lead to the same
    // symbol.
    const int level = seqcheck::SymbolAt(model, kProgram, kProgram.find("level + 1"));
    ASSERT_GE(level, 0);
    const std::vector<seqcheck::Name> places = seqcheck::References(model, kProgram, level);
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0].line, 9) << "the declaration first";
    EXPECT_EQ(places[1].line, 11);
    EXPECT_EQ(places[2].line, 11);
    EXPECT_EQ(places[2].column, 10);

    // Three bytes into the word still finds the symbol, so the place need not be the start of the
    // name.
    const int speed = seqcheck::SymbolAt(model, kProgram, kProgram.find("speed > 0") + 3);
    // The description is put together from the section, the name, the type, the initial value and
    // the comment that follows the declaration.
    EXPECT_EQ(seqcheck::Describe(model, kProgram, speed), "VAR_INPUT speed : INT := 5 (* rpm *)");
    const int q = seqcheck::SymbolAt(model, kProgram, kProgram.find("t.Q") + 2);
    EXPECT_EQ(q, -1) << "a standard block's output has no declaration in the text";
    const int running = seqcheck::SymbolAt(model, kProgram, kProgram.find("running :="));
    EXPECT_EQ(seqcheck::References(model, kProgram, running).size(), 2u);
    EXPECT_EQ(seqcheck::SymbolAt(model, kProgram, kProgram.find("THEN")), -1);
}

TEST(Navigation, StepsAndActionsOfASeqBlockAreSymbolsAndTheOutline)
{
    const std::string block = "ACTION fill: END_ACTION\n"
                              "INITIAL_STEP idle: fill(N); END_STEP\n"
                              "STEP run: END_STEP\n"
                              "TRANSITION FROM idle TO run := TRUE; END_TRANSITION\n";
    const seqcheck::Model model = seqcheck::BuildModel(block, seqcheck::Mode::SeqBlock);
    const int idle = seqcheck::SymbolAt(model, block, block.find("idle TO"));
    ASSERT_GE(idle, 0);
    EXPECT_EQ(model.symbols.Symbols()[static_cast<std::size_t>(idle)].name.line, 2) << "F12 on a step in a transition";
    const int fill = seqcheck::SymbolAt(model, block, block.find("fill(N)"));
    ASSERT_GE(fill, 0);
    EXPECT_EQ(model.symbols.Symbols()[static_cast<std::size_t>(fill)].name.line, 1);
    std::vector<std::string> outline;
    for (const seqcheck::OutlineEntry& entry : seqcheck::Outline(model, block))
        outline.push_back(entry.kind + " " + std::string(entry.name.text));
    // Entries follow the order of the text. A transition has no name of its own, so its entry is
    // named by the steps it joins.
    EXPECT_EQ(outline, (std::vector<std::string>{"ACTION fill", "INITIAL_STEP idle", "STEP run", "TRANSITION idle TO run"}));
}

TEST(Navigation, SkeletonsAreOfferedIndentedAsTheLineWithTheCaretInside)
{
    // The first line of a skeleton carries no indentation, as the caret's line already has it; the
    // later lines repeat that indentation. The body is one step deeper, with a tab where the line
    // uses tabs and four spaces otherwise: four spaces before IF give eight before the body.
    struct {
        const char* typed;
        const char* label;
        const char* insert;  // '|' where the caret goes
    } cases[] = {
        {"    IF", "IF ... END_IF", "IF | THEN\n        \n    END_IF;"},
        {"\tfo", "FOR ... END_FOR", "FOR | := 1 TO 10 DO\n\t\t\n\tEND_FOR;"},
        {"rep", "REPEAT ... END_REPEAT", "REPEAT\n    |\nUNTIL FALSE\nEND_REPEAT;"},
        {"TRANS", "TRANSITION ... END_TRANSITION", "TRANSITION FROM | TO  := TRUE;\nEND_TRANSITION"},
    };
    for (const auto& c : cases) {
        const auto [text, offset] = At(kProgram, "level := level + 1;\n", c.typed);
        const seqcheck::Model model = seqcheck::BuildModel(text, seqcheck::Mode::CompilationUnit);
        std::vector<seqcheck::Completion> skeletons;
        // Other completions, such as keywords, can match the same beginning, so only the skeletons
        // are kept, and exactly one is expected for each case.
        for (const seqcheck::Completion& completion : seqcheck::Complete(model, text, offset))
            if (completion.kind == seqcheck::Completion::Skeleton)
                skeletons.push_back(completion);
        ASSERT_EQ(skeletons.size(), 1u) << c.typed;
        EXPECT_EQ(skeletons[0].label, c.label);
        // The caret is counted from the start of the inserted text. For IF it is 3: the mark goes
        // between the two blanks of "IF  THEN".
        std::string shown = skeletons[0].insert;
        shown.insert(skeletons[0].caret, 1, '|');
        EXPECT_EQ(shown, c.insert) << c.typed;
    }
}

TEST(Navigation, SemanticTokensTellWhatEachPieceIs)
{
    // Steps, actions and a transition are put into a PROGRAM here so that one text can show every
    // kind of token expected below.
    const std::string text = "TYPE Mode : (Off, Fast); END_TYPE\n"
                             "FUNCTION_BLOCK Pump VAR_INPUT speed : INT; END_VAR (* a (* nested *) note *)\n"
                             "END_FUNCTION_BLOCK\n"
                             "PROGRAM main VAR m : Mode; p : Pump; s : STRING; END_VAR\n"
                             "s := 'x'; m := Fast; p(speed := ABS(-3));\n"
                             "INITIAL_STEP idle: fill(N); END_STEP\n"
                             "ACTION fill: m := Off; END_ACTION\n"
                             "TRANSITION FROM idle TO idle := idle.X; END_TRANSITION\n"
                             "END_PROGRAM\n";
    const seqcheck::Model model = seqcheck::BuildModel(text, seqcheck::Mode::CompilationUnit);
    // The map is keyed by spelling and emplace keeps the first entry, so a piece that occurs
    // several times is judged by its first occurrence. Fast, for example, is judged at its
    // declaration in the TYPE, not at its use in main.
    std::map<std::string, seqcheck::SemanticToken::Kind> kinds;
    for (const seqcheck::SemanticToken& t : seqcheck::SemanticTokens(model, text))
        kinds.emplace(text.substr(t.offset, t.length), t.kind);
    using K = seqcheck::SemanticToken;
    // The nested comment must come as one token up to its outer end, and the number of -3 without
    // its sign.
    const std::pair<const char*, K::Kind> expected[] = {
        {"TYPE", K::Keyword}, {"INT", K::Type}, {"STRING", K::Type}, {"(* a (* nested *) note *)", K::Comment},
        {"'x'", K::String}, {"3", K::Number}, {"Mode", K::Type}, {"Pump", K::Type}, {"m", K::Variable},
        {"speed", K::Parameter}, {"Fast", K::EnumMember}, {"ABS", K::Function}, {"idle", K::Step},
        {"fill", K::Action}, {"X", K::Member},
    };
    for (const auto& [piece, kind] : expected) {
        // The presence must be checked first, because reading a missing key with [] would add it
        // with a default kind and compare that.
        ASSERT_TRUE(kinds.count(piece)) << piece;
        EXPECT_EQ(kinds[piece], kind) << piece;
    }
    EXPECT_FALSE(kinds.count("N")) << "an action qualifier is no name of the model";
}

} // namespace
