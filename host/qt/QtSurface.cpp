/*
 * Paints text, carets and selections through a QPainter on a grid of whole-pixel cells. A
 * component font is turned into a cell font once and cached, and measuring and drawing read the
 * same cached cell, so positions computed from character counts match the glyphs. DrawTextRun also
 * remembers the runs of the line it is on; DrawSelection paints over that line and draws those
 * runs again. A selection therefore has to be drawn after its own line's text and before the next
 * line's.
 */
#include "host/qt/QtSurface.h"

#include "host/qt/QtText.h"
#include "platform/edit/ColorScheme.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <cmath>
#include <map>
#include <utility>

namespace vedra {
namespace {

QRect ToQRect(const CRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

// Measured: font databases do not always say which faces are fixed-pitch.
bool IsFixedPitch(const QFont& font)
{
    QFontMetricsF metrics(font);
    return metrics.horizontalAdvance(QChar('i')) == metrics.horizontalAdvance(QChar('M'));
}

CellFont MakeCellFont(const CFont& wanted)
{
    QFont font(QString::fromStdString(wanted.GetFaceName()));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // Qt substitutes another family silently when the face is missing, so the family it really
    // resolved is compared with the one asked for. The size is set after this, because the
    // fallback replaces the whole font object.
    if (!IsFixedPitch(font) || QFontInfo(font).family().compare(font.family(), Qt::CaseInsensitive) != 0)
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(std::max(1, wanted.GetPointSize()));
    font.setKerning(false);
    QFontMetricsF metrics(font);
    const qreal advance = metrics.horizontalAdvance(QChar('M'));
    CellFont cell;
    // An advance of 7.6 gives a cell of 8 and a spacing of +0.4 per character; 7.4 gives 7 and
    // -0.4.
    cell.width = std::max(1, static_cast<int>(std::lround(advance)));
    // The rounding of the advance to whole pixels is spread over each
    // character so that a long run ends where its cells do.
    font.setLetterSpacing(QFont::AbsoluteSpacing, cell.width - advance);
    cell.font = font;
    cell.height = std::max(1, static_cast<int>(std::ceil(metrics.height())));
    cell.ascent = static_cast<int>(std::lround(metrics.ascent()));
    return cell;
}

}  // namespace

QColor ColourOf(COLORREF colour)
{
    // Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

const CellFont& CellFontOf(const CFont& font)
{
    // The references handed out stay valid, since std::map does not move its entries on insertion
    // and nothing is erased here.
    static std::map<std::pair<std::string, int>, CellFont> made;
    auto key = std::make_pair(font.GetFaceName(), font.GetPointSize());
    auto found = made.find(key);
    if (found == made.end())
        found = made.emplace(key, MakeCellFont(font)).first;
    return found->second;
}

void QtSurface::FillSolidRect(const CRect& rect, COLORREF colour)
{
    if (m_painter != nullptr)
        m_painter->fillRect(ToQRect(rect), ColourOf(colour));
}

void QtSurface::DrawRun(int x, int y, std::string_view text, const QColor& colour)
{
    const CellFont& cell = CellFontOf(Font());
    m_painter->setFont(cell.font);
    m_painter->setPen(colour);
    // y is the top of the cell while drawText takes the baseline, hence the ascent. The callers
    // have already checked the painter for null.
    m_painter->drawText(x, y + cell.ascent, FromBytes(std::string(text)));
}

void QtSurface::DrawTextRun(int x, int y, std::string_view text, const TextColours& colours)
{
    if (m_painter == nullptr || text.empty())
        return;
    CRect cells(x, y, x + static_cast<int>(text.size()) * GetCharWidth(), y + GetLineHeight());
    m_painter->fillRect(ToQRect(cells), ColourOf(colours.background));
    DrawRun(x, y, text, ColourOf(colours.foreground));
    if (!m_lineRuns.empty() && m_lineRuns.back().y != y)
        m_lineRuns.clear();
    m_lineRuns.push_back({x, y, std::string(text)});
}

void QtSurface::DrawCaret(const CRect& rect)
{
    if (m_painter == nullptr)
        return;
    CRect bar = rect;
    if (bar.Width() <= 0)
        bar.right = bar.left + 2;
    QColor colour = ColourOf(secedit::CurrentScheme().caret);
    if (bar.Width() > 2)
        colour.setAlpha(110);  // a block caret lets its character show through
    m_painter->fillRect(ToQRect(bar), colour);
}

void QtSurface::DrawSelection(const CRect& rect)
{
    if (m_painter == nullptr)
        return;
    const QPalette palette = QGuiApplication::palette();
    const QRect area = ToQRect(rect);
    m_painter->fillRect(area, palette.color(QPalette::Highlight));
    m_painter->save();
    // A run may reach beyond the selection; the clip keeps its characters outside the area in the
    // colours they were drawn in.
    m_painter->setClipRect(area, Qt::IntersectClip);
    for (const Run& run : m_lineRuns) {
        if (run.y == rect.top)
            DrawRun(run.x, run.y, run.text, palette.color(QPalette::HighlightedText));
    }
    m_painter->restore();
}

}  // namespace vedra
