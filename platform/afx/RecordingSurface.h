// A drawing surface that draws nothing and remembers every call, for tests and
// for the headless host.
#pragma once

#include "platform/afx/DrawSurface.h"

#include <string>
#include <vector>

namespace afx {

struct DrawCall {
    enum class Kind { Fill, Text, Caret, Selection };
    Kind kind;
    CRect rect;  // for text: the cell rectangle the run covers
    std::string text;
    TextColours colours;  // for Fill: background is the fill colour
};

class RecordingSurface : public CDC {
public:
    void FillSolidRect(const CRect& rect, COLORREF colour) override;
    void DrawTextRun(int x, int y, std::string_view text, const TextColours& colours) override;
    void DrawCaret(const CRect& rect) override;
    void DrawSelection(const CRect& rect) override;

    const std::vector<DrawCall>& Calls() const { return m_calls; }
    // The text runs drawn, in order.
    std::vector<std::string> TextRuns() const;
    void Clear() { m_calls.clear(); }

private:
    std::vector<DrawCall> m_calls;
};

}  // namespace afx
