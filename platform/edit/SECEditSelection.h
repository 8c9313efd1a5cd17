// The selection of a controller: an anchor where it began and an active end
// that follows the caret. It is empty when both ends are equal.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/edit/SECEditLineCol.h"

class SECEditSelection {
public:
    // Collapses the selection at `at` (no text selected).
    void Reset(SECEditLineCol at)
    {
        m_anchor = at;
        m_end = at;
    }

    void Set(SECEditLineCol anchor, SECEditLineCol end)
    {
        m_anchor = anchor;
        m_end = end;
    }

    // Moves the active end to `to`; reports the lines whose look changed
    // (those between the old and the new end) for repainting.
    BOOL ExtendSel(SECEditLineCol to, int& firstLine, int& lastLine)
    {
        firstLine = m_end.nLine < to.nLine ? m_end.nLine : to.nLine;
        lastLine = m_end.nLine < to.nLine ? to.nLine : m_end.nLine;
        const BOOL changed = to != m_end;
        m_end = to;
        return changed;
    }

    BOOL IsEmpty() const { return m_anchor == m_end; }
    SECEditLineCol Anchor() const { return m_anchor; }
    SECEditLineCol End() const { return m_end; }
    // The selected range in text order.
    SECEditLineColPair Ordered() const { return SECEditLineColPair(m_anchor, m_end).Ordered(); }
    BOOL Contains(SECEditLineCol at) const
    {
        SECEditLineColPair range = Ordered();
        return at >= range.start && at < range.end;
    }

private:
    SECEditLineCol m_anchor;
    SECEditLineCol m_end;
};
