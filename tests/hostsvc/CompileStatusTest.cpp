// The compile control's texts: status lines of diagnostics with their source,
// caret and link, the code with line numbers, the cross-reference; and the
// compile control itself on a SEQ block with a link.
#include "tests/support/StoredLink.h"
#include "platform/hostsvc/CompileControl.h"
#include "platform/hostsvc/CompileStatus.h"
#include "host/ui/ScriptedHostUi.h"

#include "platform/objsvc/Connections.h"
#include "platform/objsvc/Transaction.h"
#include "tests/objsvc/TestDb.h"

#include <tuple>

#include <gtest/gtest.h>

namespace {

namespace snap = objsvc::snapshot;
using seqcheck::Diagnostic;
using seqcheck::Severity;

// Splits a status text at each CR LF and drops the pair, so the tests can compare whole rows.
// Blank rows are kept as empty strings and an empty text gives no rows. A closing CR LF adds no
// extra row: "A", CR LF, "B", CR LF gives two.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The block id and name are fixed, which is why the expected rows carry 1-000-0000-00000040 and
// S1. The input points to the two lists, so a temporary list, such as the default for links, is
// good until the caller's full expression ends; the string is formatted before that.
std::string Status(std::string_view text, const std::vector<Diagnostic>& diagnostics,
                   const std::vector<hostsvc::LinkSpan>& links = {}, bool compile = true)
{
    hostsvc::StatusInput input{text, "1-000-0000-00000040", "S1", compile, &diagnostics, &links};
    return hostsvc::FormatStatus(input);
}

TEST(CompileStatus, EachDiagnosticHasItsSourceCaretAndLink)
{
    // The second line starts with a tab and the third ends in a bare LF, so the caret under a
    // tabbed line and a line end without CR are both covered.
    const std::string text = "A\r\n\tIF x < y THEN\r\nB\n";
    const std::vector<Diagnostic> diagnostics = {
        {Severity::Error, "S1010", 2, 6, "'<' is not allowed here", 0, {}},
        {Severity::Warning, "W3001", 3, 1, "step B is never reached", 0, {}},
    };
    EXPECT_EQ(Lines(Status(text, diagnostics, {{2, 2, "S1_RAMP", "RAMP_TMPL"}})),
              (std::vector<std::string>{
                  "(2:6:1-000-0000-00000040) error S1010: 'less-than' is not allowed here",
                  "  <2:>(2:6)  \tIF x < y THEN",
                  "  <2:>(2:6)  \t    ^",
                  "  <2:>(2:6)  in link S1_RAMP of template RAMP_TMPL",
                  "(3:1:1-000-0000-00000040) warning W3001: step B is never reached",
                  "  <3:>(3:1)  B",
                  "  <3:>(3:1)  ^",
                  "Compilation of S1: 1 error, 1 warning",
              }));
    // Without diagnostics the closing row still comes, and the compile flag chooses its wording.
    EXPECT_EQ(Lines(Status(text, {}, {}, false)), (std::vector<std::string>{"Syntax check of S1: 0 errors, 0 warnings"}));
}

// Bytes the output window would stop at, or could not show, become "?";
// no line may begin with one.
TEST(CompileStatus, SourceBytesNeverEndTheOutput)
{
    const std::string text = std::string("\x01\xE9t\x7F\r") + "\r\n";
    const std::string status = Status(text, {{Severity::Error, "S1001", 1, 1, "unexpected character", 0, {}}});
    for (const std::string& line : Lines(status)) {
        const auto first = static_cast<unsigned char>(line.front());
        EXPECT_TRUE(first >= 32 && first <= 126) << line;
    }
    EXPECT_NE(status.find("  <1:>(1:1)  ??t??\r\n"), std::string::npos) << status;
}

TEST(CompileStatus, LineNumbersAreRightAligned)
{
    std::string text;
    for (int i = 1; i <= 10; ++i)
        // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal + a string temporary.
        text.append("L").append(std::to_string(i)).append(i < 10 ? "\r\n" : "");
    const std::vector<std::string> lines = Lines(hostsvc::LineNumbersText(text));
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], " 1  L1");
    EXPECT_EQ(lines[9], "10  L10");
    EXPECT_EQ(hostsvc::LineNumbersText(""), "");
}

