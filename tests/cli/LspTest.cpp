// The language server's conversations held in memory: what it answers to
// sound and to broken input, and that the diagnostics it keeps through
// incremental changes equal a full check of the text they make.
#include "host/cli/lsp/CheckServer.h"
#include "host/cli/lsp/Documents.h"
#include "host/cli/lsp/Folder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using lsp::Json;

// Plays whole conversations against the language server in memory: a test joins framed messages
// into one string, ServeText works through it in a single call, and Replies cuts the output back
// into JSON messages by their length headers. Requests are answered under their id, while
// notifications bring at most published diagnostics, so tests look up replies by id or by their
// place in the output. Initialize has to come first where a test wants service. Expected values
// are positions counted by hand, or come from the checker run directly on a copy of the text.
std::string Framed(const Json& message) { return lsp::Frame(message.dump()); }

Json Request(int id, const std::string& method, Json params = Json::object())
{
    return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}

// Without an id there is no response, so whatever follows a notification in the output is a
// message the server sent by itself, such as diagnostics.
Json Notification(const std::string& method, Json params)
{
    return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

// Takes id 1 and offers no capabilities, so tests number their own requests from 2 and columns
// count UTF-16 units.
const std::string kInitialize = Framed(Request(1, "initialize", {{"capabilities", Json::object()}}));
const std::string kShutdownExit = Framed(Request(99, "shutdown")) + Framed(Notification("exit", Json::object()));

// The messages the server wrote.
std::vector<Json> Replies(const std::string& input, int* status = nullptr)
{
    const std::string output = lsp::ServeText(input, status);
    std::vector<Json> replies;
    std::size_t at = 0;
    while ((at = output.find("\r\n\r\n", at)) != std::string::npos) {
        const std::size_t header = output.rfind("Content-Length: ", at);
        // 16 is the length of "Content-Length: ". For output that starts with "Content-Length:
        // 38", header is 0 and at is 18, so substr(16, 2) gives 38.
        const std::size_t length = std::stoul(output.substr(header + 16, at - header - 16));
        replies.push_back(Json::parse(output.substr(at + 4, length)));
        // Steps over the blank line and the body, in that example to 18 + 4 + 38 = 60, where the
        // next header begins; the body itself is not searched for a header end.
        at += 4 + length;
    }
    return replies;
}

// The error code of the response to `id`, or 0 for a result.
int ErrorOf(const std::vector<Json>& replies, const Json& id)
{
    for (const Json& reply : replies)
        if (reply.contains("id") && reply["id"] == id)
            return reply.contains("error") ? reply["error"]["code"].get<int>() : 0;
    // A missing response is a failure of its own, and returning 1 keeps a caller that expects 0
    // from passing.
    ADD_FAILURE() << "no response to " << id.dump();
    return 1;
}

Json Open(const std::string& uri, const std::string& text)
{
    return Notification("textDocument/didOpen",
                        {{"textDocument", {{"uri", uri}, {"languageId", "st"}, {"version", 1}, {"text", text}}}});
}

struct BrokenCase {
    // Also becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::string input;  // sent after initialize
    Json id;            // the id whose response carries the error (null: the one without an id)
    int code;
};

class BrokenInput : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenInput, GetsTheProtocolsErrorAndTheServerGoesOn)
{
    const std::vector<Json> replies = Replies(kInitialize + GetParam().input + Framed(Request(7, "shutdown")));
    bool found = false;
    // Every error with the case's id is compared, so a fault reported more than once must carry
    // the same code each time.
    for (const Json& reply : replies)
        if (reply.contains("error") && reply["id"] == GetParam().id) {
            EXPECT_EQ(reply["error"]["code"], GetParam().code);
            found = true;
        }
    EXPECT_TRUE(found) << GetParam().name;
    EXPECT_EQ(ErrorOf(replies, 7), 0) << "served after " << GetParam().name;
}

// Nested(2) is "[[]]": sound JSON at any depth, so the parse error for 100000 levels comes from
// the depth alone.
std::string Nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

