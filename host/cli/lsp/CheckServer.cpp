/*
 * Answers language server messages about Structured Text files and SEQ blocks. Notifications
 * update the open documents and publish diagnostics; most requests turn their params into a Place
 * and put it to the seqcheck functions. Models are cached by URI for open documents and by path
 * for files on disk. A model's names are views into the cache's text, so an offset is a difference
 * of pointers into that same text. Questions about program-wide names go on to neighbouring files
 * through ProgramOf. Initialize settles the position encoding and snippet support, so it comes
 * before the other messages.
 */
#include "host/cli/lsp/CheckServer.h"

#include "host/cli/lsp/Folder.h"

#include "platform/seqcheck/Navigation.h"
#include "platform/seqcheck/NavigationFixes.h"
#include "platform/seqcheck/NavigationParts.h"
#include "platform/seqcheck/NavigationRename.h"
#include "platform/seqcheck/NavigationSignature.h"
#include "platform/seqcheck/NavigationTokens.h"

#include <algorithm>
#include <sstream>

namespace lsp {
namespace {

// The result refers into `object` and lives only as long as it does. at() throws when the member
// is missing; a member that is no string becomes an invalid-params error.
const std::string& Text(const Json& object, const char* name)
{
    const Json& value = object.at(name);
    if (!value.is_string())
        throw RpcError(error::kInvalidParams, std::string("\"") + name + "\" is no string");
    return value.get_ref<const std::string&>();
}

// A version that is no integer, such as null, counts as 0, while a missing one makes at() throw.
long long Version(const Json& document)
{
    const Json& value = document.at("version");
    return value.is_number_integer() ? value.get<long long>() : 0;
}

// Either the file ending or the language id is enough. The ending is compared with ASCII capitals
// folded, so "MAIN.ST" matches; a URI of fewer than three characters is compared whole and cannot
// match.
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
    // Each level is tested before it is indexed, because operator[] on a const Json requires the
    // key to be there.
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

// Whatever is not recognised as Structured Text is read as a SEQ block, a document of unknown
// language included.
seqcheck::Mode ModeOf(const std::string& uri, const Document& document)
{
    return IsStructuredText(uri, document.languageId) ? seqcheck::Mode::CompilationUnit : seqcheck::Mode::SeqBlock;
}

// The protocol's kinds: Function 12, Variable 13, Method 6, Struct 23, EnumMember 22, Field 8,
// Event 24 (steps and transitions), Module 2.
int SymbolKindOf(const std::string& kind)
{
    if (kind == "FUNCTION" || kind == "FUNCTION_BLOCK" || kind == "PROGRAM" || kind == "ACTION")
        return 12;
    if (kind == "METHOD")
        return 6;
    if (kind == "TYPE")
        return 23;
    if (kind == "STEP" || kind == "INITIAL_STEP" || kind == "TRANSITION")
        return 24;
    if (kind == "CONFIGURATION" || kind == "RESOURCE")
        return 2;
    // Kinds not named above are shown as variables, so a kind without a case of its own still gets
    // a valid number.
    return 13;
}

// These are the protocol's completion kinds, which are numbered apart from the symbol kinds of
// SymbolKindOf: an event is 23 here and 24 there.
int CompletionKindOf(seqcheck::Completion::Kind kind)
{
    switch (kind) {
    case seqcheck::Completion::Member: return 5;      // Field
    case seqcheck::Completion::Pou: return 3;         // Function
    case seqcheck::Completion::Type: return 7;        // Class
    case seqcheck::Completion::Step: return 23;       // Event
    case seqcheck::Completion::Action: return 2;      // Method
    case seqcheck::Completion::Keyword: return 14;
    case seqcheck::Completion::Function: return 3;
    case seqcheck::Completion::EnumValue: return 20;  // EnumMember
    case seqcheck::Completion::Skeleton: return 15;   // Snippet
    default: return 6;                                // Variable
    }
}

// Whether the client takes completion items as snippets ("$0" the caret).
bool TakesSnippets(const Json& params)
{
    // Goes down one nested object per key; a level that is missing or no object means that the
    // client takes no snippets.
    const Json* at = &params;
    for (const char* key : {"capabilities", "textDocument", "completion", "completionItem"}) {
        if (!at->is_object() || !at->contains(key))
            return false;
        at = &(*at)[key];
    }
    return at->is_object() && at->value("snippetSupport", false) == true;
}

// A skeleton as a snippet: its text with '$', '}' and '\\' escaped and "$0" at the caret.
std::string Snippet(const seqcheck::Completion& c)
{
    std::string snippet;
    // The loop runs one past the last character so that a caret at the very end still gets its
    // "$0": the text a$b with the caret at 3 becomes a\$b$0.
    for (std::size_t i = 0; i <= c.insert.size(); ++i) {
        if (i == c.caret)
            snippet += "$0";
        if (i == c.insert.size())
            break;
        if (c.insert[i] == '$' || c.insert[i] == '}' || c.insert[i] == '\\')
            snippet += '\\';
        snippet += c.insert[i];
    }
    return snippet;
}

Json CompletionItem(const seqcheck::Completion& c, bool snippets)
{
    Json item = {{"label", c.label}, {"detail", c.detail}, {"kind", CompletionKindOf(c.kind)}};
    // Without an insert text the item carries just its label, which the client then inserts.
    if (c.insert.empty())
        return item;
    // The client filters by the label's first word alone. Without a space find answers npos, and
    // substr then takes the whole label.
    item["filterText"] = c.label.substr(0, c.label.find(' '));
    // Format 2 is a snippet and 1 plain text. Plain text must go out unescaped, since the client
    // would insert the backslashes and "$0" as they stand.
    item["insertText"] = snippets ? Snippet(c) : c.insert;
    item["insertTextFormat"] = snippets ? 2 : 1;
    return item;
}

Json SignatureHelp(const seqcheck::Signature& signature)
{
    Json parameters = Json::array();
    // Parameters are marked as ranges of the label, searched for from the opening parenthesis and
    // each after the one before. In "ADD(A, B)" A is found at 4, not at the 0 of the name, and B
    // at 7, giving [4, 5] and [7, 8].
    std::size_t from = signature.label.find('(');
    for (const std::string& parameter : signature.parameters) {
        const std::size_t at = signature.label.find(parameter, from);
        parameters.push_back({{"label", {at, at + parameter.size()}}});
        from = at + parameter.size();
    }
    Json info = {{"label", signature.label}, {"parameters", std::move(parameters)}};
    // A negative value means that no parameter is active, and the member is then left out.
    if (signature.active >= 0)
        info["activeParameter"] = signature.active;
    return {{"signatures", Json::array({std::move(info)})}, {"activeSignature", 0}};
}

// The "publishDiagnostics" params of a document's diagnostics.
Json DiagnosticsJson(const std::string& uri, const Document& document, Encoding encoding,
                     const std::vector<seqcheck::Diagnostic>& diagnostics)
{
    const LineIndex lines(document.text);
    Json list = Json::array();
    for (const seqcheck::Diagnostic& d : diagnostics) {
        // The checker counts lines and byte columns from 1.
        const std::size_t line = static_cast<std::size_t>(std::max(1, d.line) - 1);
        // Raising the column to at least 1 keeps a 0 from becoming a huge unsigned number after
        // the subtraction, and the min keeps the offset within the text.
        const std::size_t offset = std::min(lines.LineStart(line) + static_cast<std::size_t>(std::max(1, d.column) - 1),
                                            document.text.size());
        const Position start = lines.PositionOf(offset, encoding);
        // The range covers what stands at the offset. At the end of a line the next offset lies on
        // the next line, so the range is made empty there instead of reaching over the line break.
        Position end = lines.PositionOf(offset + 1, encoding);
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

// The semantic token types, in the order of SemanticToken::Kind; an action
// and a method are both "method".
const Json& TokenTypes()
{
    // Initialize sends this list as the legend and EncodeTokens sends indexes into it, so its
    // order can change only together with SemanticToken::Kind.
    static const Json types = {"keyword",  "type",       "comment",  "string", "number", "variable",
                               "parameter", "function", "enumMember", "property", "event",  "method"};
    return types;
}

int TokenType(seqcheck::SemanticToken::Kind kind)
{
    // The list has twelve entries, so a kind of 12 is brought down to index 11, "method".
    return std::min(static_cast<int>(kind), static_cast<int>(TokenTypes().size()) - 1);
}

// The protocol's relative encoding of the tokens: per token the line and
// start after the previous one's, its length, its type and no modifiers.
Json EncodeTokens(const std::vector<seqcheck::SemanticToken>& tokens, const LineIndex& lines, Encoding encoding)
{
    Json data = Json::array();
    Position previous;
    for (const seqcheck::SemanticToken& t : tokens) {
        const Position start = lines.PositionOf(t.offset, encoding);
        // The length is taken from two positions, not from t.length, because the protocol counts
        // it in the agreed encoding while t.length counts bytes.
        const Position end = lines.PositionOf(t.offset + t.length, encoding);
        data.push_back(start.line - previous.line);
        data.push_back(start.line == previous.line ? start.character - previous.character : start.character);
        data.push_back(end.character - start.character);
        data.push_back(TokenType(t.kind));
        data.push_back(0);
        previous = start;
    }
    return {{"data", std::move(data)}};
}

}  // namespace

// A request about a place in an open document, answered from the model of
// its text (the cache's copy, which the model's names point into).
struct CheckServer::Place {
    // Refers into the params of the request, so a Place must not outlive the handler's call.
    const std::string& uri;
    std::string_view text;
    std::size_t offset;
    // Belongs to the document's entry in m_checks, which didClose erases.
    const seqcheck::Model& model;
    LineIndex lines;
};

// The starting point of the requests about one document. It throws when the document is not open;
// a request that carries no position, such as one for the whole document, gets offset 0.
CheckServer::Place CheckServer::PlaceOf(const Json& params)
{
    const std::string& uri = Text(params.at("textDocument"), "uri");
    const Document* document = m_documents.Find(uri);
    if (document == nullptr)
        throw RpcError(error::kInvalidParams, "the document is not open: " + uri);
    const std::size_t offset = params.contains("position")
                                   ? OffsetOf(document->text, PositionFrom(params["position"]), m_documents.GetEncoding())
                                   : 0;
    seqcheck::ModelCache& cache = m_checks[uri];
    // ModelOf comes before cache.Text() is read, so that the cache holds this version of the text.
    // The offset was computed on the document's own text and fits the copy because both have the
    // same content.
    const seqcheck::Model& model = cache.ModelOf(document->text, ModeOf(uri, *document));
    return {uri, cache.Text(), offset, model, LineIndex(cache.Text())};
}

Json CheckServer::RangeOf(const Place& place, const seqcheck::Name& name) const
{
    // `name` must come from the model of this place, so that its view lies within place.text.
    // Names of other files go through Location with their own file.
    const std::size_t begin = static_cast<std::size_t>(name.text.data() - place.text.data());
    return {{"start", ToJson(place.lines.PositionOf(begin, m_documents.GetEncoding()))},
            {"end", ToJson(place.lines.PositionOf(begin + name.text.size(), m_documents.GetEncoding()))}};
}

// The edits all go under the place's own URI, so a fix changes only the document it was asked for.
// Their offsets are bytes in the place's text and are converted to positions here.
Json CheckServer::CodeAction(const Place& place, const seqcheck::Fix& fix, const char* kind) const
{
    Json edits = Json::array();
    for (const seqcheck::TextEdit& e : fix.edits) {
        const Json range = {{"start", ToJson(place.lines.PositionOf(e.offset, m_documents.GetEncoding()))},
                            {"end", ToJson(place.lines.PositionOf(e.offset + e.length, m_documents.GetEncoding()))}};
        edits.push_back({{"range", range}, {"newText", e.text}});
    }
    return {{"title", fix.title}, {"kind", kind}, {"edit", {{"changes", {{place.uri, std::move(edits)}}}}}};
}

// Collects the document itself first, then the other files StFilesBeside names. ProgramRenames
// counts on that order and skips index 0. A URI without a path, or one that is no .st file, yields
// at most the document alone.
std::vector<CheckServer::ProgramFile> CheckServer::ProgramOf(const std::string& uri)
{
    std::vector<ProgramFile> files;
    const Document* document = m_documents.Find(uri);
    if (document != nullptr) {
        seqcheck::ModelCache& cache = m_checks[uri];
        // The text is filled in after the entry is made: members in braces are initialised in
        // order, text before model, so cache.Text() there would be read before ModelOf had taken
        // the current text.
        files.push_back({uri, {}, &cache.ModelOf(document->text, ModeOf(uri, *document))});
        files.back().text = cache.Text();
    }
    const std::optional<std::string> path = PathOfUri(uri);
    if (!path || !IsStFile(*path))
        return files;
    // The open documents of the folder by path, whatever their URIs' spelling.
    std::map<std::string, std::string> open;
    for (const std::string& other : m_documents.Uris())
        if (const std::optional<std::string> p = PathOfUri(other))
            open[*p] = other;
    for (const std::string& file : StFilesBeside(*path)) {
        if (file == *path)
            continue;
        // An open document goes before its file on disk, since it may hold unsaved changes. It
        // keeps the URI the client opened it with, so answers and edits reach the client under the
        // spelling it knows.
        if (const auto it = open.find(file); it != open.end()) {
            const Document& d = *m_documents.Find(it->second);
            seqcheck::ModelCache& cache = m_checks[it->second];
            files.push_back({it->second, {}, &cache.ModelOf(d.text, ModeOf(it->second, d))});
            files.back().text = cache.Text();
            continue;
        }
        // A file that cannot be read is left out, so it does not fail the request for the others.
        const std::optional<std::string> text = ReadProgramFile(file);
        if (!text)
            continue;
        // Files that are not open are cached by path in m_files, apart from the documents in
        // m_checks, and are read from disk again on each call.
        seqcheck::ModelCache& cache = m_files[file];
        files.push_back({UriOfPath(file), {}, &cache.ModelOf(*text, seqcheck::Mode::CompilationUnit)});
        files.back().text = cache.Text();
    }
    return files;
}

// The counterpart of RangeOf for a file of the program. `name` must belong to that file's model,
// and the line index is built anew on each call.
Json CheckServer::Location(const ProgramFile& file, const seqcheck::Name& name) const
{
    const LineIndex lines(file.text);
    const std::size_t begin = static_cast<std::size_t>(name.text.data() - file.text.data());
    const Encoding encoding = m_documents.GetEncoding();
    return {{"uri", file.uri},
            {"range",
             {{"start", ToJson(lines.PositionOf(begin, encoding))},
              {"end", ToJson(lines.PositionOf(begin + name.text.size(), encoding))}}}};
}

// A name this file does not declare, declared at the top of another file
// of its program: that file and the symbol, or none.
std::optional<std::pair<CheckServer::ProgramFile, int>> CheckServer::ProgramDeclaration(const Place& place)
{
    const std::size_t start = seqcheck::nav::WordStart(place.text, place.offset);
    const std::size_t end = seqcheck::nav::WordEnd(place.text, start);
    // An empty word is no name, and a word after a dot is a member of what stands before the dot,
    // so neither is looked up at the top of other files.
    if (start == end || (start > 0 && place.text[start - 1] == '.'))
        return std::nullopt;
    const std::string_view word = place.text.substr(start, end - start);
    for (const ProgramFile& file : ProgramOf(place.uri)) {
        // Scope 0 is the top of a file, so a name that is only local elsewhere does not match. The
        // first other file that declares the word wins.
        const int symbol = file.model->symbols.Find(0, word);
        if (symbol >= 0 && file.uri != place.uri)
            return std::pair(file, symbol);
    }
    return std::nullopt;
}

// The places in every file of the program that name a name of the whole
// program (a POU, type or global; or a name this file does not declare),
// the declaration first; null for a name of this file alone.
Json CheckServer::ProgramReferences(const Place& place, int symbol, bool declaration)
{
    const std::size_t start = seqcheck::nav::WordStart(place.text, place.offset);
    const std::size_t end = seqcheck::nav::WordEnd(place.text, start);
    // A symbol outside scope 0 cannot be named from other files. The null tells the references
    // handler to search this document alone; a symbol of -1 goes on, as the name may be declared
    // in another file.
    if (start == end || (start > 0 && place.text[start - 1] == '.') ||
        (symbol >= 0 && place.model.symbols.Symbols()[static_cast<std::size_t>(symbol)].scope != 0))
        return nullptr;
    const std::string_view word = place.text.substr(start, end - start);
    const std::vector<ProgramFile> files = ProgramOf(place.uri);
    // With no second file the search within the document is enough, and null leads to it.
    if (files.size() < 2)
        return nullptr;
    Json first = Json::array();
    Json rest = Json::array();
    for (const ProgramFile& file : files) {
        const int own = file.model->symbols.Find(0, word);
        // The declaration is recognised by its address, not its spelling: among uses that all
        // spell the word, only the one whose view starts where the symbol's name does is the
        // declaration. In a file that does not declare the word this is null, and its uses go to
        // `rest`.
        const char* declared = own < 0 ? nullptr : file.model->symbols.Symbols()[static_cast<std::size_t>(own)].name.text.data();
        for (const seqcheck::Name& name : seqcheck::UsesOfProgramName(*file.model, file.text, word)) {
            if (name.text.data() != declared)
                rest.push_back(Location(file, name));
            else if (declaration)
                first.push_back(Location(file, name));
        }
    }
    for (Json& location : rest)
        first.push_back(std::move(location));
    return first;
}

// A name of the whole program renamed in the other files of its folder too:
// their edits by URI; refused when the new name is declared at the top of
// one of them or nearer to one of its places.
Json CheckServer::ProgramRenames(const Place& place, int symbol, const std::string& newName)
{
    Json changes = Json::object();
    // `symbol` is used as an index without a check, so it must be valid; the rename handler calls
    // this only when the plan holds no refusal.
    const seqcheck::Symbol& renamed = place.model.symbols.Symbols()[static_cast<std::size_t>(symbol)];
    // A local name is unknown to the other files, and the empty object leaves the rename to the
    // edits of its own document.
    if (renamed.scope != 0)
        return changes;
    const std::vector<ProgramFile> files = ProgramOf(place.uri);
    // Index 0 is the place's own document, whose edits the rename handler makes from its plan.
    for (std::size_t i = 1; i < files.size(); ++i) {
        const ProgramFile& file = files[i];
        const seqcheck::SymbolTable& symbols = file.model->symbols;
        Json edits = Json::array();
        for (const seqcheck::Name& name : seqcheck::UsesOfProgramName(*file.model, file.text, renamed.name.text)) {
            const std::size_t at = static_cast<std::size_t>(name.text.data() - file.text.data());
            // The new name is looked up from the scope around each use, because a local variable
            // that already bears it would capture the renamed use.
            if (const int other = symbols.Lookup(symbols.ScopeAt(at), newName); other >= 0)
                throw RpcError(error::kRequestFailed,
                               std::string("\"").append(newName).append("\" is declared in ").append(file.uri)
                                   .append(" (line ").append(std::to_string(symbols.Symbols()[static_cast<std::size_t>(other)].name.line))
                                   .append(")"));
            edits.push_back({{"range", Location(file, name)["range"]}, {"newText", newName}});
        }
        // Needed besides the lookup in the loop, which does not run for a file without uses of the
        // old name; such a file may still declare the new one at its top.
        if (const int other = symbols.Find(0, newName); other >= 0)
            throw RpcError(error::kRequestFailed, std::string("\"").append(newName).append("\" is declared in ").append(file.uri));
        if (!edits.empty())
            changes[file.uri] = std::move(edits);
    }
    return changes;
}

// Lists the outline entries whose names contain the query, ignoring ASCII case; an empty query
// matches every name. Files that are not open are searched only when they belong to the program of
// an open document.
Json CheckServer::WorkspaceSymbols(const std::string& query)
{
    constexpr std::size_t kMaxSymbols = 1000;
    std::string lower = query;
    const auto fold = [](std::string& s) {
        std::transform(s.begin(), s.end(), s.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    };
    fold(lower);
    Json symbols = Json::array();
    // Open documents in one folder share the files of their program, so each file is remembered by
    // its URI and listed once.
    std::map<std::string, bool> seen;
    for (const std::string& uri : m_documents.Uris()) {
        for (const ProgramFile& file : ProgramOf(uri)) {
            if (seen[file.uri])
                continue;
            seen[file.uri] = true;
            for (const seqcheck::OutlineEntry& entry : seqcheck::Outline(*file.model, file.text)) {
                std::string name(entry.name.text);
                fold(name);
                if (name.find(lower) == std::string::npos)
                    continue;
                // A full list ends the whole search at once, and the client gets the first 1000
                // matches.
                if (symbols.size() == kMaxSymbols)
                    return symbols;
                symbols.push_back({{"name", std::string(entry.name.text)},
                                   {"kind", SymbolKindOf(entry.kind)},
                                   {"containerName", entry.kind},
                                   {"location", Location(file, entry.name)}});
            }
        }
    }
    return symbols;
}

// Registers the requests that are answered from a model. The handlers capture `this`, so the
// server must still exist while the connection serves them. Apart from workspace/symbol, each
// starts with PlaceOf and so refuses a document that is not open.
void CheckServer::ServeModelRequests()
{
    m_connection.OnRequest("workspace/symbol", [this](const Json& params) -> Json {
        const Json& query = params.at("query");
        if (!query.is_string())
            throw RpcError(error::kInvalidParams, "\"query\" is no string");
        return WorkspaceSymbols(query.get<std::string>());
    });
    m_connection.OnRequest("textDocument/hover", [this](const Json& params) -> Json {
        const Place place = PlaceOf(params);
        // The document's own symbols come first; only when there is none at the caret are the
        // other files of the program asked. A description from there must be made with that file's
        // model and text, as the symbol is an index into its table.
        const int symbol = seqcheck::SymbolAt(place.model, place.text, place.offset);
        std::string description;
        if (symbol >= 0) {
            description = seqcheck::Describe(place.model, place.text, symbol);
        } else if (const auto declaration = ProgramDeclaration(place)) {
            const ProgramFile& file = declaration->first;
            description = seqcheck::Describe(*file.model, file.text, declaration->second);
        }
        if (description.empty())
            return nullptr;
        return {{"contents", {{"kind", "plaintext"}, {"value", description}}}};
    });
    m_connection.OnRequest("textDocument/definition", [this](const Json& params) -> Json {
        const Place place = PlaceOf(params);
        const int symbol = seqcheck::SymbolAt(place.model, place.text, place.offset);
        // The same fallback as for hover: a name that is unknown here leads to its declaration in
        // another file, and null is the answer when there is none either.
        if (symbol < 0) {
            const auto declaration = ProgramDeclaration(place);
            if (!declaration)
                return nullptr;
            const auto& [file, found] = *declaration;
            return Location(file, file.model->symbols.Symbols()[static_cast<std::size_t>(found)].name);
        }
        const seqcheck::Name& name = place.model.symbols.Symbols()[static_cast<std::size_t>(symbol)].name;
        return {{"uri", place.uri}, {"range", RangeOf(place, name)}};
    });
    m_connection.OnRequest("textDocument/references", [this](const Json& params) -> Json {
        const Place place = PlaceOf(params);
        // The declaration is included unless the client declines it; a missing context or a
        // missing member counts as yes.
        const bool declaration = !params.contains("context") || !params["context"].is_object() ||
                                 params["context"].value("includeDeclaration", true);
        Json locations = Json::array();
        const int symbol = seqcheck::SymbolAt(place.model, place.text, place.offset);
        // Null means that the name concerns this document alone. An empty array is an answer in
        // itself and is returned without trying the search below.
        if (Json program = ProgramReferences(place, symbol, declaration); !program.is_null())
            return program;
        const std::vector<seqcheck::Name> names = seqcheck::References(place.model, place.text, symbol);
        // Counts on References putting the declaration first, so starting at 1 leaves it out.
        for (std::size_t i = declaration ? 0 : 1; i < names.size(); ++i)
            locations.push_back({{"uri", place.uri}, {"range", RangeOf(place, names[i])}});
        return locations;
    });
    m_connection.OnRequest("textDocument/documentSymbol", [this](const Json& params) -> Json {
        const Place place = PlaceOf(params);
        Json symbols = Json::array();
        for (const seqcheck::OutlineEntry& entry : seqcheck::Outline(place.model, place.text)) {
            // The name's range serves as both ranges; the protocol wants the selection to lie
            // within the full range, which equal ranges satisfy.
            const Json range = RangeOf(place, entry.name);
            symbols.push_back({{"name", std::string(entry.name.text)},
                               {"detail", entry.kind},
                               {"kind", SymbolKindOf(entry.kind)},
                               {"range", range},
                               {"selectionRange", range}});
        }
        return symbols;
    });
    m_connection.OnRequest("textDocument/completion", [this](const Json& params) -> Json {
        const Place place = PlaceOf(params);
        Json items = Json::array();
        for (const seqcheck::Completion& c : seqcheck::Complete(place.model, place.text, place.offset))
            items.push_back(CompletionItem(c, m_snippets));
        return items;
    });
    m_connection.OnRequest("textDocument/signatureHelp", [this](const Json& params) -> Json {
        const Place place = PlaceOf(params);
        // Away from a call there is no signature, and null tells the client to show none.
        const std::optional<seqcheck::Signature> signature =
            seqcheck::SignatureAt(place.model, place.text, place.offset);
        return signature ? SignatureHelp(*signature) : Json(nullptr);
    });
    m_connection.OnRequest("textDocument/codeAction", [this](const Json& params) -> Json {
        const Place place = PlaceOf(params);
        const Json& range = params.at("range");
        // Quick fixes go by whole lines: a diagnostic counts when its line lies within the
        // requested ones, whatever its column. The protocol counts lines from 0 and the checker
        // from 1, hence the subtraction below.
        const std::size_t first = PositionFrom(range.at("start")).line;
        const std::size_t last = PositionFrom(range.at("end")).line;
        Json actions = Json::array();
        for (const seqcheck::Diagnostic& d : place.model.diagnostics) {
            const std::size_t line = static_cast<std::size_t>(std::max(1, d.line) - 1);
            if (line < first || line > last)
                continue;
            for (const seqcheck::Fix& fix : seqcheck::FixesFor(place.model, place.text, d))
                actions.push_back(CodeAction(place, fix, "quickfix"));
        }
        // Call rewrites need no diagnostic; they are looked for at the start of the requested
        // range only.
        const std::size_t start = OffsetOf(place.text, PositionFrom(range.at("start")), m_documents.GetEncoding());
        for (const seqcheck::Fix& fix : seqcheck::CallRewritesAt(place.model, place.text, start))
            actions.push_back(CodeAction(place, fix, "refactor.rewrite"));
        return actions;
    });
    m_connection.OnRequest("textDocument/inlayHint", [this](const Json& params) -> Json {
        const Place place = PlaceOf(params);
        const Json& range = params.at("range");
        const Encoding encoding = m_documents.GetEncoding();
        // The client asks for the part it shows, so both ends are turned into byte offsets and
        // passed on as the limits of the search.
        const std::size_t begin = OffsetOf(place.text, PositionFrom(range.at("start")), encoding);
        const std::size_t end = OffsetOf(place.text, PositionFrom(range.at("end")), encoding);
        Json hints = Json::array();
        for (const seqcheck::ParameterHint& hint : seqcheck::ParameterHints(place.model, place.text, begin, end))
            hints.push_back({{"position", ToJson(place.lines.PositionOf(hint.offset, encoding))},
                             {"label", hint.label},
                             {"kind", 2},  // Parameter
                             {"paddingRight", true}});
        return hints;
    });
    m_connection.OnRequest("textDocument/semanticTokens/full", [this](const Json& params) -> Json {
        const Place place = PlaceOf(params);
        return EncodeTokens(seqcheck::SemanticTokens(place.model, place.text), place.lines, m_documents.GetEncoding());
    });
    m_connection.OnRequest("textDocument/prepareRename", [this](const Json& params) -> Json {
        const Place place = PlaceOf(params);
        // No new name is known yet, so an empty one is passed; only the plan's refusal and its
        // places are used here.
        const seqcheck::RenamePlan plan = seqcheck::PlanRename(place.model, place.text, place.offset, "");
        if (!plan.refusal.empty())
            throw RpcError(error::kRequestFailed, plan.refusal);
        // The place under the caret, which the client offers for editing.
        const char* caret = place.text.data() + place.offset;
        // Both comparisons admit equality, so a caret just behind the last character still counts:
        // a name of three characters at offset 10 is found for carets 10 to 13.
        for (const seqcheck::Name& name : plan.places)
            if (name.text.data() <= caret && caret <= name.text.data() + name.text.size())
                return {{"range", RangeOf(place, name)}, {"placeholder", std::string(name.text)}};
        return nullptr;
    });
    m_connection.OnRequest("textDocument/rename", [this](const Json& params) -> Json {
        const Place place = PlaceOf(params);
        const Json& newName = params.at("newName");
        if (!newName.is_string())
            throw RpcError(error::kInvalidParams, "\"newName\" is no string");
        // The plan covers this document only; a refusal ends the request before the other files
        // are read.
        const seqcheck::RenamePlan plan =
            seqcheck::PlanRename(place.model, place.text, place.offset, newName.get<std::string>());
        if (!plan.refusal.empty())
            throw RpcError(error::kRequestFailed, plan.refusal);
        Json edits = Json::array();
        for (const seqcheck::Name& name : plan.places)
            edits.push_back({{"range", RangeOf(place, name)}, {"newText", newName}});
        // This throws when the new name clashes in another file, so the client gets either the
        // edits for all files or none. The document's own edits are added under its URI
        // afterwards.
        Json changes = ProgramRenames(place, plan.symbol, newName.get<std::string>());
        changes[place.uri] = std::move(edits);
        return {{"changes", std::move(changes)}};
    });
}

// Registers all handlers but serves nothing yet; that starts when the owner of the connection
// calls Serve.
CheckServer::CheckServer(Connection& connection) : m_connection(connection)
{
    m_connection.OnRequest("initialize", [this](const Json& params) { return Initialize(params); });
    ServeModelRequests();
    m_connection.OnNotification("textDocument/didOpen", [this](const Json& params) {
        const Json& item = params.at("textDocument");
        const std::string& uri = Text(item, "uri");
        // A missing or non-string language id becomes empty, and ModeOf then goes by the file
        // ending.
        const std::string languageId = item.contains("languageId") && item["languageId"].is_string()
                                           ? item["languageId"].get<std::string>()
                                           : std::string();
        // The document is stored before Publish is called, because Publish reads it back from
        // m_documents.
        m_documents.Open(uri, {Text(item, "text"), languageId, Version(item)});
        Publish(uri);
    });
    m_connection.OnNotification("textDocument/didChange", [this](const Json& params) {
        const Json& item = params.at("textDocument");
        const std::string& uri = Text(item, "uri");
        // Diagnostics are sent again only when Change reports success.
        if (m_documents.Change(uri, Version(item), params.at("contentChanges")))
            Publish(uri);
    });
    m_connection.OnNotification("textDocument/didClose", [this](const Json& params) {
        const std::string& uri = Text(params.at("textDocument"), "uri");
        // Closing a document that is not open does nothing, not even send a notification.
        if (m_documents.Find(uri) == nullptr)
            return;
        m_documents.Close(uri);
        // The cached model goes with the document. If the file is still part of an open program,
        // ProgramOf reads it from disk from now on.
        m_checks.erase(uri);
        // The empty list removes the diagnostics that the client still shows for the document.
        m_connection.Notify("textDocument/publishDiagnostics", {{"uri", uri}, {"diagnostics", Json::array()}});
    });
}

Json CheckServer::Initialize(const Json& params)
{
    // UTF-16 is the encoding the protocol expects of every client, so bytes are used only when the
    // client offers them.
    const Encoding encoding = OffersUtf8(params) ? Encoding::Utf8 : Encoding::Utf16;
    m_snippets = TakesSnippets(params);
    m_documents.SetEncoding(encoding);
    // The capabilities must agree with the registered handlers. The value 2 for "change" asks for
    // incremental changes, and the position encoding reported here is the one just set on
    // m_documents.
    return {{"capabilities",
             {{"positionEncoding", encoding == Encoding::Utf8 ? "utf-8" : "utf-16"},
              {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
              {"hoverProvider", true},
              {"definitionProvider", true},
              {"referencesProvider", true},
              {"documentSymbolProvider", true},
              {"completionProvider", {{"triggerCharacters", {"."}}}},
              {"signatureHelpProvider", {{"triggerCharacters", {"(", ","}}}},
              {"renameProvider", {{"prepareProvider", true}}},
              {"codeActionProvider", {{"codeActionKinds", {"quickfix", "refactor.rewrite"}}}},
              {"inlayHintProvider", true},
              {"workspaceSymbolProvider", true},
              {"semanticTokensProvider",
               {{"legend", {{"tokenTypes", TokenTypes()},
                            {"tokenModifiers", Json::array()}}},
                {"full", true}}}}},
            {"serverInfo", {{"name", "quill"}}}};
}

// Builds the same params as Publish, but runs the check directly on the given document, without
// the server's caches, its open documents or the connection.
Json CheckServer::Diagnostics(const std::string& uri, const Document& document, Encoding encoding)
{
    return DiagnosticsJson(uri, document, encoding, seqcheck::Check(document.text, ModeOf(uri, document)));
}

// Checks through the document's entry in m_checks, the same cache that PlaceOf uses for requests.
// A URI that is not open is passed over without a message.
void CheckServer::Publish(const std::string& uri)
{
    const Document* document = m_documents.Find(uri);
    if (document == nullptr)
        return;
    const std::vector<seqcheck::Diagnostic>& diagnostics =
        m_checks[uri].Diagnostics(document->text, ModeOf(uri, *document));
    m_connection.Notify("textDocument/publishDiagnostics",
                        DiagnosticsJson(uri, *document, m_documents.GetEncoding(), diagnostics));
}

// Runs a whole session in memory: `input` holds the client's framed messages, and the result is
// everything the server wrote, in order. `exitStatus` may be null when the caller does not need
// the status.
std::string ServeText(const std::string& input, int* exitStatus)
{
    std::string output;
    // The connection writes into `output` by reference. The server is made before Serve runs, as
    // its constructor registers the handlers that the messages need.
    Connection connection([&output](const std::string& framed) { output += framed; });
    CheckServer server(connection);
    std::istringstream in(input);
    const int status = connection.Serve(in);
    if (exitStatus != nullptr)
        *exitStatus = status;
    return output;
}

}  // namespace lsp
