/*
 * Derives pixel base units from a font's metrics and scales dialog-template rectangles by them.
 */
#include "host/qt/DialogUnits.h"

#include <QFontMetrics>

namespace vedra {

DialogUnits::DialogUnits(const QFont& font)
{
    static const QString kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    QFontMetrics metrics(font);
    // The 52 letters over 26 give twice the average width, so adding 1 before halving rounds: an
    // advance of 390 gives 15, then 8.
    m_baseX = std::max(1, (metrics.horizontalAdvance(kAlphabet) / 26 + 1) / 2);
    m_baseY = std::max(1, metrics.height());
}

QRect DialogUnits::ToPixels(const CRect& rect) const
{
    int left = rect.left * m_baseX / 4;
    int top = rect.top * m_baseY / 8;
    int right = rect.right * m_baseX / 4;
    int bottom = rect.bottom * m_baseY / 8;
    return QRect(left, top, right - left, bottom - top);
}

}  // namespace vedra
