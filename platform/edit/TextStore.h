// The bytes of a text and where its lines start. Every byte 0x00-0xFF is
// text and is kept as it is; the only line end is a CR LF pair, and a lone CR
// or a lone LF is an ordinary character of its line. So every line but the
// last ends in exactly two bytes. An edit may make or break a pair where its
// text meets the text around it; the line starts follow, checked at the two
// ends of the edit only.
#pragma once

#include "platform/edit/LineStarts.h"
#include "platform/edit/SplitVector.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace secedit {

class TextStore {
public:
    using Pos = std::int64_t;

    // What an edit did to the lines: how many it added (negative when it
    // removed some), and for an insertion the line and column where the
    // inserted text ends.
    struct LineChange {
        std::ptrdiff_t added = 0;
        std::ptrdiff_t endLine = 0;
        Pos endColumn = 0;
    };

    TextStore() = default;

    // Replaces everything, byte for byte; linear in the length of `text`.
    void Load(std::string_view text);
    // The same, letting go of `text` as soon as it is copied, before the
    // lines are indexed.
    void Load(std::string&& text);
    // Replaces everything with what `read` writes where the room it is given
    // answers for the size (the text is written once, in its place). A text
    // that is never given a size is empty; one whose reading throws, too.
    using Room = std::function<char*(std::size_t size)>;
    void Read(const std::function<void(const Room& room)>& read);

    std::ptrdiff_t Lines() const { return m_lines.Lines(); }
    Pos Length() const { return m_chars.Length(); }
    Pos LineStart(std::ptrdiff_t line) const { return m_lines.StartOf(line); }
    // Length of a line without its CR LF.
    Pos LineLength(std::ptrdiff_t line) const;
    std::ptrdiff_t LineFromPosition(Pos position) const { return m_lines.LineFromPosition(position); }
    // Whether column `column` of `line` lies between the CR and the LF that end it.
    bool InsideBreak(std::ptrdiff_t line, Pos column) const;

    // Edits take columns up to one past the end of a line: that one lies
    // between the CR and the LF that end it.
    // Inserts any bytes at (line, column).
    LineChange Insert(std::ptrdiff_t line, Pos column, std::string_view text);
    // Removes the text between two positions (line1, col1) <= (line2, col2).
    LineChange Erase(std::ptrdiff_t line1, Pos col1, std::ptrdiff_t line2, Pos col2);

    void Copy(std::string& out, Pos position, Pos count) const;
    unsigned char At(Pos position) const { return static_cast<unsigned char>(m_chars.ValueAt(position)); }

    // The whole text as one contiguous block (moves the gap to the end).
    const char* Contiguous() { return m_chars.RangePointer(0, m_chars.Length()); }
    std::string_view Whole() { return {Contiguous(), static_cast<std::size_t>(m_chars.Length())}; }

    std::size_t MemoryBytes() const { return m_chars.Capacity() + m_lines.MemoryBytes(); }

    // What breaks the invariant stated above, or "" when it holds: the line
    // starts are sound, the last one is the end of the text, and a line
    // starts right after each CR LF pair and nowhere else. Linear in the
    // length of the text.
    std::string CheckInvariants() const;

    // Text with every lone CR or LF turned into CR LF: for text that comes
    // from the user or another program.
    static std::string Normalise(std::string_view text);

private:
    // Whether the bytes at `position` - 1 and `position` are CR and LF.
    bool PairAt(Pos position) const;
    // The two halves of Load: the bytes, then the line index built from them.
    void CopyIn(std::string_view text);
    // Empties the text and makes room for `length` bytes and the gap.
    void Reserve(std::ptrdiff_t length);
    void IndexLines();

    SplitVector<char> m_chars;
    LineStarts m_lines;
};

} // namespace secedit
