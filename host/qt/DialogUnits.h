// Dialog units: a template's rectangles are measured in quarters of the dialog
// font's average character width and eighths of its character height.
#pragma once

#include "platform/afx/Geometry.h"

#include <QFont>
#include <QRect>

namespace vedra {

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    DialogUnits(int baseX, int baseY) : m_baseX(baseX), m_baseY(baseY) {}

    int BaseX() const { return m_baseX; }
    int BaseY() const { return m_baseY; }
    QRect ToPixels(const CRect& rect) const;

private:
    int m_baseX;  // average character width in pixels
    int m_baseY;  // character height in pixels
};

}  // namespace vedra
