// The drawing surface the component paints through ("device context"): fill a
// rectangle, draw a run of text in a colour record, draw the caret and the
// selection, and measure text. The desktop host paints with its toolkit; tests
// and the headless host use RecordingSurface.
#pragma once

#include "platform/afx/AfxTypes.h"
#include "platform/afx/Geometry.h"

#include <string>
#include <string_view>

// The colours of one run of text.
struct TextColours {
    COLORREF foreground = RGB(0, 0, 0);
    COLORREF background = RGB(255, 255, 255);
};

// A font as the component sees it: a name, a size and the cell of one character.
// Text is single-byte and drawn in fixed-width cells.
class CFont {
public:
    CFont() = default;
    CFont(std::string name, int pointSize, int charWidth, int lineHeight)
        : m_name(std::move(name)), m_pointSize(pointSize), m_charWidth(charWidth), m_lineHeight(lineHeight) {}
    BOOL CreatePointFont(int nPointSize, const char* lpszFaceName);
    const std::string& GetFaceName() const { return m_name; }
    int GetPointSize() const { return m_pointSize; }
    int GetCharWidth() const { return m_charWidth; }
    int GetLineHeight() const { return m_lineHeight; }

private:
    std::string m_name = "Courier New";
    int m_pointSize = 10;  // tenths of a point for CreatePointFont, points here
    int m_charWidth = 8;
    int m_lineHeight = 16;
};

// DrawText flags.
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_NOPREFIX = 0x0800;
constexpr UINT DT_CALCRECT = 0x0400;

class CDC {
public:
    virtual ~CDC() = default;

    virtual void FillSolidRect(const CRect& rect, COLORREF colour) = 0;
    // Draws text with its top-left corner at (x, y).
    virtual void DrawTextRun(int x, int y, std::string_view text, const TextColours& colours) = 0;
    virtual void DrawCaret(const CRect& rect) = 0;
    virtual void DrawSelection(const CRect& rect) = 0;
    // The size the text takes in the selected font, as one line.
    virtual CSize GetTextExtent(std::string_view text) const;

    CFont* SelectObject(CFont* pFont);
    CFont* GetCurrentFont() { return m_font; }
    const CFont& Font() const { return m_font != nullptr ? *m_font : m_defaultFont; }
    // The cell of one character; a surface that draws with real fonts answers
    // its font's own metrics.
    virtual int GetLineHeight() const { return Font().GetLineHeight(); }
    virtual int GetCharWidth() const { return Font().GetCharWidth(); }

    // With DT_CALCRECT, sets rect's width and height to what the text needs and
    // draws nothing; otherwise draws the text in rect. Answers the text's height.
    int DrawText(std::string_view text, LPRECT lpRect, UINT nFormat);

    COLORREF SetTextColor(COLORREF c) { return Exchange(m_colours.foreground, c); }
    COLORREF SetBkColor(COLORREF c) { return Exchange(m_colours.background, c); }
    COLORREF GetTextColor() const { return m_colours.foreground; }
    COLORREF GetBkColor() const { return m_colours.background; }

    // The part of the surface that needs drawing (what was invalidated); a
    // painter may skip what lies outside. Unset, the whole surface.
    void SetClipBox(const CRect& rect)
    {
        m_clip = rect;
        m_clipped = true;
    }
    // Answers false (and leaves lpRect alone) when the whole surface is to be drawn.
    BOOL GetClipBox(LPRECT lpRect) const
    {
        if (m_clipped)
            *lpRect = m_clip;
        return m_clipped;
    }

    // Printing: when true the surface draws a page for a printer.
    BOOL IsPrinting() const { return m_printing; }
    void SetPrinting(BOOL printing) { m_printing = printing; }

private:
    static COLORREF Exchange(COLORREF& slot, COLORREF value)
    {
        COLORREF old = slot;
        slot = value;
        return old;
    }

    CFont m_defaultFont;
    CFont* m_font = nullptr;
    TextColours m_colours;
    BOOL m_printing = FALSE;
    CRect m_clip;
    bool m_clipped = false;
};

class CWnd;

// A surface for measuring the text of a window (what GetDC gives); the caller owns it.
class CClientDC {
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC();
    CDC* operator->() { return m_dc; }
    operator CDC*() { return m_dc; }

private:
    CDC* m_dc;
};
