#include "platform/seqcheck/Lexer.h"

#include <cstdio>
#include <string>

#include "platform/lexis/LineScanner.h"
#include "platform/seqcheck/Literals.h"
#include "platform/seqcheck/Text.h"

namespace seqcheck {
namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordChar(char c) { return IsLetter(c) || IsDigit(c); }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool IsDigitOfBase(char c, int base)
{
    if (base == 16)
        return IsHex(c);
    // For base 8 this accepts '0' to '7', for base 2 only '0' and '1'.
    return c >= '0' && c < static_cast<char>('0' + base);
}

// Characters that may start a token ('?' only in "?=").
bool StartsToken(char c, char next)
{
    static constexpr std::string_view kStarts = "'\"%:;,.^()[]+-*/&=<>";
    return IsWordChar(c) || kStarts.find(c) != std::string_view::npos || (c == '?' && next == '=');
}

std::string Describe(char c)
{
    // Without the cast, a byte from 0x80 up could be negative where char is signed and would print
    // as a longer number.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x21 && byte < 0x7F)
        return std::string("unexpected character '") + c + "'";
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", byte);
    return std::string("unexpected byte ") + hex;
}

}  // namespace

template <typename Accept>
std::string_view Lexer::Take(Accept accept)
{
    const std::size_t start = m_pos;
    while (!AtEnd() && accept(m_text[m_pos]))
        ++m_pos;
    return m_text.substr(start, m_pos - start);
}

Token Lexer::Next()
{
    if (!SkipTrivia()) {
        m_pos = m_text.size();
        return Make(Tok::End, m_pos, m_line, Column(m_pos));
    }
    // The start, line and column are taken before the token is read, because the lexing methods
    // move m_pos.
    const std::size_t start = m_pos;
    const int line = m_line;
    const int column = Column(start);
    if (AtEnd())
        return Make(Tok::End, start, line, column);
    const char c = Peek();
    if (IsLetter(c))
        return LexWord(start, line, column);
    if (IsDigit(c))
        return LexNumber(start, line, column);
    if (c == '\'' || c == '"')
        return LexString(start, line, column);
    if (c == '%')
        return LexAddress(start, line, column);
    return LexOperator(start, line, column);
}

bool Lexer::SkipTrivia()
{
    const lexis::Rules& rules = lexis::StructuredText();
    while (!AtEnd()) {
        const char c = Peek();
        std::size_t mark = 0;
        if (c == '\n') {
            NewLine(m_pos++);
        } else if (IsSpace(c)) {
            // Comment openers are tried before StartsToken, since their first characters can also
            // start operators: "(*" would otherwise be read as a parenthesis and a star.
            ++m_pos;
        } else if (const lexis::State open = lexis::OpenAt(rules, m_text, m_pos, mark); open != lexis::kCode) {
            if (!SkipComment(open, mark))
                return false;
        } else if (lexis::LineCommentAt(rules, m_text, m_pos)) {
            // The line end itself is left for the next round of the loop, which counts it through
            // NewLine.
            while (!AtEnd() && Peek() != '\n')
                ++m_pos;
        } else if (!StartsToken(c, Peek(1))) {
            SkipUnexpected();
        } else {
            return true;
        }
    }
    return true;
}

// Block comments and pragmas end where the language's rules say.
bool Lexer::SkipComment(lexis::State state, std::size_t mark)
{
    const int line = m_line;
    const int column = Column(m_pos);
    const lexis::Rules& rules = lexis::StructuredText();
    const lexis::State opened = state;
    // The scanner updates `state`: it is kCode again when the closer was found, and still the open
    // state when the text ended first. `opened` keeps the original for the message.
    const std::size_t end = lexis::SkipComment(rules, m_text, m_pos + mark, state);
    // Counts the line ends inside the comment, so that tokens after it get the right line and
    // column. When no line end is left, npos is not below `end` and the loop stops.
    for (std::size_t i = m_text.find('\n', m_pos); i < end; i = m_text.find('\n', i + 1))
        NewLine(i);
    m_pos = end;
    if (state == lexis::kCode)
        return true;
    if (opened == lexis::kPragma) {
        m_reporter.Error(code::kUnterminatedPragma, line, column,
                         "pragma not closed: '" + std::string(1, rules.pragmaClose) +
                             "' expected for the pragma on line " + m_reporter.LineText(line),
                         line);
    } else {
        // The low byte of the state is the number of the comment form, counted from 1, hence the
        // -1 for the index.
        const std::string_view closer = rules.blockComments[(opened & 0xFF) - 1].close;
        m_reporter.Error(code::kUnterminatedComment, line, column,
                         "comment not closed: '" + std::string(closer) + "' expected for the comment on line " +
                             m_reporter.LineText(line),
                         line);
    }
    m_reporter.Stop();
    return false;
}

// A run of characters outside the language gives one diagnostic.
void Lexer::SkipUnexpected()
{
    const int column = Column(m_pos);
    m_reporter.Error(code::kUnexpectedCharacter, m_line, column, Describe(Peek()));
    ++m_pos;
    while (!AtEnd() && !IsSpace(Peek()) && !StartsToken(Peek(), Peek(1)) &&
           Peek() != lexis::StructuredText().pragmaOpen)
        ++m_pos;
}

