// `quill lsp` on a program of 30,000 lines: a keystroke (an incremental
// change of one character) to the diagnostics published for the new text.
#include <string>

#include <benchmark/benchmark.h>

#include "host/cli/lsp/CheckServer.h"
#include "host/cli/lsp/Connection.h"

namespace {

std::string Program(int lines)
{
    std::string text = "PROGRAM p\nVAR level : INT; count : DINT; on : BOOL; END_VAR\n";
    for (int i = 2; i < lines - 1; i += 3)
        text += "IF level > " + std::to_string(i) + " THEN\n  count := count + 1; (* one more *)\nEND_IF;\n";
    return text + "END_PROGRAM\n";
}

void KeystrokeToDiagnostics(benchmark::State& state)
{
    std::size_t published = 0;
    lsp::Connection connection([&published](const std::string& framed) { published += framed.size(); });
    lsp::CheckServer server(connection);
    connection.Handle(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}})");
    const lsp::Json open = {{"jsonrpc", "2.0"},
                            {"method", "textDocument/didOpen"},
                            {"params", {{"textDocument", {{"uri", "file:///p.st"}, {"languageId", "st"}, {"version", 1},
                                                          {"text", Program(static_cast<int>(state.range(0)))}}}}}};
    connection.Handle(open.dump());
    int version = 1;
    bool insert = true;
    for (auto _ : state) {
        // Types a space into the middle of the text, then takes it away again.
        const lsp::Json range = {{"start", {{"line", state.range(0) / 2}, {"character", 0}}},
                                 {"end", {{"line", state.range(0) / 2}, {"character", insert ? 0 : 1}}}};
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
BENCHMARK(KeystrokeToDiagnostics)->Arg(1000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace
