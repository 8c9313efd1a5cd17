/*
 * Splits an input stream into message bodies and finds its footing again after a broken header.
 * Next collects a header block line by line through ReadLine, takes the length from it and then
 * reads that many bytes. When a block is refused, m_resync stays set between calls, so the
 * following Next first searches for a length header before it parses again. One reader should
 * therefore serve the stream throughout.
 */
#include "host/cli/lsp/MessageReader.h"

#include <cctype>
#include <charconv>
#include <string_view>

namespace lsp {
namespace {

// ReadLine stores no more than this, and Next treats a line that reaches it as broken, so an
// endless line cannot fill the memory.
constexpr std::size_t kMaxHeaderLine = 1024;
constexpr int kMaxHeaders = 32;
constexpr std::string_view kLengthName = "content-length";

// Only the line's side is lowered, so the name must be given in lower case.
bool StartsWithName(std::string_view line, std::string_view name)
{
    if (line.size() < name.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != name[i])
            return false;
    return true;
}

// Where `name` (lower case) stands in `line` in any letter case, or npos.
std::size_t FindName(std::string_view line, std::string_view name)
{
    for (std::size_t at = 0; at + name.size() <= line.size(); ++at)
        if (StartsWithName(line.substr(at), name))
            return at;
    return std::string_view::npos;
}

// The value of a "Content-Length: N" line, or npos when the line is another
// header or the value is no sound length.
std::size_t LengthOf(std::string_view line, bool& isLength)
{
    isLength = false;
    const std::size_t colon = line.find(':');
    // The colon must follow the name directly: "Content-Length : 5" has it at 15, not 14, and
    // counts as another header.
    if (colon == std::string_view::npos || colon != kLengthName.size() || !StartsWithName(line, kLengthName))
        return std::string_view::npos;
    // Set before the value is checked, so that Next can tell a bad length from a different header.
    isLength = true;
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
        value.remove_suffix(1);
    std::size_t length = 0;
    // The number must fill the whole value: "12x", "+5", "-1" and a number too large for size_t
    // are refused.
    const auto [end, fault] = std::from_chars(value.data(), value.data() + value.size(), length);
    if (fault != std::errc() || end != value.data() + value.size() || value.empty())
        return std::string_view::npos;
    return length;
}

}  // namespace

bool MessageReader::ReadLine(std::string& line)
{
    line.clear();
    for (int c = m_in.get(); c != EOF; c = m_in.get()) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return true;
        }
        if (line.size() < kMaxHeaderLine)
            line.push_back(static_cast<char>(c));
    }
    // A last line without a line end still counts; false means that nothing was left to read.
    return !line.empty();
}

MessageReader::Status MessageReader::Next(std::string& body)
{
    std::string line;
    bool isLength = false;
    if (m_resync) {
        // What comes up to the next Content-Length header is the rest of a
        // broken message; the header may follow a body without a line end.
        for (;;) {
            if (!ReadLine(line))
                return Status::End;
            if (const std::size_t at = FindName(line, kLengthName); at != std::string::npos) {
                // A body's rest may precede the header: "}Content-Length: 5" is cut down to
                // "Content-Length: 5" and parsed below as a first header line.
                line.erase(0, at);
                break;
            }
        }
        m_resync = false;
    } else {
        do {
            if (!ReadLine(line))
                return Status::End;
        } while (line.empty());
    }
    std::size_t length = std::string::npos;
    bool broken = false;
    for (int headers = 0;; ++headers) {
        if (headers >= kMaxHeaders || line.size() >= kMaxHeaderLine) {
            broken = true;
        } else {
            const std::size_t value = LengthOf(line, isLength);
            // A repeated length header replaces the earlier value, also when the later one is
            // unsound; npos then refuses the block below.
            if (isLength)
                length = value;
            else if (line.find(':') == std::string::npos)
                broken = true;
        }
        if (broken) {
            m_resync = true;
            return Status::BrokenHeader;
        }
        if (!ReadLine(line))
            return Status::End;
        if (line.empty())
            break;
    }
    // The body stays unread here, and the next call skips it while it searches for a header.
    if (length == std::string::npos || length > kMaxBody) {
        m_resync = true;
        return Status::BrokenHeader;
    }
    body.resize(length);
    m_in.read(body.data(), static_cast<std::streamsize>(length));
    // A length of 0 passes this test and gives a Message with an empty body.
    if (static_cast<std::size_t>(m_in.gcount()) != length)
        return Status::End;
    return Status::Message;
}

}  // namespace lsp
