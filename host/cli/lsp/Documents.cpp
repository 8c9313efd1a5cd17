/*
 * Turns protocol positions into byte offsets and back, and applies a client's edits to the stored
 * texts. Change reads each range with PositionFrom, converts both ends with OffsetOf against the
 * text as it stands at that moment, and replaces the bytes between them. The free PositionOf scans
 * the text from its beginning on each call, while LineIndex scans once and then searches. Both
 * directions measure characters by SequenceLength, so they agree on broken UTF-8 too.
 */
#include "host/cli/lsp/Documents.h"

#include <algorithm>
#include <limits>

#include "platform/seqcheck/Navigation.h"

namespace lsp {
namespace {

// The length in bytes of the UTF-8 sequence a lead byte starts (1 for a
// byte that starts none, so that broken text still moves on).
std::size_t SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    // Bytes from 0xF8 up also get here; they start no sequence and count as 1.
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// The end of a line before its LF or CRLF: for "ab\r\n" the LF is at 3 and the CR at 2, so the
// answer is 2. The test against start keeps an empty line from looking at the byte before it.
std::size_t LineEnd(std::string_view text, std::size_t start)
{
    std::size_t end = text.find('\n', start);
    end = end == std::string_view::npos ? text.size() : end;
    if (end > start && text[end - 1] == '\r')
        --end;
    return end;
}

std::size_t Natural(const Json& json, const char* name)
{
    const Json& value = json.at(name);
    if (value.is_number_unsigned())
        return value.get<std::size_t>();
    // Covers values built in code from a signed integer. Fractions and negative numbers fall
    // through to the error.
    if (value.is_number_integer() && value.get<long long>() >= 0)
        return static_cast<std::size_t>(value.get<long long>());
    throw RpcError(error::kInvalidParams, std::string("\"") + name + "\" is no natural number");
}

// The characters of text[start, offset) as the encoding counts them.
std::size_t Characters(std::string_view text, std::size_t start, std::size_t offset, Encoding encoding)
{
    if (encoding == Encoding::Utf8)
        return offset - start;
    std::size_t characters = 0;
    for (std::size_t at = start; at < offset;) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
        // Four bytes encode a character beyond U+FFFF, which UTF-16 writes as a surrogate pair. An
        // offset inside a sequence counts the whole sequence.
        characters += length == 4 ? 2 : 1;
        at += length;
    }
    return characters;
}

}  // namespace

std::size_t LineStart(std::string_view text, std::size_t line)
{
    // OffsetAt takes an int, so a larger line number must not be narrowed: it could turn into a
    // different line.
    if (line > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return text.size();
    return seqcheck::OffsetAt(text, static_cast<int>(line), 0);
}

std::size_t OffsetOf(std::string_view text, Position position, Encoding encoding)
{
    const std::size_t start = LineStart(text, position.line);
    const std::size_t end = LineEnd(text, start);
    if (encoding == Encoding::Utf8)
        return std::min(start + position.character, end);
    std::size_t units = 0;
    std::size_t at = start;
    // A position between the halves of a surrogate pair moves past the character: for a four-byte
    // character and position 1, units goes from 0 to 2 and at to 4.
    while (at < end && units < position.character) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
        units += length == 4 ? 2 : 1;
        // A sequence cut off by the line end must not carry the offset into the next line.
        at = std::min(at + length, end);
    }
    return at;
}

Position PositionOf(std::string_view text, std::size_t offset, Encoding encoding)
{
    offset = std::min(offset, text.size());
    Position position;
    std::size_t start = 0;
    for (std::size_t lf = text.find('\n'); lf != std::string_view::npos && lf < offset; lf = text.find('\n', start)) {
        ++position.line;
        start = lf + 1;
    }
    position.character = Characters(text, start, offset, encoding);
    return position;
}

// Only a view is kept, so the text must outlive the index and stay unchanged.
LineIndex::LineIndex(std::string_view text) : m_text(text)
{
    // With this entry m_starts is never empty, which PositionOf relies on when it subtracts one.
    m_starts.push_back(0);
    for (std::size_t lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n', lf + 1))
        m_starts.push_back(lf + 1);
}

std::size_t LineIndex::LineStart(std::size_t line) const
{
    return line < m_starts.size() ? m_starts[line] : m_text.size();
}

Position LineIndex::PositionOf(std::size_t offset, Encoding encoding) const
{
    offset = std::min(offset, m_text.size());
    // The first start beyond the offset, less one, is the line: with starts 0 and 3, offset 4
    // gives 2 - 1 = 1.
    const std::size_t line =
        static_cast<std::size_t>(std::upper_bound(m_starts.begin(), m_starts.end(), offset) - m_starts.begin()) - 1;
    return {line, Characters(m_text, m_starts[line], offset, encoding)};
}

Json ToJson(Position position) { return {{"line", position.line}, {"character", position.character}}; }

Position PositionFrom(const Json& json)
{
    if (!json.is_object())
        throw RpcError(error::kInvalidParams, "a position is an object");
    return {Natural(json, "line"), Natural(json, "character")};
}

// The pointer leads into the map: Close of this URI ends it, and Open or Change alters the text
// behind it.
const Document* Documents::Find(const std::string& uri) const
{
    const auto it = m_open.find(uri);
    return it == m_open.end() ? nullptr : &it->second;
}

std::vector<std::string> Documents::Uris() const
{
    std::vector<std::string> uris;
    for (const auto& [uri, document] : m_open)
        uris.push_back(uri);
    return uris;
}

bool Documents::Change(const std::string& uri, long long version, const Json& changes)
{
    const auto it = m_open.find(uri);
    if (it == m_open.end())
        return false;
    if (!changes.is_array())
        throw RpcError(error::kInvalidParams, "\"contentChanges\" is an array");
    std::string& text = it->second.text;
    // Each range refers to the text left by the change before it: deleting the first character of
    // "abc" twice leaves "c".
    for (const Json& change : changes) {
        const std::string& replacement = change.at("text").get_ref<const std::string&>();
        if (!change.contains("range")) {
            text = replacement;
            continue;
        }
        const Json& range = change.at("range");
        std::size_t from = OffsetOf(text, PositionFrom(range.at("start")), m_encoding);
        std::size_t to = OffsetOf(text, PositionFrom(range.at("end")), m_encoding);
        // A range given backwards is taken as the same span.
        if (to < from)
            std::swap(from, to);
        text.replace(from, to - from, replacement);
    }
    it->second.version = version;
    return true;
}

}  // namespace lsp
