// Which lines of a text begin inside a block comment "(* ... *)". The states
// are worked out lazily, line by line from the top, and kept for the lines
// known so far; a change in a line forgets the states of the lines after it.
// So a keystroke costs nothing here until the view draws, and drawing costs
// the lines between the change and the last line shown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class SECEdit;

namespace secedit {

class CommentStates {
public:
    // Whether `line` (up to the line count: the end of the text) starts
    // inside a block comment.
    bool StartsInComment(const SECEdit& model, int line);
    // The state of `line` when it is known already.
    bool Known(int line, bool& inComment) const;
    // A change in `line`: the states of the lines after it are unknown.
    void ChangedAt(int line);
    void Clear() { std::vector<unsigned char>().swap(m_starts); }

    // Whether a line that starts in the given state ends inside a comment.
    static bool EndsInComment(std::string_view text, bool inComment);

private:
    // Entry i is the state at the start of line i; entry 0 is always "outside".
    std::vector<unsigned char> m_starts;
};

} // namespace secedit
