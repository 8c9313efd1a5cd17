// `quill lsp` on a program of 30,000 lines: a keystroke (an incremental
// change of one character) to the diagnostics published for the new text,
// in one long PROGRAM and in a library of many small POUs (where only the
// POU typed into is checked again); and requests about a place in a text
// of 50,000 lines that has not changed since the last one.
#include <string>

#include <benchmark/benchmark.h>

#include "host/cli/lsp/CheckServer.h"
#include "host/cli/lsp/Connection.h"

namespace {

std::string Program(int lines)
{
    std::string text = "PROGRAM p\nVAR level : INT; count : DINT; ready : BOOL; END_VAR\n";
    for (int i = 2; i < lines - 1; i += 3)
        text += "IF level > " + std::to_string(i) + " THEN\n  count := count + 1; (* one more *)\nEND_IF;\n";
    return text + "END_PROGRAM\n";
}

// Function blocks of 30 lines (and an empty one) for each 30 of `lines`.
std::string Library(int lines)
{
    std::string text;
    for (int n = 0; n * 30 < lines; ++n) {
        text += "FUNCTION_BLOCK Block" + std::to_string(n) +
                "\nVAR_INPUT level : INT; END_VAR\nVAR_OUTPUT count : DINT; END_VAR\nVAR ready : BOOL; END_VAR\n";
        for (int i = 0; i < 8; ++i)
            text += "IF level > " + std::to_string(i) + " THEN\n  count := count + 1; (* one more *)\nEND_IF;\n";
        text += "ready := count > 3;\nEND_FUNCTION_BLOCK\n\n";
    }
    return text;
}

void Open(lsp::Connection& connection, const char* uri, const std::string& text)
{
    connection.Handle(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}})");
    const lsp::Json open = {{"jsonrpc", "2.0"},
                            {"method", "textDocument/didOpen"},
                            {"params", {{"textDocument", {{"uri", uri}, {"languageId", ""}, {"version", 1}, {"text", text}}}}}};
    connection.Handle(open.dump());
}

void Keystrokes(benchmark::State& state, const std::string& text, int line)
{
    std::size_t published = 0;
    lsp::Connection connection([&published](const std::string& framed) { published += framed.size(); });
    lsp::CheckServer server(connection);
    Open(connection, "file:///p.st", text);
    int version = 1;
    bool insert = true;
    for (auto _ : state) {
        // Types a space at the start of a line of statements, then takes it away again.
        const lsp::Json range = {{"start", {{"line", line}, {"character", 0}}},
                                 {"end", {{"line", line}, {"character", insert ? 0 : 1}}}};
        const lsp::Json change = {
            {"jsonrpc", "2.0"},
            {"method", "textDocument/didChange"},
            {"params", {{"textDocument", {{"uri", "file:///p.st"}, {"version", ++version}}},
                        {"contentChanges", {{{"range", range}, {"text", insert ? " " : ""}}}}}}};
        connection.Handle(change.dump());
        insert = !insert;
    }
    benchmark::DoNotOptimize(published);
}

void KeystrokeToDiagnostics(benchmark::State& state)
{
    Keystrokes(state, Program(static_cast<int>(state.range(0))), static_cast<int>(state.range(0) / 2));
}
BENCHMARK(KeystrokeToDiagnostics)->Arg(1000)->Arg(30000)->Unit(benchmark::kMillisecond);

void KeystrokeInALibrary(benchmark::State& state)
{
    // Line 5 of the middle block (of 31 lines with the empty one after it): its first IF.
    const int blocks = static_cast<int>((state.range(0) + 29) / 30);
    Keystrokes(state, Library(static_cast<int>(state.range(0))), blocks / 2 * 31 + 4);
}
BENCHMARK(KeystrokeInALibrary)->Arg(1000)->Arg(30000)->Unit(benchmark::kMillisecond);

// A SEQ block of about `lines` lines (the editor benchmarks' shape).
std::string Block(int lines)
{
    std::string text = "VAR count : DINT; pumpOn : BOOL; END_VAR\nINITIAL_STEP S0: END_STEP\n";
    for (int n = 1; n * 6 < lines; ++n)
        text += "STEP S" + std::to_string(n) + ": END_STEP\nTRANSITION FROM S" + std::to_string(n - 1) + " TO S" +
                std::to_string(n) + " := count > 3; END_TRANSITION\nACTION A" + std::to_string(n) +
                ":\n  count := count + 1;\n  pumpOn := count > 100;\nEND_ACTION\n";
    return text;
}

void Request(benchmark::State& state, const char* method)
{
    std::size_t answered = 0;
    lsp::Connection connection([&answered](const std::string& framed) { answered += framed.size(); });
    lsp::CheckServer server(connection);
    const int lines = static_cast<int>(state.range(0));
    Open(connection, "file:///b.seq", Block(lines));
    // "count" in the last action's first statement.
    const lsp::Json request = {{"jsonrpc", "2.0"},
                               {"id", 2},
                               {"method", method},
                               {"params", {{"textDocument", {{"uri", "file:///b.seq"}}},
                                           {"position", {{"line", lines / 6 * 6 - 3}, {"character", 4}}}}}};
    const std::string message = request.dump();
    for (auto _ : state)
        connection.Handle(message);
    benchmark::DoNotOptimize(answered);
}

void Completion(benchmark::State& state) { Request(state, "textDocument/completion"); }
void Hover(benchmark::State& state) { Request(state, "textDocument/hover"); }
void Definition(benchmark::State& state) { Request(state, "textDocument/definition"); }
void DocumentSymbols(benchmark::State& state) { Request(state, "textDocument/documentSymbol"); }
BENCHMARK(Completion)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(Hover)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(Definition)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(DocumentSymbols)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
