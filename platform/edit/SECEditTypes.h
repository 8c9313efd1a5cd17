// Small types shared by the edit model, its controller and its view: colour
// runs of a line, search options, change notifications and the line limit.
#pragma once

#include "platform/base/WinTypes.h"

#include <string>
#include <vector>

// One run of a line's colouring: `length` characters in colour entry `color`.
struct SECEditColorRun {
    WORD length = 0;
    WORD color = 0;
};

// The colour runs of one line, in order from column 0. Append keeps the
// number of characters covered so far, so closing a plain run before a token
// costs O(1) however many runs the line has.
class SECEditColorRuns {
public:
    // Appends `length` characters in `color`, split into runs of at most
    // 0xFFFF characters.
    void Append(int length, int color)
    {
        for (; length > 0; length -= 0xFFFF) {
            int part = length > 0xFFFF ? 0xFFFF : length;
            m_runs.push_back({static_cast<WORD>(part), static_cast<WORD>(color)});
            m_covered += part;
        }
    }
    int Covered() const { return m_covered; }
    void clear()
    {
        m_runs.clear();
        m_covered = 0;
    }
    std::size_t size() const { return m_runs.size(); }
    bool empty() const { return m_runs.empty(); }
    const SECEditColorRun& operator[](std::size_t i) const { return m_runs[i]; }
    auto begin() const { return m_runs.begin(); }
    auto end() const { return m_runs.end(); }

private:
    std::vector<SECEditColorRun> m_runs;
    int m_covered = 0;  // invariant: the sum of the runs' lengths
};

// Options of a search; FindText leaves the length of the match (which differs
// from the search text's for a regular expression) and whether the search
// wrapped past the end (or, backwards, the start) of the text.
struct SECEditFindOptions {
    BOOL bMatchCase = FALSE;
    BOOL bWholeWord = FALSE;
    BOOL bRegex = FALSE;
    BOOL bForward = TRUE;
    BOOL bWrap = TRUE;
    // Results of the last search.
    int nMatchLength = 0;
    BOOL bWrapped = FALSE;
    std::string strError;  // why a regular expression did not compile
};

// What changed in a model, for its observers.
struct SECEditUpdate {
    enum Kind {
        lines,      // lines [nFirstLine, nLastLine] changed, nLinesAdded lines were added
                    // (negative: removed) after nFirstLine
        all,        // the whole text was replaced
        state,      // no text changed: modified state, read-only, colouring or language
    } kind = lines;
    int nFirstLine = 0;
    int nLastLine = 0;
    int nLinesAdded = 0;
};

class SECEdit;

// Something that shows a model and follows its changes.
class SECEditObserver {
public:
    virtual ~SECEditObserver() = default;
    virtual void OnUpdate(SECEdit* model, const SECEditUpdate& update) = 0;
};

// The longest line a replacement may produce; a replacement that would make
// a longer line is refused. Loading, typing and pasting never cut a line.
constexpr int SECEDIT_MAX_LINE_LENGTH = 32000;

// Item data flags of a line; bookmarks use the mask 0x11.
constexpr DWORD SECEDIT_BOOKMARK = 0x01;
constexpr DWORD SECEDIT_MARKALL = 0x10;
constexpr DWORD SECEDIT_BOOKMARKS = SECEDIT_BOOKMARK | SECEDIT_MARKALL;
