// The bytes of a text and where its lines start. Every byte 0x00-0xFF is
// text; the only line end is CR LF. Text handed in is normalised on the way
// in: a lone CR or a lone LF becomes CR LF, so that every line but the last
// ends in exactly two bytes and column arithmetic never splits a line end.
#pragma once

#include "platform/edit/LineStarts.h"
#include "platform/edit/SplitVector.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace secedit {

class TextStore {
public:
    using Pos = std::int64_t;

    TextStore() = default;

    // Replaces everything; linear in the length of `text`.
    void Load(std::string_view text);

    std::ptrdiff_t Lines() const { return m_lines.Lines(); }
    Pos Length() const { return m_chars.Length(); }
    Pos LineStart(std::ptrdiff_t line) const { return m_lines.StartOf(line); }
    // Length of a line without its CR LF.
    Pos LineLength(std::ptrdiff_t line) const;
    std::ptrdiff_t LineFromPosition(Pos position) const { return m_lines.LineFromPosition(position); }

    // Inserts normalised text at a position that is not inside a line end.
    // Answers the number of line breaks the text held.
    std::ptrdiff_t Insert(std::ptrdiff_t line, Pos column, std::string_view text);
    // Removes the text between two positions (line1, col1) <= (line2, col2).
    void Erase(std::ptrdiff_t line1, Pos col1, std::ptrdiff_t line2, Pos col2);

    void Copy(std::string& out, Pos position, Pos count) const;
    unsigned char At(Pos position) const { return static_cast<unsigned char>(m_chars.ValueAt(position)); }

    // The whole text as one contiguous block (moves the gap to the end).
    const char* Contiguous() { return m_chars.RangePointer(0, m_chars.Length()); }

    std::size_t MemoryBytes() const { return m_chars.Capacity() + m_lines.MemoryBytes(); }

    // Text with every lone CR or LF turned into CR LF.
    static std::string Normalise(std::string_view text);
    // True when every CR is followed by LF and every LF preceded by CR.
    static bool IsNormal(std::string_view text);

private:
    SplitVector<char> m_chars;
    LineStarts m_lines;
};

} // namespace secedit
