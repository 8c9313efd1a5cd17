// A pane of the status bar: a sunken panel with one line of text, at least as
// wide as asked. A new text repaints the pane alone (it is opaque); the status
// bar lays out again only when the pane's size changes, not on every text
// (the caret's column changes on every key).
#pragma once

#include <QFrame>
#include <QString>

namespace vedra {

class StatusPaneLabel : public QFrame {
    Q_OBJECT
public:
    explicit StatusPaneLabel(QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    void SetText(const QString& text);
    // The width the pane is asked to take (it grows for a longer text).
    void SetWidth(int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The space between the frame and the text.
    int Indent() const;

    QString m_text;
};

}  // namespace vedra
