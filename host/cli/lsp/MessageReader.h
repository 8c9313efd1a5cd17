// The framing of the Language Server Protocol's base layer: a header block
// of "Name: value" lines ended by an empty line, then exactly Content-Length
// bytes of body. A broken header block is reported once and skipped up to
// the next line that starts a Content-Length header, so that the messages
// after it are still read.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace lsp {

class MessageReader {
public:
    // The largest body taken; a longer one is refused as a broken header.
    static constexpr std::size_t kMaxBody = 64u << 20;

    enum class Status { Message, BrokenHeader, End };

    explicit MessageReader(std::istream& in) : m_in(in) {}

    // The next message's body; BrokenHeader for a header block without a
    // sound Content-Length (the body, if any, is not read); End when the
    // input ends, also in the middle of a message.
    Status Next(std::string& body);

private:
    // One header line without its line end; false at the end of the input.
    bool ReadLine(std::string& line);

    std::istream& m_in;
    bool m_resync = false;  // skip lines up to the next Content-Length header
};

}  // namespace lsp