Token Lexer::Make(Tok kind, std::size_t start, int line, int column)
{
    Token token;
    token.kind = kind;
    token.offset = start;
    token.length = m_pos - start;
    token.line = line;
    token.column = column;
    return token;
}

void Lexer::ReportLiteral(std::size_t start, int line, int column, const char* what)
{
    // At most 40 characters are quoted, so a very long literal does not fill the message.
    const std::string_view text = m_text.substr(start, std::min<std::size_t>(m_pos - start, 40));
    m_reporter.Error(code::kBadLiteral, line, column, std::string(what) + " '" + std::string(text) + "'");
}

Token Lexer::LexWord(std::size_t start, int line, int column)
{
    const std::string_view word = Take(IsWordChar);
    // A '#' directly after the word makes it a literal prefix, even if the word is also a keyword.
    // With a space between them it is an ordinary word.
    if (Peek() == '#')
        return LexPrefixed(word, start, line, column);
    Token token = Make(Tok::Identifier, start, line, column);
    token.keyword = FindKeyword(word);
    if (token.keyword != Kw::None)
        token.kind = Tok::Keyword;
    return token;
}

// PREFIX#body: durations, dates and times, and typed literals (INT#5,
// BOOL#TRUE, WORD#16#FF, STRING#'x', COLOR#RED).
Token Lexer::LexPrefixed(std::string_view prefix, std::size_t start, int line, int column)
{
    ++m_pos;  // '#'
    const PrefixKind kind = KindOfPrefix(prefix);
    if (kind == PrefixKind::None) {
        if (Peek() == '+' || Peek() == '-')
            ++m_pos;
        const char c = Peek();
        if (IsDigit(c)) {
            // The inner token is dropped; the call serves to move m_pos past the value and to
            // report its faults. For WORD#16#FF it reads 16#FF, and the token made below spans the
            // whole literal.
            LexNumber(m_pos, line, column);
        } else if (c == '\'' || c == '"') {
            LexString(m_pos, line, column);
        } else if (IsLetter(c)) {
            Take(IsWordChar);
        } else {
            ReportLiteral(start, line, column, "a value expected after '#' in");
        }
        return Make(Tok::TypedLiteral, start, line, column);
    }
    // The sign is taken here because IsDurationBody expects a body without one. For dates a '-'
    // belongs to the body, as in DATE#2024-01-15.
    if (kind == PrefixKind::Duration && (Peek() == '+' || Peek() == '-'))
        ++m_pos;
    const std::string_view body = Take([](char c) { return IsWordChar(c) || c == '.' || c == ':' || c == '-'; });
    bool ok = false;
    if (kind == PrefixKind::Duration)
        ok = IsDurationBody(body);
    else if (kind == PrefixKind::Date)
        ok = IsDateBody(body);
    else if (kind == PrefixKind::TimeOfDay)
        ok = IsTimeOfDayBody(body);
    else
        ok = IsDateAndTimeBody(body);
    if (!ok)
        ReportLiteral(start, line, column, kind == PrefixKind::Duration ? "malformed duration" : "malformed date or time");
    return Make(kind == PrefixKind::Duration ? Tok::Duration : Tok::DateTime, start, line, column);
}

Token Lexer::LexNumber(std::size_t start, int line, int column)
{
    // Reads digits of the base and underscores, and tells whether it consumed anything, which is
    // how a missing digit sequence after '#' or an exponent is noticed.
    auto digitsOf = [this](int base) {
        const std::size_t from = m_pos;
        while (!AtEnd() && (IsDigitOfBase(Peek(), base) || Peek() == '_'))
            ++m_pos;
        return m_pos > from;
    };
    digitsOf(10);
    Tok kind = Tok::Integer;
    bool ok = true;
    if (Peek() == '#') {
        const std::string_view base = m_text.substr(start, m_pos - start);
        ++m_pos;
        // The base is compared as text, so only 16, 8 and 2 are accepted. For 7#12, b is 0 and no
        // digits are read; the leftover check below takes in the 12, giving one diagnostic for the
        // whole of 7#12.
        const int b = base == "16" ? 16 : base == "8" ? 8 : base == "2" ? 2 : 0;
        ok = b != 0 && digitsOf(b);
    } else if (Peek() == '.' && IsDigit(Peek(1))) {
        ++m_pos;
        digitsOf(10);
        kind = Tok::Real;
        if ((Peek() == 'E' || Peek() == 'e')) {
            ++m_pos;
            if (Peek() == '+' || Peek() == '-')
                ++m_pos;
            ok = digitsOf(10);
        }
    }
    // Characters stuck to the number are taken into the same token. In 2#102 the digits stop after
    // 10, and the left-over 2 makes the literal malformed instead of starting a second number.
    if (IsWordChar(Peek()) || Peek() == '#') {
        Take([](char c) { return IsWordChar(c) || c == '#'; });
        ok = false;
    }
    if (!ok)
        ReportLiteral(start, line, column, "malformed number");
    return Make(kind, start, line, column);
}