// The first six cases can't be read as a message and expect a parse error under a null id; the
// twenty nines of HugeLength are more than 64 bits hold. From NotAnObject on the JSON is sound and
// only the request is wrong, and the error carries the request's id where there is an object to
// take it from.
INSTANTIATE_TEST_SUITE_P(
    Messages, BrokenInput,
    ::testing::Values(
        BrokenCase{"NoJson", lsp::Frame("{\"jsonrpc\":"), nullptr, lsp::error::kParseError},
        BrokenCase{"NoLength", "Content-Type: x\r\n\r\n{}", nullptr, lsp::error::kParseError},
        BrokenCase{"BadLength", "Content-Length: 12x\r\n\r\n{}\r\n", nullptr, lsp::error::kParseError},
        BrokenCase{"HugeLength", "Content-Length: 99999999999999999999\r\n\r\n{}\r\n", nullptr, lsp::error::kParseError},
        BrokenCase{"HeaderWithoutColon", "garbage\r\n\r\n", nullptr, lsp::error::kParseError},
        BrokenCase{"DeepNesting", lsp::Frame(Nested(100000)), nullptr, lsp::error::kParseError},
        BrokenCase{"NotAnObject", lsp::Frame("[1,2]"), nullptr, lsp::error::kInvalidRequest},
        BrokenCase{"MethodNotAString", Framed({{"jsonrpc", "2.0"}, {"id", 3}, {"method", 5}}), 3,
                   lsp::error::kInvalidRequest},
        BrokenCase{"UnknownMethod", Framed(Request(4, "textDocument/unknown")), 4, lsp::error::kMethodNotFound},
        BrokenCase{"InitializeTwice", Framed(Request(5, "initialize")), 5, lsp::error::kInvalidRequest}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST(LanguageServer, RequestsBeforeInitializeAreRefusedAndTheLifeCycleSetsTheExitStatus)
{
    int status = -1;
    std::vector<Json> replies =
        Replies(Framed(Request(2, "shutdown")) + Framed(Open("file:///a.st", "x")) + kInitialize + kShutdownExit,
                &status);
    EXPECT_EQ(ErrorOf(replies, 2), lsp::error::kServerNotInitialized);
    EXPECT_EQ(ErrorOf(replies, 1), 0);
    // The refusal of request 2 comes first, so the answer to initialize is at 1. In the protocol 2
    // means incremental synchronisation, where changes come as ranges.
    EXPECT_EQ(replies[1]["result"]["capabilities"]["textDocumentSync"]["change"], 2);
    EXPECT_EQ(replies.size(), 3u) << "a document opened before initialize is not checked";
    EXPECT_EQ(status, 0);

    replies = Replies(kInitialize + Framed(Notification("exit", Json::object())) + Framed(Request(3, "shutdown")),
                      &status);
    EXPECT_EQ(status, 1) << "exit without shutdown";
    EXPECT_EQ(replies.size(), 1u) << "nothing is read after exit";

    replies = Replies(kInitialize + Framed(Request(2, "shutdown")) + Framed(Request(3, "initialize")));
    EXPECT_EQ(ErrorOf(replies, 3), lsp::error::kInvalidRequest);
}

// Before the fault its line holds an ä (two bytes, one UTF-16 unit) and an emoji (four bytes, two
// units), so a column counted in the wrong unit shows. The missing value after ":=" is the only
// fault.
const std::string kProgram = "PROGRAM p\nVAR x : INT; END_VAR\n(* \xc3\xa4\xf0\x9f\x98\x80 *) x := ;\nEND_PROGRAM\n";

TEST(LanguageServer, DiagnosticsCountCharactersInTheAgreedEncoding)
{
    // In UTF-16 units "(* " is 3, the two characters 1 + 2, " *) " 4 and "x := " 5, together 15;
    // in UTF-8 bytes the two characters take 2 + 4, which makes 18. A client that offers no
    // encodings gets UTF-16, the protocol's default.
    struct {
        Json general;
        std::size_t character;  // of the fault after "(* ä😀 *) x := "
    } cases[] = {{Json::object(), 15}, {{{"positionEncodings", {"utf-8", "utf-16"}}}, 18}};
    for (const auto& c : cases) {
        const std::vector<Json> replies =
            Replies(Framed(Request(1, "initialize", {{"capabilities", {{"general", c.general}}}})) +
                    Framed(Open("file:///a.st", kProgram)));
        ASSERT_EQ(replies.size(), 2u);
        const Json& diagnostics = replies[1]["params"]["diagnostics"];
        ASSERT_EQ(diagnostics.size(), 1u);
        EXPECT_EQ(diagnostics[0]["code"], "S1010");
        EXPECT_EQ(diagnostics[0]["range"]["start"], Json({{"line", 2}, {"character", c.character}}));
    }
}

// Each edit is applied on top of the ones before it.
struct Edit {
    Json range;  // null: the whole text
    std::string text;
};

Json Range(int l1, int c1, int l2, int c2)
{
    return {{"start", {{"line", l1}, {"character", c1}}}, {"end", {{"line", l2}, {"character", c2}}}};
}

TEST(LanguageServer, IncrementalDiagnosticsEqualAFullCheckOfTheNewText)
{
    // Columns are in UTF-16 units, as kInitialize offers no other encoding: 2:15 is just before
    // the semicolon of "x := ;". Moving or dropping an edit shifts the places that the later
    // ranges mean.
    const std::vector<Edit> edits = {
        {Range(2, 15, 2, 15), "1"},              // mends the fault
        {Range(2, 0, 2, 0), "(* "},              // opens a comment that runs to the end
        {Range(2, 0, 2, 3), ""},                 // closes it again
        {Range(1, 4, 1, 5), "y"},                // x is no longer declared
        {Range(0, 0, 9, 0), "PROGRAM q\nEND_PROGRAM\n"},  // an end past the text is clamped
        {Range(50, 9, 40, 0), "x"},              // positions outside the text, the wrong way round
        {nullptr, "FUNCTION_BLOCK f\n"},         // the whole text
    };
    std::string input = kInitialize + Framed(Open("file:///a.st", kProgram));
    std::string text = kProgram;
    std::vector<Json> expected;
    int version = 1;
    for (const Edit& edit : edits) {
        Json change = {{"text", edit.text}};
        // The key is left out rather than sent as null: in the protocol a change without a range
        // replaces the whole text.
        if (!edit.range.is_null())
            change["range"] = edit.range;
        input += Framed(Notification("textDocument/didChange",
                                     {{"textDocument", {{"uri", "file:///a.st"}, {"version", ++version}}},
                                      {"contentChanges", {change}}}));
    }
    // The same edits on a copy of the text, each checked in full.
    lsp::Documents documents;
    documents.Open("file:///a.st", {kProgram, "st", 1});
    // Starts over so that both runs give each edit the same version, 2 for the first and 8 for the
    // last.
    version = 1;
    for (const Edit& edit : edits) {
        Json change = {{"text", edit.text}};
        if (!edit.range.is_null())
            change["range"] = edit.range;
        ASSERT_TRUE(documents.Change("file:///a.st", ++version, Json::array({change})));
        expected.push_back(lsp::CheckServer::Diagnostics("file:///a.st", *documents.Find("file:///a.st"),
                                                          lsp::Encoding::Utf16));
    }
    input += Framed(Notification("textDocument/didChange", {{"textDocument", {{"uri", "file:///unknown.st"}}},
                                                          {"contentChanges", Json::array({{{"text", "x"}}})}}));
    const std::vector<Json> replies = Replies(input);
    // One answer to initialize, one set of diagnostics for the open and one for each of the seven
    // edits make nine, so edit i is answered at 2 + i.
    ASSERT_EQ(replies.size(), 2 + edits.size()) << "an unknown document's change publishes nothing";
    for (std::size_t i = 0; i < edits.size(); ++i)
        EXPECT_EQ(replies[2 + i]["params"], expected[i]) << "edit " << i;
    // Two equally wrong results would pass the loop above, so the mended first step and the final
    // text are also held against known values.
    EXPECT_TRUE(replies[2]["params"]["diagnostics"].empty());
    EXPECT_EQ(documents.Find("file:///a.st")->text, "FUNCTION_BLOCK f\n");
}

Json At(const std::string& uri, int line, int character)
{
    return {{"textDocument", {{"uri", uri}}}, {"position", {{"line", line}, {"character", character}}}};
}

// The same model as the editor's answers the requests about a place.
TEST(LanguageServer, HoverDefinitionReferencesSymbolsAndCompletion)
{
    const std::string text = "PROGRAM p\nVAR t : TON; level : INT := 3; (* litres *) END_VAR\n"
                             "level := level + 1;\nt.\nEND_PROGRAM\n";
    // Lies inside the first "level". With the declaration left out, the write at 2:0 and the read
    // at 2:9 remain, hence the two results below.
    Json references = At("file:///a.st", 2, 1);
    references["context"] = {{"includeDeclaration", false}};
    const std::vector<Json> replies =
        Replies(kInitialize + Framed(Open("file:///a.st", text)) +
                Framed(Request(2, "textDocument/hover", At("file:///a.st", 2, 10))) +
                Framed(Request(3, "textDocument/definition", At("file:///a.st", 2, 10))) +
                Framed(Request(4, "textDocument/references", references)) +
                Framed(Request(5, "textDocument/documentSymbol", {{"textDocument", {{"uri", "file:///a.st"}}}})) +
                Framed(Request(6, "textDocument/completion", At("file:///a.st", 3, 2))) +
                Framed(Request(7, "textDocument/hover", At("file:///unknown.st", 0, 0))) +
                Framed(Request(8, "textDocument/hover", At("file:///a.st", 900, 900))));
    // Only results are kept, and indexing a missing id makes a null value. A null answer therefore
    // needs count as well, to tell it from no answer.
    std::map<int, Json> results;
    for (const Json& reply : replies)
        if (reply.contains("id") && reply.contains("result"))
            results[reply["id"].get<int>()] = reply["result"];
    EXPECT_EQ(results[2]["contents"]["value"], "VAR level : INT := 3 (* litres *)");
    EXPECT_EQ(results[3]["range"]["start"], Json({{"line", 1}, {"character", 13}}));
    ASSERT_EQ(results[4].size(), 2u);
    EXPECT_EQ(results[4][1]["range"]["start"], Json({{"line", 2}, {"character", 9}}));
    ASSERT_GE(results[5].size(), 3u);
    EXPECT_EQ(results[5][0]["name"], "p");
    std::vector<std::string> labels;
    for (const Json& item : results[6])
        labels.push_back(item["label"]);
    EXPECT_EQ(labels, (std::vector<std::string>{"IN", "PT", "Q", "ET"}));
    EXPECT_EQ(ErrorOf(replies, 7), lsp::error::kInvalidParams);
    EXPECT_TRUE(results.count(8) == 1 && results[8].is_null()) << "a place past the text is its end";
}

// Rename, its refusals and signature help, from the same planner as the editor's.
TEST(LanguageServer, RenameSignatureHelpAndSkeletons)
{
    // The call on the fourth line isn't closed and the IF has no THEN, so signature help and
    // completion are asked of an unfinished program.
    const std::string text = "PROGRAM p\nVAR t : TON; level : INT; END_VAR\n"
                             "level := level + 1;\nt(IN := TRUE, \nIF\nEND_PROGRAM\n";
    Json rename = At("file:///a.st", 2, 2);
    rename["newName"] = "height";
    Json taken = rename;
    taken["newName"] = "t";
    // The skeleton is expected in snippet form, so this client announces snippet support, which
    // kInitialize does not.
    const Json snippets = {{"capabilities", {{"textDocument", {{"completion", {{"completionItem", {{"snippetSupport", true}}}}}}}}}};
    const std::vector<Json> replies =
        Replies(Framed(Request(1, "initialize", snippets)) + Framed(Open("file:///a.st", text)) +
                Framed(Request(2, "textDocument/prepareRename", At("file:///a.st", 2, 11))) +
                Framed(Request(3, "textDocument/rename", rename)) +
                Framed(Request(4, "textDocument/rename", taken)) +
                Framed(Request(5, "textDocument/prepareRename", At("file:///a.st", 2, 6))) +
                Framed(Request(6, "textDocument/signatureHelp", At("file:///a.st", 3, 14))) +
                Framed(Request(7, "textDocument/signatureHelp", At("file:///a.st", 2, 3))) +
                Framed(Request(8, "textDocument/completion", At("file:///a.st", 4, 2))));
    std::map<int, Json> results;
    std::map<int, Json> errors;
    for (const Json& reply : replies) {
        if (reply.contains("id") && reply.contains("result"))
            results[reply["id"].get<int>()] = reply["result"];
        if (reply.contains("id") && reply.contains("error"))
            errors[reply["id"].get<int>()] = reply["error"];
    }
    EXPECT_EQ(results[2]["range"]["start"], Json({{"line", 2}, {"character", 9}}));
    EXPECT_EQ(results[2]["placeholder"], "level");
    const Json& edits = results[3]["changes"]["file:///a.st"];
    // The declaration at 1:13 and the uses at 2:0 and 2:9; the declaration comes first.
    ASSERT_EQ(edits.size(), 3u);
    EXPECT_EQ(edits[0]["range"]["start"], Json({{"line", 1}, {"character", 13}}));
    EXPECT_EQ(edits[2]["newText"], "height");
    EXPECT_EQ(errors[4]["code"], lsp::error::kRequestFailed);
    EXPECT_EQ(errors[4]["message"], "\"t\" is already declared here (line 2)");
    EXPECT_EQ(errors[5]["code"], lsp::error::kRequestFailed) << "':=' names nothing";
    EXPECT_EQ(results[6]["signatures"][0]["label"], "TON(IN : BOOL, PT : TIME) => Q : BOOL, ET : TIME");
    // 3:14 is after the comma of "t(IN := TRUE, ", so the second parameter, index 1, is the active
    // one.
    EXPECT_EQ(results[6]["signatures"][0]["activeParameter"], 1);
    // The label is a pair of offsets into the signature's text, end exclusive: "PT : TIME" starts
    // at 15 and ends before 24, the closing parenthesis.
    EXPECT_EQ(results[6]["signatures"][0]["parameters"][1]["label"], Json({15, 24}));
    EXPECT_TRUE(results.count(7) == 1 && results[7].is_null());
    bool skeleton = false;
    for (const Json& item : results[8])
        if (item["label"] == "IF ... END_IF") {
            skeleton = true;
            // $0 marks where the caret ends up, and format 2 tells the client to read the text as
            // a snippet.
            EXPECT_EQ(item["insertText"], "IF $0 THEN\n    \nEND_IF;");
            EXPECT_EQ(item["insertTextFormat"], 2);
        }
    EXPECT_TRUE(skeleton);
}

// Quick fixes, parameter hints and semantic tokens, from the model's fixes and lexical pieces.
TEST(LanguageServer, CodeActionsInlayHintsAndSemanticTokens)
{
    const std::string text = "PROGRAM p\nVAR n : INT; END_VAR\nb := n + 1;\nn := LIMIT(0, n, 9);\nEND_PROGRAM\n";
    // 2:0 is the undeclared b, and 3:12 lies among the arguments of LIMIT.
    Json actions = {{"textDocument", {{"uri", "file:///a.st"}}}, {"range", Range(2, 0, 2, 0)}};
    Json rewrite = {{"textDocument", {{"uri", "file:///a.st"}}}, {"range", Range(3, 12, 3, 12)}};
    Json hints = {{"textDocument", {{"uri", "file:///a.st"}}}, {"range", Range(0, 0, 9, 0)}};
    const std::vector<Json> replies =
        Replies(kInitialize + Framed(Open("file:///a.st", text)) +
                Framed(Request(2, "textDocument/codeAction", actions)) +
                Framed(Request(3, "textDocument/codeAction", rewrite)) +
                Framed(Request(4, "textDocument/inlayHint", hints)) +
                Framed(Request(5, "textDocument/semanticTokens/full", {{"textDocument", {{"uri", "file:///a.st"}}}})));
    std::map<int, Json> results;
    for (const Json& reply : replies)
        if (reply.contains("id") && reply.contains("result"))
            results[reply["id"].get<int>()] = reply["result"];
    ASSERT_EQ(results[2].size(), 1u);
    EXPECT_EQ(results[2][0]["title"], "Declare 'b : INT' in VAR");
    EXPECT_EQ(results[2][0]["kind"], "quickfix");
    const Json& edit = results[2][0]["edit"]["changes"]["file:///a.st"][0];
    // An insertion just before END_VAR: "VAR n : INT; " is 13 characters, and the trailing space
    // of the new text keeps the two apart.
    EXPECT_EQ(edit["range"], Range(1, 13, 1, 13));
    EXPECT_EQ(edit["newText"], "b : INT; ");
    ASSERT_EQ(results[3].size(), 1u);
    EXPECT_EQ(results[3][0]["title"], "Write the arguments with their parameter names");
    // One hint for each argument of LIMIT; the first stands at the 0, after the 11 characters of
    // "n := LIMIT(".
    ASSERT_EQ(results[4].size(), 3u);
    EXPECT_EQ(results[4][0]["label"], "MN:");
    EXPECT_EQ(results[4][0]["position"], Json({{"line", 3}, {"character", 11}}));
    // The first tokens: PROGRAM (keyword 0) at 0:0, p (a POU: type 1) at 0:8.
    const Json& data = results[5]["data"];
    ASSERT_GE(data.size(), 10u);
    // Five numbers make a token: line and start as distances from the token before, then length,
    // type and modifiers. PROGRAM is 0 0 7 0 0, and p, 8 further on the same line, is 0 8 1 1 0.
    EXPECT_EQ(std::vector<int>(data.begin(), data.begin() + 10), (std::vector<int>{0, 0, 7, 0, 0, 0, 8, 1, 1, 0}));
}

// The .st files of a folder are one program: a name declared in another
// file is found there, its references are in every file, and the workspace
// symbols list them all.
TEST(LanguageServer, DefinitionReferencesAndSymbolsAcrossTheFilesOfAFolder)
{
    testsupport::TempFolder folder("quill-lsp");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete on disk before the server runs. Initialize names no folder: the server gets to
    // lib.st through the uri of the opened document.
    std::ofstream(folder.File("lib.st")) << "FUNCTION_BLOCK Pump\nVAR_INPUT speed : INT; END_VAR\nEND_FUNCTION_BLOCK\n";
    // Holds the name but isn't an .st file, so it must add no reference.
    std::ofstream(folder.File("notes.txt")) << "Pump";
    // The space in the file name makes the uri need an escape, checked as %20 at the end.
    const std::string uri = lsp::UriOfPath(folder.File("main program.st"));
    const std::string text = "PROGRAM main\nVAR pump1 : Pump; pump2 : Pump; END_VAR\npump1(speed := 1);\nEND_PROGRAM\n";
    // The opened document is on disk too, yet must count once: the references to Pump are its
    // declaration in lib.st and two uses here, three in all.
    std::ofstream(folder.File("main program.st")) << text;
    // The program's main renamed: main is declared here; and a rename to a name lib.st declares.
    Json rename = At(uri, 0, 9);
    rename["newName"] = "Plant";
    Json taken = At(uri, 0, 9);
    // Differs from Pump only in case and is refused all the same, since names are compared without
    // case.
    taken["newName"] = "pump";
    std::ofstream(folder.File("more.st")) << "CONFIGURATION c RESOURCE r ON CPU PROGRAM run : main; END_RESOURCE END_CONFIGURATION\n";
    const std::vector<Json> replies =
        Replies(kInitialize + Framed(Open(uri, text)) + Framed(Request(2, "textDocument/definition", At(uri, 1, 13))) +
                Framed(Request(3, "textDocument/references", At(uri, 1, 13))) +
                Framed(Request(4, "workspace/symbol", {{"query", "PU"}})) +
                Framed(Request(5, "textDocument/references", At(uri, 1, 5))) +
                Framed(Request(6, "textDocument/rename", rename)) + Framed(Request(7, "textDocument/rename", taken)) +
                Framed(Request(8, "textDocument/hover", At(uri, 1, 13))));
    std::map<int, Json> results;
    for (const Json& reply : replies)
        if (reply.contains("id") && reply.contains("result"))
            results[reply["id"].get<int>()] = reply["result"];
    const std::string lib = lsp::UriOfPath(folder.File("lib.st"));
    EXPECT_EQ(results[2]["uri"], lib);
    EXPECT_EQ(results[2]["range"]["start"], Json({{"line", 0}, {"character", 15}}));
    ASSERT_EQ(results[3].size(), 3u);
    EXPECT_EQ(results[3][0]["uri"], lib) << "the declaration first";
    EXPECT_EQ(results[3][1]["uri"], uri);
    EXPECT_EQ(results[3][2]["range"]["start"], Json({{"line", 1}, {"character", 26}}));
    std::vector<std::string> names;
    for (const Json& symbol : results[4])
        names.push_back(symbol["name"].get<std::string>() + "@" +
                        (symbol["location"]["uri"] == lib ? "lib" : "main"));
    // The order of the files isn't part of the check; after sorting by bytes the capital P comes
    // first.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Pump@lib", "pump1@main", "pump2@main"}));
    ASSERT_EQ(results[5].size(), 2u) << "a local name stays in its file";
    EXPECT_TRUE(results[5][0]["uri"] == uri && results[5][1]["uri"] == uri);
    const Json& changes = results[6]["changes"];
    // Two files change: the one that declares main, and more.st, which names it at column 48,
    // after "PROGRAM run : ".
    ASSERT_EQ(changes.size(), 2u) << changes.dump();
    EXPECT_EQ(changes[uri][0]["newText"], "Plant");
    const Json& more = changes[lsp::UriOfPath(folder.File("more.st"))];
    ASSERT_EQ(more.size(), 1u);
    EXPECT_EQ(more[0]["range"]["start"], Json({{"line", 0}, {"character", 48}}));
    EXPECT_EQ(ErrorOf(replies, 7), lsp::error::kRequestFailed) << "Pump is declared in lib.st";
    EXPECT_EQ(results[8]["contents"]["value"], "FUNCTION_BLOCK Pump");
    EXPECT_EQ(lsp::PathOfUri(uri), folder.File("main program.st"));
    EXPECT_EQ(uri.substr(uri.size() - 17), "main%20program.st");
    // A uri with a server name, or of another scheme than file, gives no path.
    EXPECT_FALSE(lsp::PathOfUri("file://server/share/a.st").has_value());
    EXPECT_FALSE(lsp::PathOfUri("untitled:a.st").has_value());
}

TEST(LanguageServer, PositionsConvertBothWaysAndClampToTheText)
{
    // By byte offset: a is 0, ä 1 to 2, the emoji 3 to 6, z 7, the line break 8 and 9, "next" 10
    // to 13. So 0:4 in UTF-16 passes 1 + 1 + 2 units and lands on z at 7, and character 99 stops
    // at 8, before the line break.
    const std::string text = "a\xc3\xa4\xf0\x9f\x98\x80z\r\nnext";
    struct {
        lsp::Position position;
        lsp::Encoding encoding;
        std::size_t offset;
    } cases[] = {
        {{0, 2}, lsp::Encoding::Utf16, 3},  {{0, 4}, lsp::Encoding::Utf16, 7}, {{0, 99}, lsp::Encoding::Utf16, 8},
        {{0, 99}, lsp::Encoding::Utf8, 8},  {{1, 2}, lsp::Encoding::Utf8, 12}, {{7, 0}, lsp::Encoding::Utf8, 14},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lsp::OffsetOf(text, c.position, c.encoding), c.offset) << c.position.line << ":" << c.position.character;
        // A clamped position doesn't come back as it was: 0:99 ends at offset 8, which is
        // character 5 in UTF-16.
        if (c.position.character < 99 && c.position.line < 7) {
            const lsp::Position back = lsp::PositionOf(text, c.offset, c.encoding);
            EXPECT_EQ(back.character, c.position.character);
        }
    }
}

} // namespace
