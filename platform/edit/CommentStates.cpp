/*
 * Scans lines for block comments and keeps the state in which each scanned line starts.
 * StartsInComment extends the table line by line, ChangedAt cuts it back, and Known only reads it.
 */
#include "platform/edit/CommentStates.h"

#include "platform/edit/SECEdit.h"

namespace secedit {

bool CommentStates::EndsInComment(std::string_view text, bool inComment)
{
    const std::size_t length = text.size();
    for (std::size_t i = 0; i < length; ++i) {
        const char c = text[i];
        const char next = i + 1 < length ? text[i + 1] : '\0';
        if (inComment) {
            if (c == '*' && next == ')') {
                inComment = false;
                ++i;
            }
        } else if (c == '(' && next == '*') {
            inComment = true;
            // The star is stepped over, so "(*)" opens a comment without closing it.
            ++i;
        } else if (c == '/' && next == '/') {
            // Nothing after "//" can open a block comment.
            return false;
        } else if (c == '\'' || c == '"') {
            // A string hides comment marks; "$" escapes the next character.
            for (++i; i < length && text[i] != c; ++i)
                if (text[i] == '$')
                    ++i;
        }
    }
    return inComment;
}

bool CommentStates::Known(int line, bool& inComment) const
{
    if (line < 0 || line >= static_cast<int>(m_starts.size()))
        return false;
    inComment = m_starts[static_cast<std::size_t>(line)] != 0;
    return true;
}

void CommentStates::ChangedAt(int line)
{
    if (line + 1 < static_cast<int>(m_starts.size()))
        m_starts.resize(static_cast<std::size_t>(line + 1));
}

bool CommentStates::StartsInComment(const SECEdit& model, int line)
{
    if (m_starts.empty())
        m_starts.push_back(0);
    std::string text;
    while (static_cast<int>(m_starts.size()) <= line) {
        const int previous = static_cast<int>(m_starts.size()) - 1;
        model.GetTextBlock(text, previous, 0, -1, -1);
        m_starts.push_back(EndsInComment(text, m_starts.back() != 0) ? 1 : 0);
    }
    return m_starts[static_cast<std::size_t>(line)] != 0;
}

} // namespace secedit