// 'single-byte' and "double-byte" strings with $ escapes; a string ends on
// its own line.
Token Lexer::LexString(std::size_t start, int line, int column)
{
    const char quote = Peek();
    // A character code after '$' has two hex digits in a single-quoted string and four in a
    // double-quoted one: '$0A' but "$000A".
    const std::size_t hexDigits = quote == '\'' ? 2 : 4;
    ++m_pos;
    while (!AtEnd() && Peek() != quote && Peek() != '\n') {
        if (Peek() != '$') {
            ++m_pos;
            continue;
        }
        // m_pos now stands after the '$'. At the end of the text Peek gives a null character,
        // which matches no escape and is reported below.
        const std::size_t escape = m_pos++;
        const char e = UpperAscii(Peek());
        if (e == '$' || e == '\'' || e == '"' || e == 'L' || e == 'N' || e == 'P' || e == 'R' || e == 'T') {
            ++m_pos;
            continue;
        }
        std::size_t n = 0;
        while (n < hexDigits && IsHex(Peek(n)))
            ++n;
        if (n == hexDigits) {
            m_pos += n;
            continue;
        }
        // Only the '$' has been consumed, so reading goes on with the character after it, and a
        // line end there still ends the string.
        m_reporter.Error(code::kBadEscape, line, Column(escape),
                         "unknown escape '$" + std::string(1, Peek() == '\n' ? ' ' : Peek()) + "' in a string");
    }
    if (Peek() == quote) {
        ++m_pos;
    } else {
        m_reporter.Error(code::kUnterminatedString, line, column,
                         std::string("string not closed: ") + quote + " expected before the end of the line");
        // The statement most likely ends at the line's last ';'.
        const std::size_t semicolon = m_text.substr(start, m_pos - start).rfind(';');
        if (semicolon != std::string_view::npos && semicolon > 0)
            m_pos = start + semicolon;
    }
    return Make(Tok::String, start, line, column);
}

// %IX0.0, %QW4, %MD12, %I*, and the partial access forms %X3, %B0.
Token Lexer::LexAddress(std::size_t start, int line, int column)
{
    ++m_pos;
    // Area and size are each optional: %MD12 has area M and size D, while in %X3 the X is not an
    // area and is taken as the size.
    const char area = UpperAscii(Peek());
    if (area == 'I' || area == 'Q' || area == 'M')
        ++m_pos;
    const char size = UpperAscii(Peek());
    if (size == 'X' || size == 'B' || size == 'W' || size == 'D' || size == 'L')
        ++m_pos;
    bool ok = false;
    if (Peek() == '*') {
        ++m_pos;
        // The '*' form needs an area, so %I* is accepted and %X* is malformed.
        ok = area == 'I' || area == 'Q' || area == 'M';
    } else if (IsDigit(Peek())) {
        ok = true;
        // A dot is taken only before a digit: %IX0.0 is one token, but a dot followed by anything
        // else is left for the next one.
        while (IsDigit(Peek()) || (Peek() == '.' && IsDigit(Peek(1))))
            ++m_pos;
    }
    if (IsWordChar(Peek())) {
        Take(IsWordChar);
        ok = false;
    }
    if (!ok)
        ReportLiteral(start, line, column, "malformed direct address");
    return Make(Tok::DirectAddress, start, line, column);
}

Token Lexer::LexOperator(std::size_t start, int line, int column)
{
    // Two-character operators are tried before their one-character beginnings, so "<>" is not
    // split into '<' and '>'.
    const char c = Peek();
    const char n = Peek(1);
    auto two = [&](Tok kind) {
        m_pos += 2;
        return Make(kind, start, line, column);
    };
    auto one = [&](Tok kind) {
        m_pos += 1;
        return Make(kind, start, line, column);
    };
    switch (c) {
    case ':': return n == '=' ? two(Tok::Assign) : one(Tok::Colon);
    // No look at the next character is needed, because SkipTrivia lets '?' through only when '='
    // follows.
    case '?': return two(Tok::AssignAttempt);
    case '=': return n == '>' ? two(Tok::Output) : one(Tok::Equal);
    case '<': return n == '=' ? two(Tok::LessEqual) : n == '>' ? two(Tok::NotEqual) : one(Tok::Less);
    case '>': return n == '=' ? two(Tok::GreaterEqual) : one(Tok::Greater);
    case '*': return n == '*' ? two(Tok::Power) : one(Tok::Star);
    case '.': return n == '.' ? two(Tok::DotDot) : one(Tok::Dot);
    case ';': return one(Tok::Semicolon);
    case ',': return one(Tok::Comma);
    case '^': return one(Tok::Caret);
    case '(': return one(Tok::LParen);
    case ')': return one(Tok::RParen);
    case '[': return one(Tok::LBracket);
    case ']': return one(Tok::RBracket);
    case '+': return one(Tok::Plus);
    case '-': return one(Tok::Minus);
    case '/': return one(Tok::Slash);
    default: return one(Tok::Ampersand);  // the only other character that starts a token
    }
}

}  // namespace seqcheck
