// Keyword colouring of one line: comments, strings and numbers by the
// language's standard entries, and every word through ColorKeyword, which a
// derived model may replace to colour words its own way.
#include "platform/edit/SECEdit.h"

#include <cctype>

namespace {

// Takes an unsigned char because std::isalpha is undefined for negative values, which bytes above
// 127 could otherwise give.
bool IsWordStart(unsigned char c) { return std::isalpha(c) || c == '_'; }

// End of a string literal that opens at `i`; "$" escapes the next character.
int StringEnd(const std::string& text, int i)
{
    const char quote = text[i];
    const int length = static_cast<int>(text.size());
    for (int j = i + 1; j < length; ++j) {
        // The extra step here and the loop's own step pass over both "$" and the character after
        // it. For 'a$'b' opened at 0, the quote at 3 is skipped and the one at 5 closes, so the
        // result is 6.
        if (text[j] == '$')
            ++j;
        else if (text[j] == quote)
            return j + 1;
    }
    // An unclosed string ends with its line; no string state is carried to the next one.
    return length;
}

// End of a block comment whose "(*" stands at `i` (-2: the line starts inside one).
int BlockCommentEnd(const std::string& text, int i)
{
    // The search begins after the opener, so the "*" of "(*)" cannot also serve as part of the
    // close. With -2 it begins at column 0.
    std::size_t close = text.find("*)", static_cast<std::size_t>(i + 2));
    return close == std::string::npos ? static_cast<int>(text.size()) : static_cast<int>(close) + 2;
}

int NumberEnd(const std::string& text, int i)
{
    const int length = static_cast<int>(text.size());
    int j = i;
    // Letters, dots and "#" are taken along so that a literal such as 16#FF stays in one run. A
    // sign ends the number.
    while (j < length && (secedit::TextSearch::IsWordByte(static_cast<unsigned char>(text[j]))
                          || text[j] == '.' || text[j] == '#'))
        ++j;
    return j;
}

} // namespace

void SECEdit::ResolveStandardColors()
{
    // These are cached results. A negative one means the language has no such entry: ColorLine
    // then leaves that text to the plain run, and for comments TracksComments answers false.
    m_commentColor = m_lang.FindColor("Comments");
    m_stringColor = m_lang.FindColor("Strings");
    m_numberColor = m_lang.FindColor("Numbers");
}

void SECEdit::FillWhiteLength(SECEditColorRuns& runs, int colorPos)
{
    // Runs lie end to end from column 0, so a gap has to be filled before the next coloured run.
    // With 3 columns covered and colorPos 7, a plain run of 4 is added; a column already covered
    // adds nothing.
    if (colorPos > runs.Covered())
        runs.Append(colorPos - runs.Covered(), SECEditLangConfig::colorText);
}

int SECEdit::ColorKeyword(int, const char*, const char* token, int tokenLength, int, int& colorPos,
                          SECEditColorRuns& runs)
{
    if (tokenLength <= 0)
        return 0;
    int color = m_lang.KeywordColor(std::string_view(token, static_cast<std::size_t>(tokenLength)));
    if (color < 0)
        return 0;
    FillWhiteLength(runs, colorPos);
    runs.Append(tokenLength, color);
    return tokenLength;
}

void SECEdit::GetLineColorRuns(int line, SECEditColorRuns& runs)
{
    // Cleared before the line is read, so an out-of-range line answers with no runs.
    runs.clear();
    std::string text;
    if (!GetTextBlock(text, line, 0, -1, -1))
        return;
    if (m_syntaxColoring)
        ColorLine(line, text, runs);
    // Covers what ColorLine left open at the end, or the whole line when colouring is off.
    FillWhiteLength(runs, static_cast<int>(text.size()));
}

void SECEdit::ColorLine(int line, const std::string& text, SECEditColorRuns& runs)
{
    const int length = static_cast<int>(text.size());
    // Colours a span [from, to) in `color` when the language has that entry.
    auto span = [&](int from, int to, int color) {
        if (color < 0)
            return;
        FillWhiteLength(runs, from);
        runs.Append(to - from, color);
    };
    int i = 0;
    // If the comment does not close on this line, i becomes the line length and the loop below
    // does not run.
    if (TracksComments() && m_comments.StartsInComment(*this, line)) {
        i = BlockCommentEnd(text, -2);
        span(0, i, m_commentColor);
    }
    while (i < length) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const char next = i + 1 < length ? text[i + 1] : '\0';
        // Strings and block comments are consumed whole further down, so a "//" inside one never
        // reaches this test.
        if (c == '/' && next == '/') {
            span(i, length, m_commentColor);
            return;
        }
        if (c == '(' && next == '*') {
            int end = BlockCommentEnd(text, i);
            span(i, end, m_commentColor);
            i = end;
        } else if (c == '\'' || c == '"') {
            int end = StringEnd(text, i);
            span(i, end, m_stringColor);
            i = end;
        } else if (std::isdigit(c)) {
            int end = NumberEnd(text, i);
            span(i, end, m_numberColor);
            i = end;
        } else if (IsWordStart(c)) {
            int end = i;
            while (end < length && secedit::TextSearch::IsWordByte(static_cast<unsigned char>(text[end])))
                ++end;
            int colorPos = i;
            // An override may colour more than the word itself, up to charsLeft, so scanning
            // resumes after what it reports. On 0 the whole word is skipped, not just its first
            // letter.
            int colored = ColorKeyword(line, text.c_str(), text.c_str() + i, end - i, length - i, colorPos, runs);
            i = colored > 0 ? i + colored : end;
        } else {
            ++i;
        }
    }
}
