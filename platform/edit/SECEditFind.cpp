// Text search of the model over its whole text as one contiguous block.
#include "platform/edit/SECEdit.h"

// Sets up the search for `text`; a query like the last one is reused, so a
// regular expression is compiled once for a run of searches.
bool SECEdit::PrepareSearch(const char* text, SECEditFindOptions& options)
{
    if (!text || !*text)
        return false;
    secedit::SearchQuery query;
    query.pattern = options.bRegex ? std::string(text) : secedit::TextStore::Normalise(text);
    query.matchCase = options.bMatchCase != FALSE;
    query.wholeWord = options.bWholeWord != FALSE;
    query.regex = options.bRegex != FALSE;
    if (m_searchReady && query == m_search.Query())
        return true;
    m_searchReady = m_search.Prepare(query, &options.strError);
    return m_searchReady;
}

BOOL SECEdit::AcceptsReplacement(const std::string&)
{
    return TRUE;
}

BOOL SECEdit::ExpandReplacement(SECEditLineCol at, const char* text, SECEditFindOptions& options,
                                const std::string& replacement, std::string& out)
{
    if (!options.bRegex) {
        out = replacement;
        return TRUE;
    }
    if (!PrepareSearch(text, options))
        return FALSE;
    at = Clamp(at);
    const std::string_view whole(m_text.Contiguous(), static_cast<std::size_t>(m_text.Length()));
    return m_search.Expand(whole, m_text.LineStart(at.nLine) + at.nCol, replacement, out, &options.strError);
}

BOOL SECEdit::FindText(int startLine, int startCol, int& foundLine, int& foundCol, const char* text,
                       SECEditFindOptions& options)
{
    options.nMatchLength = 0;
    options.bWrapped = FALSE;
    options.strError.clear();
    if (!PrepareSearch(text, options))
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
