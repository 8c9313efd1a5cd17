// Any bytes on the language server's input, as they come and after an
// initialize so that they reach the handlers: the server answers with framed
// JSON and never fails.
#include "host/cli/lsp/CheckServer.h"
#include "host/cli/lsp/Connection.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Serve(const std::string& input)
{
    const std::string output = lsp::ServeText(input);
    if (!output.empty() && output.rfind("Content-Length: ", 0) != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    Serve(input);
    static const std::string initialize =
        lsp::Frame(R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":{}}})");
    Serve(initialize + input);
    return 0;
}
