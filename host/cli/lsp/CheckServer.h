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
    void ServeModelRequests();
    Json Initialize(const Json& params);
    void Publish(const std::string& uri);

    Connection& m_connection;
    Documents m_documents;
    bool m_snippets = false;  // the client takes completion items as snippets
    // Per open document: the model and diagnostics of its last version.
    std::map<std::string, seqcheck::ModelCache> m_checks;
};

// Serves a whole conversation held in memory, for tests and fuzzing: the
// framed messages the server writes, one after another.
std::string ServeText(const std::string& input, int* exitStatus = nullptr);

}  // namespace lsp
