// The texts a client has open, kept in step with its full and incremental
// changes, and the conversion between the protocol's positions (a line and a
// character offset counted in UTF-16 code units, or in bytes when both sides
// agreed on UTF-8) and byte offsets. Positions outside the text are clamped
// to it. Lines end at LF (a CR before it belongs to the line end).
#pragma once

#include "host/cli/lsp/Connection.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace lsp {

enum class Encoding { Utf16, Utf8 };

struct Position {
    std::size_t line = 0;
    std::size_t character = 0;
};

// The byte offset of a position, clamped to its line and to the text.
std::size_t OffsetOf(std::string_view text, Position position, Encoding encoding);
// The position of a byte offset (clamped to the text).
Position PositionOf(std::string_view text, std::size_t offset, Encoding encoding);
// The byte offset where `line` (zero-based) starts, or the text's length.
std::size_t LineStart(std::string_view text, std::size_t line);

// The line starts of one text, read once, so that many offsets convert to
// positions each in O(log lines + the length of its line).
class LineIndex {
public:
    explicit LineIndex(std::string_view text);
    // The byte offset where `line` (zero-based) starts, or the text's length.
    std::size_t LineStart(std::size_t line) const;
    Position PositionOf(std::size_t offset, Encoding encoding) const;

private:
    std::string_view m_text;
    std::vector<std::size_t> m_starts;
};

Json ToJson(Position position);
// A position from the protocol's { "line": L, "character": C }; throws
// RpcError(kInvalidParams) for anything else.
Position PositionFrom(const Json& json);

struct Document {
    std::string text;
    std::string languageId;
    long long version = 0;
};

class Documents {
public:
    void SetEncoding(Encoding encoding) { m_encoding = encoding; }
    Encoding GetEncoding() const { return m_encoding; }

    void Open(const std::string& uri, Document document) { m_open[uri] = std::move(document); }
    void Close(const std::string& uri) { m_open.erase(uri); }
    // Null when the client has not opened `uri`.
    const Document* Find(const std::string& uri) const;
    // The URIs of the open documents, sorted.
    std::vector<std::string> Uris() const;
    // Applies the "contentChanges" of a didChange in order; false when the
    // document is not open. Throws RpcError for a malformed change.
    bool Change(const std::string& uri, long long version, const Json& changes);

private:
    Encoding m_encoding = Encoding::Utf16;
    std::map<std::string, Document> m_open;
};

}  // namespace lsp
