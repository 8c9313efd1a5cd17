#include "platform/edit/TextStore.h"

#include <algorithm>
#include <cstring>

namespace secedit {

namespace {

// Calls `onBreak` with the start of the line after each CR LF pair, in order:
// one memchr pass, the fast path of loading.
template <typename OnBreak>
void ForEachBreak(std::string_view text, OnBreak onBreak)
{
    const char* data = text.data();
    const char* end = data + text.size();
    for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, '\n', end - p))); ++p)
        if (p != data && p[-1] == '\r')
            onBreak(p + 1 - data);
}

// True when every CR is followed by LF and every LF preceded by CR.
bool IsNormal(std::string_view text)
{
    const char* data = text.data();
    const char* end = data + text.size();
    std::ptrdiff_t pairs = 0;
    for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, '\n', end - p))); ++p) {
        if (p == data || p[-1] != '\r')
            return false;
        ++pairs;
    }
    std::ptrdiff_t returns = 0;
    for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, '\r', end - p))); ++p)
        ++returns;
    return returns == pairs;
}

} // namespace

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
    CopyIn(text);
    IndexLines();
}

void TextStore::Load(std::string&& text)
{
    CopyIn(text);
    std::string().swap(text);
    IndexLines();
}

void TextStore::Read(const std::function<void(const Room& room)>& read)
{
    bool given = false;
    try {
        read([&](std::size_t size) {
            given = true;
            Reserve(static_cast<std::ptrdiff_t>(size));
            return m_chars.AppendRoom(static_cast<std::ptrdiff_t>(size));
        });
    } catch (...) {
        Load(std::string_view());
        throw;
    }
    if (!given)
        Reserve(0);
    IndexLines();
}

void TextStore::Reserve(std::ptrdiff_t length)
{
    // A small gap for the first edits (at most 256 KB: a long text is not
    // held a second time in part); it grows by an eighth when used up.
    m_chars.Clear(length + std::min<std::ptrdiff_t>(length / 32, 256 * 1024) + 1024);
}

void TextStore::CopyIn(std::string_view text)
{
    Reserve(static_cast<std::ptrdiff_t>(text.size()));
    m_chars.InsertFromArray(0, text.data(), static_cast<std::ptrdiff_t>(text.size()));
}

void TextStore::IndexLines()
{
    const std::string_view text = Whole();
    std::ptrdiff_t breaks = 0;
    ForEachBreak(text, [&](Pos) { ++breaks; });
    m_lines.Clear(breaks + 1);
    ForEachBreak(text, [&](Pos start) { m_lines.AppendLine(start); });
    m_lines.SetEnd(static_cast<Pos>(text.size()));
}

TextStore::Pos TextStore::LineLength(std::ptrdiff_t line) const
{
    Pos span = m_lines.StartOf(line + 1) - m_lines.StartOf(line);
    return line + 1 < Lines() ? span - 2 : span;
}

bool TextStore::InsideBreak(std::ptrdiff_t line, Pos column) const
{
    return line + 1 < Lines() && m_lines.StartOf(line) + column + 1 == m_lines.StartOf(line + 1);
}

bool TextStore::PairAt(Pos position) const
{
    return position > 0 && position < Length() && At(position - 1) == '\r' && At(position) == '\n';
}

TextStore::LineChange TextStore::Insert(std::ptrdiff_t line, Pos column, std::string_view text)
{
    const Pos size = static_cast<Pos>(text.size());
    LineChange change{0, line, column + size};
    if (text.empty())
        return change;
    const Pos position = m_lines.StartOf(line) + column;
    // Text put between the CR and the LF of a line end undoes that line end.
    if (InsideBreak(line, column)) {
        m_lines.RemoveLine(line + 1);
        change.added = -1;
    }
    m_chars.InsertFromArray(position, text.data(), size);
    m_lines.InsertText(line, size);
    // Each LF of the text ends a line when a CR stands before it, in the
    // text or just before it.
    std::ptrdiff_t breaks = 0;
    const char* data = text.data();
    const char* end = data + text.size();
    for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, '\n', end - p))); ++p) {
        const Pos lf = position + (p - data);
        if (PairAt(lf))
            m_lines.InsertLine(line + ++breaks, lf + 1);
    }
    change.endLine = line + breaks;
    change.endColumn = position + size - m_lines.StartOf(change.endLine);
    // A CR that ends the text pairs with an LF after it.
    if (text.back() == '\r' && PairAt(position + size))
        m_lines.InsertLine(line + ++breaks, position + size + 1);
    change.added += breaks;
    return change;
}

TextStore::LineChange TextStore::Erase(std::ptrdiff_t line1, Pos col1, std::ptrdiff_t line2, Pos col2)
{
    LineChange change{0, line1, col1};
    const Pos from = m_lines.StartOf(line1) + col1;
    const Pos to = m_lines.StartOf(line2) + col2;
    if (to <= from)
        return change;
    // The line ends that lose a byte: those of the lines line1 to line2 - 1,
    // and that of line2 when the range ends between its CR and LF.
    const std::ptrdiff_t broken = line2 - line1 + (InsideBreak(line2, col2) ? 1 : 0);
    for (std::ptrdiff_t i = 0; i < broken; ++i)
        m_lines.RemoveLine(line1 + 1);
    m_lines.InsertText(line1, -(to - from));
    m_chars.DeleteRange(from, to - from);
    change.added = -broken;
    // The bytes that meet where the range was may make a new pair.
    if (PairAt(from)) {
        m_lines.InsertLine(line1 + 1, from + 1);
        ++change.added;
    }
    return change;
}

void TextStore::Copy(std::string& out, Pos position, Pos count) const
{
    out.resize(static_cast<std::size_t>(count));
    m_chars.GetRange(out.data(), position, count);
}

std::string TextStore::CheckInvariants() const
{
    if (std::string chars = m_chars.CheckInvariants(); !chars.empty())
        return "text: " + chars;
    if (std::string lines = m_lines.CheckInvariants(); !lines.empty())
        return "line starts: " + lines;
    if (m_lines.StartOf(Lines()) != Length())
        return "the line starts end at " + std::to_string(m_lines.StartOf(Lines())) + ", the text at " +
               std::to_string(Length());
    std::ptrdiff_t line = 1;
    for (Pos position = 1; position < Length(); ++position) {
        if (!PairAt(position))
            continue;
        if (line >= Lines() || m_lines.StartOf(line) != position + 1)
            return "the CR LF at " + std::to_string(position - 1) + " does not end line " + std::to_string(line - 1);
        ++line;
    }
    if (line != Lines())
        return "line " + std::to_string(line) + " starts after no CR LF";
    return {};
}

} // namespace secedit
