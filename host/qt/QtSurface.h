// The drawing surface over a QPainter. Text is drawn in the cells of a real
// fixed-pitch font: the configured face at its size, or the system's
// fixed-pitch font when that face is missing; the cell is the font's own
// advance and height, so a run of one colour is drawn with one call and the
// carets and selections placed by cell meet the characters drawn. The
// selection is drawn in the palette's highlight colours. Without a painter
// the surface only measures.
#pragma once

#include "platform/afx/DrawSurface.h"

#include <QColor>
#include <QFont>

#include <string>
#include <vector>

class QPainter;

namespace vedra {

QColor ColourOf(COLORREF colour);

// A font to draw the component's text in, with its cell.
struct CellFont {
    QFont font;
    int width = 1;   // advance of every character
    int height = 1;  // line height
    int ascent = 0;
};

// The cell font of a component font; made once per face and size.
const CellFont& CellFontOf(const CFont& font);

class QtSurface : public CDC {
public:
    explicit QtSurface(QPainter* painter) : m_painter(painter) {}

    void FillSolidRect(const CRect& rect, COLORREF colour) override;
    void DrawTextRun(int x, int y, std::string_view text, const TextColours& colours) override;
    void DrawCaret(const CRect& rect) override;
    void DrawSelection(const CRect& rect) override;
    int GetLineHeight() const override { return CellFontOf(Font()).height; }
    int GetCharWidth() const override { return CellFontOf(Font()).width; }

private:
    struct Run {
        int x;
        int y;
        std::string text;
    };
    void DrawRun(int x, int y, std::string_view text, const QColor& colour);

    QPainter* m_painter;  // not owned; null for a measuring surface
    // The runs drawn on the line drawn last: a selection over them draws
    // them again in the highlighted text colour.
    std::vector<Run> m_lineRuns;
};

}  // namespace vedra
