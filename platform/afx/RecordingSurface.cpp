/*
 * Turns each drawing call into a DrawCall appended to one list, so the list keeps drawing order
 * until it is cleared.
 */
#include "platform/afx/RecordingSurface.h"

namespace afx {

void RecordingSurface::FillSolidRect(const CRect& rect, COLORREF colour)
{
    m_calls.push_back({DrawCall::Kind::Fill, rect, {}, {colour, colour}});
}

void RecordingSurface::DrawTextRun(int x, int y, std::string_view text, const TextColours& colours)
{
    CSize extent = GetTextExtent(text);
    // The caller passes only a position, so the covered rectangle is built from the measured
    // extent; the text is copied because a string_view does not own it.
    m_calls.push_back({DrawCall::Kind::Text, CRect(CPoint(x, y), extent), std::string(text), colours});
}

void RecordingSurface::DrawCaret(const CRect& rect) { m_calls.push_back({DrawCall::Kind::Caret, rect, {}, {}}); }

void RecordingSurface::DrawSelection(const CRect& rect)
{
    m_calls.push_back({DrawCall::Kind::Selection, rect, {}, {}});
}

std::vector<std::string> RecordingSurface::TextRuns() const
{
    std::vector<std::string> runs;
    for (const DrawCall& call : m_calls) {
        if (call.kind == DrawCall::Kind::Text)
            runs.push_back(call.text);
    }
    return runs;
}

}  // namespace afx
