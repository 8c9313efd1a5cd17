// Text search of the model over its whole text as one contiguous block.
#include "platform/edit/SECEdit.h"

BOOL SECEdit::FindText(int startLine, int startCol, int& foundLine, int& foundCol, const char* text,
                       SECEditFindOptions& options)
{
    options.nMatchLength = 0;
    options.bWrapped = FALSE;
    options.strError.clear();
    if (!text || !*text)
        return FALSE;
    secedit::SearchQuery query;
    query.pattern = options.bRegex ? std::string(text) : secedit::TextStore::Normalise(text);
    query.matchCase = options.bMatchCase != FALSE;
    query.wholeWord = options.bWholeWord != FALSE;
    query.regex = options.bRegex != FALSE;
    if (!m_search.Prepare(query, &options.strError))
        return FALSE;
    const SECEditLineCol start = Clamp({startLine, startCol});
    const std::int64_t position = m_text.LineStart(start.nLine) + start.nCol;
    const std::int64_t length = m_text.Length();
    const std::string_view whole(m_text.Contiguous(), static_cast<std::size_t>(length));
    secedit::SearchHit hit;
    if (options.bForward) {
        hit = m_search.Forward(whole, position, length);
        if (!hit.Found() && options.bWrap)
            hit = m_search.Forward(whole, 0, position);
    } else {
        hit = m_search.Backward(whole, 0, position);
        if (!hit.Found() && options.bWrap)
            hit = m_search.Backward(whole, position, length);
    }
    if (!hit.Found())
        return FALSE;
    options.bWrapped = options.bForward ? hit.position < position : hit.position >= position;
    foundLine = static_cast<int>(m_text.LineFromPosition(hit.position));
    foundCol = static_cast<int>(hit.position - m_text.LineStart(foundLine));
    options.nMatchLength = static_cast<int>(hit.length);
    // A regular expression may match from the LF of a line end: the match
    // then takes the whole line end, so that it starts at a real column.
    const int lineLength = GetLineLength(foundLine);
    if (foundCol > lineLength) {
        options.nMatchLength += foundCol - lineLength;
        foundCol = lineLength;
    }
    return TRUE;
}
