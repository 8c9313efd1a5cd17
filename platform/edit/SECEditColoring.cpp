// Keyword colouring of one line, read from the line's lexical state by the
// language's rules: comments, strings and numbers by the language's standard
// entries, and every word through ColorKeyword, which a derived model may
// replace to colour words its own way.
#include "platform/edit/SECEdit.h"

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
    // Colours a piece in `color` when the language has that entry.
    auto span = [&](const lexis::Piece& piece, int color) {
        if (color < 0)
            return;
        FillWhiteLength(runs, static_cast<int>(piece.start));
        runs.Append(static_cast<int>(piece.length), color);
    };
    const int length = static_cast<int>(text.size());
    lexis::LineScanner scanner(m_lang.GetRules(), text, LexStateAt(line));
    for (lexis::Piece piece; scanner.Next(piece);) {
        const int start = static_cast<int>(piece.start);
        switch (piece.kind) {
        case lexis::Piece::Comment: span(piece, m_commentColor); break;
        case lexis::Piece::String: span(piece, m_stringColor); break;
        case lexis::Piece::Number: span(piece, m_numberColor); break;
        case lexis::Piece::Word: {
            int colorPos = start;
            ColorKeyword(line, text.c_str(), text.c_str() + start, static_cast<int>(piece.length), length - start,
                         colorPos, runs);
            break;
        }
        case lexis::Piece::Symbol: break;
        }
    }
}
