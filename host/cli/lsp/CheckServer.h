// The language side of `quill lsp`: keeps the documents a client opens,
// publishes the checker's diagnostics for each one on open and on every
// change, and answers hover, definition, references, document symbols,
// completion, signature help and rename from the text's model. A document whose name ends in ".st" (or whose language is "st")
// is an ST compilation unit; any other is SEQ block code.
#pragma once

#include "host/cli/lsp/Connection.h"
#include "host/cli/lsp/Documents.h"
#include "platform/seqcheck/ModelCache.h"
#include "platform/seqcheck/NavigationFixes.h"
#include "platform/seqcheck/Symbols.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>
#include <string>

namespace lsp {

class CheckServer {
public:
    explicit CheckServer(Connection& connection);

    // The "publishDiagnostics" params for a text as a whole check finds it.
    static Json Diagnostics(const std::string& uri, const Document& document, Encoding encoding);

private:
    struct Place;
    Place PlaceOf(const Json& params);
    Json RangeOf(const Place& place, const seqcheck::Name& name) const;
    Json CodeAction(const Place& place, const seqcheck::Fix& fix, const char* kind) const;

    // A file of the several-files program: an open document or a .st file
    // read from its folder.
    struct ProgramFile {
        std::string uri;
        std::string_view text;
        const seqcheck::Model* model;
    };
    // The .st files in the folder of `uri` (an open document's text where
    // the client has it open), `uri` itself first; just `uri` for a
    // document that is no local .st file.
    std::vector<ProgramFile> ProgramOf(const std::string& uri);
    Json Location(const ProgramFile& file, const seqcheck::Name& name) const;
    std::optional<std::pair<ProgramFile, int>> ProgramDeclaration(const Place& place);
    Json ProgramReferences(const Place& place, int symbol, bool declaration);
    Json ProgramRenames(const Place& place, int symbol, const std::string& newName);
    Json WorkspaceSymbols(const std::string& query);
    void ServeModelRequests();
    Json Initialize(const Json& params);
    void Publish(const std::string& uri);

    Connection& m_connection;
    Documents m_documents;
    bool m_snippets = false;  // the client takes completion items as snippets
    // Per open document: the model and diagnostics of its last version.
    std::map<std::string, seqcheck::ModelCache> m_checks;
    // The .st files of the programs of the open documents that are not open themselves, by path.
    std::map<std::string, seqcheck::ModelCache> m_files;
};

// Serves a whole conversation held in memory, for tests and fuzzing: the
// framed messages the server writes, one after another.
std::string ServeText(const std::string& input, int* exitStatus = nullptr);

}  // namespace lsp