TEST(CompileStatus, CrossReferenceListsReadsAndWrites)
{
    EXPECT_EQ(hostsvc::CrossReferenceText({{"OUT", {5, 12}, {5}}, {"S1", {4}, {}}}),
              "OUT  read: 5 12  written: 5\r\nS1  read: 4  written: -\r\n");
}

// A block whose code holds a link: the compile control tells which lines
// came from the link, stores the clean results only on a clean compile, and
// a failed one leaves them.
class CompileControlTest : public objsvc::test::DbTest {
protected:
    // The order matters: the link needs the template and the code object, its version is taken
    // after the template's code is set and marked valid, and the block's code is written last
    // because the stored link record contains the link's id.
    void SetUp() override
    {
        DbTest::SetUp();
        objsvc::RunTransaction("Setup", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("Test"), [&](CTransToken&) {
            block = COidHandle<CpoSEQ>(objsvc::CreateObject(snap::kClassSEQ, "MON", "S9", kFlagInstance, {}));
            code = block->GetNewCodeObject();
            templ = COidHandle<CpoSTTemplate>(
                objsvc::CreateObject(snap::kClassSTTemplate, "ST_TMPL", "SET_TMPL", kFlagInstance, {}));
            templ->SetCode("X := 1;\r\nY := 2;\r\n");
            templ->SetTemplateValid();
            link = objsvc::CreateReference(templ, code, "SET_LINK", {});
            link->SetTemplateVersion(templ->GetVersion());
            code->SetCode("(* S9 *)\r\nACTION A:\r\n" + testsupport::StoredLink(link.GetOid(), true) + "\r\nEND_ACTION\r\n");
        });
    }
    // StartCompile is given the block alone, so its expanded text and its option have to be stored
    // on the block first. The text is stored as passed; no link is expanded here, so callers write
    // out the template's lines themselves.
    void Put(const std::string& expanded, const std::string& option)
    {
        objsvc::RunTransaction("Put", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("Test"), [&](CTransToken&) {
            block->SetFileParm(expanded, "ExpandedST");
            block->SetParameter("Compile_Option", option);
        });
    }
    std::string File(const std::string& name)
    {
        std::string bytes;
        objsvc::RunTransaction("Get", objsvc::TransMode::Read, std::nullopt, OBJSVC_HERE("Test"),
                               [&](CTransToken&) { block->GetFileParm(bytes, name); });
        return bytes;
    }

    COidHandle<CpoSEQ> block;
    COidHandle<CpoSTCode> code;
    COidHandle<CpoSTTemplate> templ;
    COidHandle<CpoSTReference> link;
};

