// The colouring, the bracket and keyword matching and the checker read the
// same texts the same way: every word the checker takes as a keyword is
// coloured as one and nothing else is, a keyword pairs with the partner the
// checker closes it with, and the checker finds the text sound.
// The checker's headers come first: the component's TRUE and FALSE macros
// would spell over its keyword names.
#include "platform/seqcheck/Check.h"
#include "platform/seqcheck/Lexer.h"

#include "platform/edit/PairMatch.h"
#include "platform/edit/SECEdit.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>

namespace {

struct AgreementCase {
    const char* name;
    // Statements inside a program; '|' is the caret on an opener, '@' its partner.
    const char* body;
};

struct Marked {
    std::string text;  // the whole program, CR LF line ends
    SECEditLineCol caret;
    SECEditLineCol partner;
};

constexpr const char* kHead = "PROGRAM p\r\nVAR a, b : BOOL; i : INT; END_VAR\r\n";

Marked Parse(const std::string& body)
{
    Marked out{kHead, {}, {}};
    SECEditLineCol at{2, 0};
    for (const char c : body) {
        if (c == '|' || c == '@') {
            (c == '|' ? out.caret : out.partner) = at;
            continue;
        }
        if (c == '\n') {
            out.text += "\r\n";
            at = {at.nLine + 1, 0};
            continue;
        }
        out.text += c;
        ++at.nCol;
    }
    out.text += "\r\nEND_PROGRAM\r\n";
    return out;
}

using Places = std::set<std::pair<int, int>>;  // (line, column), zero-based

Places CheckerKeywords(const std::string& text)
{
    Places places;
    seqcheck::Reporter reporter;
    seqcheck::Lexer lexer(text, reporter);
    for (seqcheck::Token token = lexer.Next(); token.kind != seqcheck::Tok::End; token = lexer.Next())
        if (token.kind == seqcheck::Tok::Keyword)
            places.emplace(token.line - 1, token.column - 1);
    return places;
}

Places ColouredKeywords(SECEdit& model)
{
    Places places;
    for (int line = 0; line < model.GetLineCount(); ++line) {
        SECEditColorRuns runs;
        model.GetLineColorRuns(line, runs);
        int column = 0;
        for (const SECEditColorRun& run : runs) {
            if (run.color == SECEditLangConfig::colorKeyword)
                places.emplace(line, column);
            column += run.length;
        }
    }
    return places;
}

class LexicalAgreement : public ::testing::TestWithParam<AgreementCase> {};

TEST_P(LexicalAgreement, ColouringMatchingAndCheckerAgree)
{
    const Marked marked = Parse(GetParam().body);
    SECEdit model;
    model.SetLanguage("ST");
    model.SetEditText(marked.text);
    EXPECT_EQ(ColouredKeywords(model), CheckerKeywords(marked.text));
    const std::optional<secedit::PairMatch> match = secedit::FindPair(model, marked.caret);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->partner.start, marked.partner);
    const std::vector<seqcheck::Diagnostic> diagnostics = seqcheck::Check(marked.text, seqcheck::Mode::CompilationUnit);
    EXPECT_FALSE(seqcheck::HasError(diagnostics)) << diagnostics.front().message;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LexicalAgreement,
    ::testing::Values(
        AgreementCase{"SlashStarComment", "|IF a THEN /* END_IF */ b := TRUE; @END_IF;"},
        AgreementCase{"NestedComment", "(* (* *) END_IF *) |IF a THEN b := TRUE; @END_IF;"},
        AgreementCase{"NestedOverLines", "|IF a THEN\n(* outer (* inner *)\n END_IF; still a comment *)\n b := TRUE;\n@END_IF;"},
        AgreementCase{"FormsDoNotMix", "|IF a THEN /* (* */ b := TRUE; (* /* *) @END_IF;"},
        AgreementCase{"ClosedTwiceOverLines", "(* (*\n*)\nEND_IF *) |IF a THEN\n b := TRUE;\n@END_IF;"},
        AgreementCase{"Pragma", "|IF a THEN { END_IF (* }\n b := TRUE; @END_IF;"},
        AgreementCase{"PragmaOverLines", "|IF a THEN {pragma\n END_IF }\n b := TRUE; @END_IF;"},
        AgreementCase{"Strings", "|IF a THEN b := '(*' = \"END_IF\"; @END_IF;"},
        AgreementCase{"LineComment", "|IF a THEN // (* END_IF\n b := TRUE;\n@END_IF;"},
        AgreementCase{"StarParenInCode", "b := (a) AND (b); |FOR i := 1 TO 2 DO b := (a); @END_FOR;"},
        AgreementCase{"BackwardOverNestedComment", "@WHILE a DO\n(* (* *)\n END_WHILE *)\n b := FALSE;\nEND_WHILE|;"}),
    [](const ::testing::TestParamInfo<AgreementCase>& info) { return std::string(info.param.name); });

} // namespace
