// `quill lsp`: a language server on standard input and output.
#include "host/cli/commands/Command.h"
#include "host/cli/lsp/CheckServer.h"
#include "host/cli/lsp/Connection.h"

#include <iostream>

namespace cli {

void RunLsp(const CommandArguments&)
{
    // Untied, so that reading std::cin does not flush std::cout; the writer below flushes by
    // itself.
    std::cin.tie(nullptr);
    // A framed message is written by its byte count and flushed at once, because a client waiting
    // for the answer would otherwise hang on buffered output.
    lsp::Connection connection([](const std::string& framed) {
        std::cout.write(framed.data(), static_cast<std::streamsize>(framed.size()));
        std::cout.flush();
    });
    lsp::CheckServer server(connection);
    const int status = connection.Serve(std::cin);
    // Serve's status becomes the exit status; 0 returns normally.
    if (status != 0)
        throw CommandExit(status);
}

void PrintLspDetails(std::ostream& out)
{
    out << "\nSpeaks the Language Server Protocol 3.17 (JSON-RPC) on standard input and output, for\n"
           "editors such as VS Code, Neovim and Emacs: files ending in .st are ST code, any other\n"
           "file is SEQ block code; each open file gets the checker's diagnostics on open and on\n"
           "every change. The README says how to set up each editor.\n";
}

}  // namespace cli
