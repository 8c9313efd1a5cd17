/*
 * Works out the cell size of a point font, measures and places single lines of text from that
 * cell, and manages the surface a window hands out for measuring.
 */
#include "platform/afx/DrawSurface.h"

#include "platform/afx/Wnd.h"

BOOL CFont::CreatePointFont(int nPointSize, const char* lpszFaceName)
{
    m_name = lpszFaceName != nullptr ? lpszFaceName : "";
    m_pointSize = nPointSize / 10;
    // Converts points to pixels at 96 per inch, rounding up, plus 2 for spacing. An nPointSize of
    // 100 gives 10 points, a line height of 1031 / 72 + 2 = 16 and a width of 8.
    m_lineHeight = (m_pointSize * 96 + 71) / 72 + 2;
    m_charWidth = (m_lineHeight + 1) / 2;
    return TRUE;
}

CSize CDC::GetTextExtent(std::string_view text) const
{
    return {static_cast<int>(text.size()) * GetCharWidth(), GetLineHeight()};
}

CFont* CDC::SelectObject(CFont* pFont)
{
    CFont* old = m_font;
    m_font = pFont;
    return old;
}

int CDC::DrawText(std::string_view text, LPRECT lpRect, UINT nFormat)
{
    CSize extent = GetTextExtent(text);
    if (nFormat & DT_CALCRECT) {
        lpRect->right = lpRect->left + extent.cx;
        lpRect->bottom = lpRect->top + extent.cy;
        return extent.cy;
    }
    int x = lpRect->left;
    if (nFormat & DT_RIGHT)
        x = lpRect->right - extent.cx;
    else if (nFormat & DT_CENTER)
        x = lpRect->left + (lpRect->Width() - extent.cx) / 2;
    DrawTextRun(x, lpRect->top, text, {m_colours.foreground, m_colours.background});
    return extent.cy;
}

// release() passes ownership to this object, so the destructor must delete the surface.
CClientDC::CClientDC(CWnd* pWnd) : m_dc(pWnd->GetDC().release()) {}
CClientDC::~CClientDC() { delete m_dc; }
