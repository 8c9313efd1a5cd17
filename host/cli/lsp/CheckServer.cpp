#include "host/cli/lsp/CheckServer.h"

#include "platform/seqcheck/Check.h"

#include <sstream>

namespace lsp {
namespace {

const std::string& Text(const Json& object, const char* name)
{
    const Json& value = object.at(name);
    if (!value.is_string())
        throw RpcError(error::kInvalidParams, std::string("\"") + name + "\" is no string");
    return value.get_ref<const std::string&>();
}

long long Version(const Json& document)
{
    const Json& value = document.at("version");
    return value.is_number_integer() ? value.get<long long>() : 0;
}

bool IsStructuredText(const std::string& uri, const std::string& languageId)
{
    std::string tail = uri.size() >= 3 ? uri.substr(uri.size() - 3) : uri;
    for (char& c : tail)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return tail == ".st" || languageId == "st" || languageId == "iecst" || languageId == "structured-text";
}

// Whether the client offers positions counted in bytes.
bool OffersUtf8(const Json& params)
{
    const Json* general = params.is_object() && params.contains("capabilities") &&
                                  params["capabilities"].is_object() && params["capabilities"].contains("general")
                              ? &params["capabilities"]["general"]
                              : nullptr;
    if (general == nullptr || !general->is_object() || !general->contains("positionEncodings") ||
        !(*general)["positionEncodings"].is_array())
        return false;
    for (const Json& encoding : (*general)["positionEncodings"])
        if (encoding == "utf-8")
            return true;
    return false;
}

}  // namespace

CheckServer::CheckServer(Connection& connection) : m_connection(connection)
{
    m_connection.OnRequest("initialize", [this](const Json& params) { return Initialize(params); });
    m_connection.OnNotification("textDocument/didOpen", [this](const Json& params) {
        const Json& item = params.at("textDocument");
        const std::string& uri = Text(item, "uri");
        const std::string languageId = item.contains("languageId") && item["languageId"].is_string()
                                           ? item["languageId"].get<std::string>()
                                           : std::string();
        m_documents.Open(uri, {Text(item, "text"), languageId, Version(item)});
        Publish(uri);
    });
    m_connection.OnNotification("textDocument/didChange", [this](const Json& params) {
        const Json& item = params.at("textDocument");
        const std::string& uri = Text(item, "uri");
        if (m_documents.Change(uri, Version(item), params.at("contentChanges")))
            Publish(uri);
    });
    m_connection.OnNotification("textDocument/didClose", [this](const Json& params) {
        const std::string& uri = Text(params.at("textDocument"), "uri");
        if (m_documents.Find(uri) == nullptr)
            return;
        m_documents.Close(uri);
        m_connection.Notify("textDocument/publishDiagnostics", {{"uri", uri}, {"diagnostics", Json::array()}});
    });
}

Json CheckServer::Initialize(const Json& params)
{
    const Encoding encoding = OffersUtf8(params) ? Encoding::Utf8 : Encoding::Utf16;
    m_documents.SetEncoding(encoding);
    return {{"capabilities",
             {{"positionEncoding", encoding == Encoding::Utf8 ? "utf-8" : "utf-16"},
              {"textDocumentSync", {{"openClose", true}, {"change", 2}}}}},
            {"serverInfo", {{"name", "quill"}}}};
}

Json CheckServer::Diagnostics(const std::string& uri, const Document& document, Encoding encoding)
{
    const seqcheck::Mode mode = IsStructuredText(uri, document.languageId) ? seqcheck::Mode::CompilationUnit
                                                                           : seqcheck::Mode::SeqBlock;
    Json list = Json::array();
    for (const seqcheck::Diagnostic& d : seqcheck::Check(document.text, mode)) {
        // The checker counts lines and byte columns from 1.
        const std::size_t line = static_cast<std::size_t>(std::max(1, d.line) - 1);
        const std::size_t offset = std::min(LineStart(document.text, line) + static_cast<std::size_t>(std::max(1, d.column) - 1),
                                            document.text.size());
        const Position start = PositionOf(document.text, offset, encoding);
        Position end = PositionOf(document.text, offset + 1, encoding);
        if (end.line != start.line)
            end = start;
        list.push_back({{"range", {{"start", ToJson(start)}, {"end", ToJson(end)}}},
                        {"severity", d.severity == seqcheck::Severity::Error ? 1 : 2},
                        {"code", d.code},
                        {"source", "quill"},
                        {"message", d.message}});
    }
    return {{"uri", uri}, {"version", document.version}, {"diagnostics", std::move(list)}};
}

void CheckServer::Publish(const std::string& uri)
{
    const Document* document = m_documents.Find(uri);
    if (document != nullptr)
        m_connection.Notify("textDocument/publishDiagnostics",
                            Diagnostics(uri, *document, m_documents.GetEncoding()));
}

std::string ServeText(const std::string& input, int* exitStatus)
{
    std::string output;
    Connection connection([&output](const std::string& framed) { output += framed; });
    CheckServer server(connection);
    std::istringstream in(input);
    const int status = connection.Serve(in);
    if (exitStatus != nullptr)
        *exitStatus = status;
    return output;
}

}  // namespace lsp
