// The drawing surface over a QPainter. Text is drawn in fixed cells: the Qt
// font is stretched so that each character advances exactly the cell width
// of the component's selected font, so carets and selections placed by cell
// meet the characters drawn. Without a painter the surface only measures.
#pragma once

#include "platform/afx/DrawSurface.h"

#include <QColor>
#include <QFont>

#include <string>

class QPainter;

namespace vedra {

QColor ColourOf(COLORREF colour);

class QtSurface : public CDC {
public:
    explicit QtSurface(QPainter* painter) : m_painter(painter) {}

    void FillSolidRect(const CRect& rect, COLORREF colour) override;
    void DrawTextRun(int x, int y, std::string_view text, const TextColours& colours) override;
    void DrawCaret(const CRect& rect) override;
    void DrawSelection(const CRect& rect) override;

    // The Qt font that draws the selected font's cells.
    QFont CellFont() const;

private:
    QPainter* m_painter;  // not owned; null for a measuring surface
    // The cell font made last and the font it was made for (name, line height,
    // cell width): made again only when the selected font changes.
    mutable QFont m_cellFont;
    mutable std::string m_cellFontName;
    mutable int m_cellFontHeight = -1;
    mutable int m_cellFontWidth = -1;
};

}  // namespace vedra
