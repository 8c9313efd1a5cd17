/*
 * Measures a text by letting DrawText size a rectangle without drawing, in the bar's font if it
 * has one.
 */
#include "platform/edit/SECStatusBar.h"

#include "platform/afx/DrawSurface.h"

int SECStatusBar::TextWidth(const char* text)
{
    std::unique_ptr<CDC> dc = GetDC();
    if (!dc || !text)
        return 0;
    if (CFont* font = GetFont())
        dc->SelectObject(font);
    CRect rect;
    dc->DrawText(text, &rect, DT_CALCRECT | DT_SINGLELINE);
    return rect.Width();
}
