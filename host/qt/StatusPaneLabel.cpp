/*
 * Draws one line of text inside a sunken frame and derives its size from that text and the minimum
 * width, so a text change reaches the layout only through a changed size hint.
 */
#include "host/qt/StatusPaneLabel.h"

#include <QPainter>

#include <algorithm>

namespace vedra {

StatusPaneLabel::StatusPaneLabel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void StatusPaneLabel::SetText(const QString& text)
{
    if (text == m_text)
        return;
    // Measured with the old text still in place. A text that stays within the minimum width leaves
    // the hint alone, so only a repaint follows.
    const QSize before = sizeHint();
    m_text = text;
    if (sizeHint() != before)
        updateGeometry();
    update(contentsRect());
}

void StatusPaneLabel::SetWidth(int width)
{
    if (width != minimumWidth())
        setMinimumWidth(std::max(width, 0));
}

int StatusPaneLabel::Indent() const { return fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2; }

QSize StatusPaneLabel::sizeHint() const
{
    const int frame = 2 * frameWidth();
    // Must count the same indent as paintEvent, or the end of the text would be cut off.
    const int textWidth = fontMetrics().horizontalAdvance(m_text) + Indent() + frame;
    return {std::max(minimumWidth(), textWidth), fontMetrics().height() + frame};
}

void StatusPaneLabel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect().adjusted(Indent(), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     m_text);
}

}  // namespace vedra
