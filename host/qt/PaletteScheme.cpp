/*
 * Chooses the code views' dark or light colour scheme by the lightness of the application
 * palette's Base colour. FollowPalette makes the first choice and installs an event filter on the
 * application, which repeats the choice and repaints the widgets at each later palette change. A
 * requested dark palette has to be set before that first choice, because IsDarkPalette reads the
 * palette back from QApplication.
 */
#include "host/qt/PaletteScheme.h"

#include "platform/edit/ColorScheme.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QStyleFactory>
#include <QWidget>

namespace vedra {
namespace {

QPalette DarkPalette()
{
    QPalette palette;
    const QColor window(45, 45, 45), base(30, 30, 30), text(220, 220, 220), disabled(120, 120, 120);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, window);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, QColor(38, 79, 120));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    // The calls above set a role in every colour group, so the dimmer disabled text has to come
    // after them or it would be overwritten.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled);
    return palette;
}

// Picks the scheme again when the application's palette changes.
class PaletteWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A filter on the application object sees the events of other objects too; this lets
        // through just the application's own palette change.
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) {
            secedit::UseDarkScheme(IsDarkPalette());
            for (QWidget* widget : QApplication::allWidgets())
                widget->update();
        }
        return false;
    }
};

}  // namespace

bool IsDarkPalette()
{
    // Lightness runs from 0 to 255: the dark palette's base (30, 30, 30) gives 30 and counts as
    // dark, white gives 255 and does not.
    return QApplication::palette().color(QPalette::Base).lightness() < 128;
}

void FollowPalette(QApplication& app)
{
    if (qEnvironmentVariable("VEDRA_PALETTE") == "dark") {
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        QApplication::setPalette(DarkPalette());
    }
    secedit::UseDarkScheme(IsDarkPalette());
    // The application is the watch's parent and deletes it.
    app.installEventFilter(new PaletteWatch(&app));
}

}  // namespace vedra
