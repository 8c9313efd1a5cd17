#include "host/qt/QtSurface.h"

#include "host/qt/QtText.h"

#include <QFontMetrics>
#include <QPainter>

namespace vedra {
namespace {

QRect ToQRect(const CRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

}  // namespace

QColor ColourOf(COLORREF colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

QFont QtSurface::CellFont() const
{
    const CFont& f = Font();
    if (f.GetFaceName() == m_cellFontName && f.GetLineHeight() == m_cellFontHeight &&
        f.GetCharWidth() == m_cellFontWidth)
        return m_cellFont;
    QFont font(QString::fromStdString(f.GetFaceName()));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    // The largest size whose glyphs, descenders and underscores too, fit the
    // line: the next line's background would paint over what reaches below it.
    int size = std::max(1, f.GetLineHeight() - 2);
    font.setPixelSize(size);
    while (size > 1 && QFontMetrics(font).height() >= f.GetLineHeight())
        font.setPixelSize(--size);
    m_cellFont = font;
    m_cellFontName = f.GetFaceName();
    m_cellFontHeight = f.GetLineHeight();
    m_cellFontWidth = f.GetCharWidth();
    return font;
}

void QtSurface::FillSolidRect(const CRect& rect, COLORREF colour)
{
    if (m_painter != nullptr)
        m_painter->fillRect(ToQRect(rect), ColourOf(colour));
}

void QtSurface::DrawTextRun(int x, int y, std::string_view text, const TextColours& colours)
{
    if (m_painter == nullptr || text.empty())
        return;
    CRect cells(x, y, x + static_cast<int>(text.size()) * GetCharWidth(), y + GetLineHeight());
    m_painter->fillRect(ToQRect(cells), ColourOf(colours.background));
    m_painter->setFont(CellFont());
    m_painter->setPen(ColourOf(colours.foreground));
    QFontMetrics metrics(m_painter->font());
    int baseline = y + (GetLineHeight() - metrics.height()) / 2 + metrics.ascent();
    // Each character in its own cell: the font's advance may differ from the
    // cell width by a fraction that would add up along the line.
    int cell = GetCharWidth();
    QString shown = FromBytes(std::string(text));
    for (int i = 0; i < shown.size(); ++i) {
        if (shown[i] != QChar(' '))
            m_painter->drawText(x + i * cell, baseline, QString(shown[i]));
    }
}

void QtSurface::DrawCaret(const CRect& rect)
{
    if (m_painter == nullptr)
        return;
    CRect bar = rect;
    if (bar.Width() <= 0)
        bar.right = bar.left + 2;
    m_painter->fillRect(ToQRect(bar), Qt::black);
}

// The selection is shown by inverting what was drawn under it.
void QtSurface::DrawSelection(const CRect& rect)
{
    if (m_painter == nullptr)
        return;
    QPainter::CompositionMode mode = m_painter->compositionMode();
    m_painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    m_painter->fillRect(ToQRect(rect), Qt::white);
    m_painter->setCompositionMode(mode);
}

}  // namespace vedra
