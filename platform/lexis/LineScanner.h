// Scanning text by a language's rules from a state carried from line to
// line: outside any comment, inside a block comment of a given form at a
// given depth, or inside a pragma. The pieces of one line (comments,
// strings, words, numbers, single symbols) are what the colouring and the
// bracket and keyword matching read; the checker skips its comments and
// pragmas with the same functions, so all three see the same text as code.
#pragma once

#include "platform/lexis/Rules.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lexis {

// 0: outside comments and pragmas. Otherwise the low byte names the open
// construct (1 + the index of a block comment form, or kPragma) and the
// bits above it the depth of a nesting comment.
using State = std::uint32_t;
inline constexpr State kCode = 0;
inline constexpr State kPragma = 0xFF;

inline bool InsideComment(State state) { return state != kCode; }
inline State CommentState(std::size_t form, std::uint32_t depth)
{
    return static_cast<State>(form + 1) | (depth << 8);
}

// The construct that opens at `at` in code, or kCode; `length` gets the
// length of its open mark.
State OpenAt(const Rules& rules, std::string_view text, std::size_t at, std::size_t& length);

// Whether a line comment starts at `at`.
bool LineCommentAt(const Rules& rules, std::string_view text, std::size_t at);

// Reads on from `at` inside the construct `state` names until it closes or
// the text ends; answers where it stopped and leaves in `state` what is
// still open there (kCode once it closed).
std::size_t SkipComment(const Rules& rules, std::string_view text, std::size_t at, State& state);

// The end of the string whose quote stands at `at` (after its closing
// quote, or the end of the line when it has none).
std::size_t StringEnd(const Rules& rules, std::string_view text, std::size_t at);

// The state at the end of a text from the state at its start, reading
// only the characters that may open or close something: the fast form of
// LineScanner::End for long texts. A line end ("\n") ends line comments and
// strings, so a text of many lines gives the state of its last line's end.
class StateScan {
public:
    explicit StateScan(const Rules& rules);
    State End(std::string_view text, State state) const;

private:
    static constexpr std::size_t kMaxVector = 8;
    // The first special byte at or after `i`, or the length of the text.
    std::size_t NextSpecial(std::string_view text, std::size_t i) const;

    const Rules* m_rules;
    bool m_special[256] = {};
    char m_chars[kMaxVector] = {};  // the special bytes, for the vector search
    std::size_t m_count = 0;
};

inline bool IsWordStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsWordByte(char c) { return IsWordStart(c) || IsDigit(c); }

struct Piece {
    enum Kind : std::uint8_t { Comment, String, Word, Number, Symbol };
    std::size_t start = 0;
    std::size_t length = 0;
    Kind kind = Symbol;
};

// The pieces of one line (without its line end), in order; white space
// belongs to none. A comment or pragma still open at the end of the line
// is one piece up to there, and End() tells the state the next line starts in.
class LineScanner {
public:
    LineScanner(const Rules& rules, std::string_view line, State state) : m_rules(rules), m_text(line), m_state(state)
    {
    }

    bool Next(Piece& piece);
    // The state after the pieces read so far; after the last one, the state
    // at the end of the line.
    State Current() const { return m_state; }
    // Reads the rest of the line and answers the state at its end.
    State End();

private:
    const Rules& m_rules;
    std::string_view m_text;
    State m_state;
    std::size_t m_pos = 0;
};

}  // namespace lexis
