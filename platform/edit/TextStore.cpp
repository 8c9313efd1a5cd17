#include "platform/edit/TextStore.h"

#include <cstring>

namespace secedit {

namespace {

// Counts the CR LF pairs of a block; -1 when it holds a lone CR or LF.
// Two memchr passes: this is the fast path of loading.
std::ptrdiff_t CountLineEnds(std::string_view text)
{
    const char* data = text.data();
    const char* end = data + text.size();
    std::ptrdiff_t pairs = 0;
    for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, '\n', end - p))); ++p) {
        if (p == data || p[-1] != '\r')
            return -1;
        ++pairs;
    }
    std::ptrdiff_t returns = 0;
    for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, '\r', end - p))); ++p)
        ++returns;
    return returns == pairs ? pairs : -1;
}

} // namespace

bool TextStore::IsNormal(std::string_view text)
{
    return CountLineEnds(text) >= 0;
}

// Copies the runs between line-end bytes whole (found with memchr), so
// normalising a text with Unix or old Mac line ends stays a fast linear pass.
std::string TextStore::Normalise(std::string_view text)
{
    if (IsNormal(text))
        return std::string(text);
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    const char* data = text.data();
    const std::size_t size = text.size();
    std::size_t at = 0;
    while (at < size) {
        const auto* lf = static_cast<const char*>(std::memchr(data + at, '\n', size - at));
        const std::size_t lineEnd = lf ? static_cast<std::size_t>(lf - data) : size;
        // Lone CRs before the LF each end a line; a CR right before it pairs with it.
        while (at < lineEnd) {
            const auto* cr = static_cast<const char*>(std::memchr(data + at, '\r', lineEnd - at));
            const std::size_t stop = cr ? static_cast<std::size_t>(cr - data) : lineEnd;
            out.append(data + at, stop - at);
            at = stop;
            if (!cr)
                break;
            out += "\r\n";
            at = stop + 1;
            if (at == lineEnd && lf) {
                ++at;  // the CR LF pair is one line end
                break;
            }
        }
        if (lf && at == lineEnd) {
            out += "\r\n";
            ++at;
        }
    }
    return out;
}

void TextStore::Load(std::string_view text)
{
    const std::ptrdiff_t lineEnds = CountLineEnds(text);
    if (lineEnds < 0) {
        Load(Normalise(text));
        return;
    }
    const std::ptrdiff_t length = static_cast<std::ptrdiff_t>(text.size());
    // A small gap for the first edits; it grows by an eighth when used up.
    m_chars.Clear(length + length / 32 + 1024);
    m_chars.InsertFromArray(0, text.data(), length);
    m_lines.Clear(lineEnds + 1);
    const char* data = text.data();
    const char* end = data + text.size();
    for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, '\n', end - p))); ++p)
        m_lines.AppendLine(p + 1 - data);
    m_lines.SetEnd(length);
}

TextStore::Pos TextStore::LineLength(std::ptrdiff_t line) const
{
    Pos span = m_lines.StartOf(line + 1) - m_lines.StartOf(line);
    return line + 1 < Lines() ? span - 2 : span;
}

std::ptrdiff_t TextStore::Insert(std::ptrdiff_t line, Pos column, std::string_view text)
{
    if (text.empty())
        return 0;
    const Pos position = m_lines.StartOf(line) + column;
    m_chars.InsertFromArray(position, text.data(), static_cast<std::ptrdiff_t>(text.size()));
    m_lines.InsertText(line, static_cast<Pos>(text.size()));
    std::ptrdiff_t breaks = 0;
    const char* data = text.data();
    const char* end = data + text.size();
    for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, '\n', end - p))); ++p) {
        ++breaks;
        m_lines.InsertLine(line + breaks, position + (p + 1 - data));
    }
    return breaks;
}

void TextStore::Erase(std::ptrdiff_t line1, Pos col1, std::ptrdiff_t line2, Pos col2)
{
    const Pos from = m_lines.StartOf(line1) + col1;
    const Pos to = m_lines.StartOf(line2) + col2;
    if (to <= from)
        return;
    for (std::ptrdiff_t i = line1; i < line2; ++i)
        m_lines.RemoveLine(line1 + 1);
    m_lines.InsertText(line1, -(to - from));
    m_chars.DeleteRange(from, to - from);
}

void TextStore::Copy(std::string& out, Pos position, Pos count) const
{
    out.resize(static_cast<std::size_t>(count));
    m_chars.GetRange(out.data(), position, count);
}

} // namespace secedit