TEST_F(CompileControlTest, DiagnosticsInALinkNameItAndAFailureKeepsTheCleanResults)
{
    Put("(* S9 *)\r\nACTION A:\r\nX := 1;\r\nY := 2;\r\n\r\nEND_ACTION\r\n", hostsvc::kCompilationOption);
    STCompilerStatusTag clean = CCompileControl().StartCompile(block);
    EXPECT_TRUE(clean.stored);
    EXPECT_EQ(File("LineNumbers").substr(0, 12), "1  (* S9 *)\r");
    EXPECT_EQ(File("LastCompiledSource"), "(* S9 *)\r\nACTION A:\r\n" + testsupport::StoredLink(link.GetOid(), true) +
                                              "\r\nEND_ACTION\r\n")
        << "the code as stored, its link a record";
    EXPECT_NE(File("CrossReference").find("X  read: -  written: 3"), std::string::npos) << File("CrossReference");

    objsvc::RunTransaction("Edit", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("Test"),
                           [&](CTransToken&) { templ->SetCode("X := 1;\r\nY := ;\r\n"); });
    // The broken line goes into both the template and the expanded text, so the two still agree on
    // what the link holds.
    Put("(* S9 *)\r\nACTION A:\r\nX := 1;\r\nY := ;\r\n\r\nEND_ACTION\r\n", hostsvc::kCompilationOption);
    STCompilerStatusTag failed = CCompileControl().StartCompile(block);
    EXPECT_EQ(failed.errors, 1);
    EXPECT_FALSE(failed.stored);
    ASSERT_EQ(failed.diagnostics.size(), 1u) << "the status as data";
    const afx::CompileDiagnostic& d = failed.diagnostics[0];
    // In "Y := ;" the semicolon is the sixth character, and the line is the fourth of the expanded
    // text. The diagnostic names the link and its template as well as the block.
    EXPECT_EQ(std::tie(d.code, d.error, d.line, d.column, d.object, d.link, d.linkTemplate),
              std::make_tuple(std::string("S1010"), true, 4, 6, block.Stringify(), std::string("SET_LINK"),
                              std::string("SET_TMPL")));
    EXPECT_EQ(d.message, "expression expected, found ';'");
    const std::string status = File("CompilationStatus");
    EXPECT_EQ(status.rfind("(4:", 0), 0u) << status;
    EXPECT_NE(status.find("in link SET_LINK of template SET_TMPL\r\n"), std::string::npos) << status;
    EXPECT_EQ(File("LineNumbers").substr(0, 12), "1  (* S9 *)\r") << "the last clean results stay";

    // Z occurs in this text alone, so finding it in the cross-reference would mean that the syntax
    // check had overwritten the results of the first compile.
    Put("(* S9 *)\r\nACTION A:\r\nZ := 1;\r\nEND_ACTION\r\n", hostsvc::kSyntaxCheckOption);
    EXPECT_FALSE(CCompileControl().StartCompile(block).stored) << "a syntax check stores nothing";
    EXPECT_EQ(File("CrossReference").find("Z "), std::string::npos);
}

// A host whose user raised warnings to errors or turned codes off.
class WarningsHost : public hostui::ScriptedHostUi {
public:
    afx::CompileWarnings warnings;
    // Returns a copy of the settings as they are at the time of the call, so a test can change the
    // member between two compiles without making a new host.
    afx::CompileWarnings CompileWarningSettings() override { return warnings; }
};

TEST_F(CompileControlTest, TheHostsSettingRaisesWarningsOrTurnsThemOff)
{
    // A step that no transition leaves, and an action that no step associates.
    const std::string text = "VAR x : BOOL; END_VAR\r\nINITIAL_STEP S0: END_STEP\r\nSTEP S1: END_STEP\r\n"
                             "TRANSITION FROM S0 TO S1 := x; END_TRANSITION\r\nACTION Spare: x := TRUE; END_ACTION\r\n";
    Put(text, hostsvc::kCompilationOption);
    // Nothing passes this host to the compile control; constructing it has to be enough for the
    // control to ask it for its settings.
    WarningsHost host;
    const STCompilerStatusTag plain = CCompileControl().StartCompile(block);
    EXPECT_EQ(std::tie(plain.errors, plain.warnings, plain.stored), std::make_tuple(0, 2, true));
    // The two warnings move over to the error count, 0 and 2 becoming 2 and 0, and as errors they
    // keep the results from being stored.
    host.warnings.asErrors = true;
    const STCompilerStatusTag raised = CCompileControl().StartCompile(block);
    EXPECT_EQ(std::tie(raised.errors, raised.warnings, raised.stored), std::make_tuple(2, 0, false));
    // Replaces both settings, so warnings are warnings again; with W3003 off, W3009 is the one
    // left.
    host.warnings = {false, {"W3003"}};
    const STCompilerStatusTag off = CCompileControl().StartCompile(block);
    ASSERT_EQ(off.diagnostics.size(), 1u);
    EXPECT_EQ(std::tie(off.diagnostics[0].code, off.diagnostics[0].error), std::make_tuple(std::string("W3009"), false));
}

}  // namespace
