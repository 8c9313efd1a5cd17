// Splits the checked text into tokens, skipping white space, comments and
// pragmas, and reports the faults of single tokens (characters outside the
// language, malformed literals, unterminated comments and strings).
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/lexis/LineScanner.h"
#include "platform/seqcheck/Reporter.h"
#include "platform/seqcheck/Token.h"

namespace seqcheck {

class Lexer {
public:
    Lexer(std::string_view text, Reporter& reporter) : m_text(text), m_reporter(reporter) {}

    // The next token; Tok::End at the end of the text and from then on.
    Token Next();

    // Reads no further: every later Next() answers Tok::End.
    void Finish() { m_pos = m_text.size(); }

private:
    bool AtEnd() const { return m_pos >= m_text.size(); }
    char Peek(std::size_t ahead = 0) const
    {
        return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : '\0';
    }
    int Column(std::size_t offset) const { return static_cast<int>(offset - m_lineStart) + 1; }
    void NewLine(std::size_t lfOffset)
    {
        ++m_line;
        m_lineStart = lfOffset + 1;
    }

    // Skips white space, comments and pragmas; false when the text ended
    // inside an unterminated one.
    bool SkipTrivia();
    bool SkipComment(lexis::State state, std::size_t mark);
    void SkipUnexpected();

    Token Make(Tok kind, std::size_t start, int line, int column);
    Token LexWord(std::size_t start, int line, int column);
    Token LexPrefixed(std::string_view prefix, std::size_t start, int line, int column);
    Token LexNumber(std::size_t start, int line, int column);
    Token LexString(std::size_t start, int line, int column);
    Token LexAddress(std::size_t start, int line, int column);
    Token LexOperator(std::size_t start, int line, int column);

    // Consumes the characters for which `accept` is true.
    template <typename Accept>
    std::string_view Take(Accept accept);
    void ReportLiteral(std::size_t start, int line, int column, const char* what);

    std::string_view m_text;
    Reporter& m_reporter;
    std::size_t m_pos = 0;
    std::size_t m_lineStart = 0;
    int m_line = 1;
};

}  // namespace seqcheck
