// The QWidget that shows one of the component's windows (an edit view): it
// paints the window through the drawing surface and delivers keys, mouse,
// focus and size to it as window messages, through the framework's message
// path (pre-translation chain first, then the window). Only the invalidated
// part is painted again. Its scroll bars show the window's scroll state and
// send the window WM_VSCROLL and WM_HSCROLL.
#pragma once

#include "platform/afx/Wnd.h"

#include <QWidget>

#include <functional>

class CDC;
class QScrollBar;

namespace vedra {

class EditSurface : public QWidget {
    Q_OBJECT
public:
    // Paints into the surface; by default a view's OnDraw.
    using Painter = std::function<void(CDC& dc)>;

    explicit EditSurface(CWnd& window, QWidget* parent = nullptr, Painter painter = {});
    ~EditSurface() override;

    // Runs a keyboard shortcut ("Ctrl+S") as the main frame's accelerators do;
    // true when it ran a command.
    using Accelerators = std::function<bool(const std::string& shortcut)>;

    // The window shown (only while HasWindow()).
    CWnd& Window() const { return *m_window; }
    bool HasWindow() const { return m_window != nullptr; }
    // The window went away: the widget shows nothing and sends nothing from now on.
    void WindowGone();
    // Key presses the window's pre-translation leaves alone are offered to these
    // before the window receives them.
    void SetAccelerators(Accelerators accelerators) { m_accelerators = std::move(accelerators); }
    // Called after each key, click or focus change has reached the window (the
    // main window brings its status panes up to date there).
    void SetAfterInput(std::function<void()> afterInput) { m_afterInput = std::move(afterInput); }
    // Shows the window's scroll state (SetScrollInfo) in the scroll bars.
    void ScrollInfoChanged();
    QScrollBar& VerticalBar() const { return *m_vertical; }
    QScrollBar& HorizontalBar() const { return *m_horizontal; }
    // The part of the widget the window's client area takes (left of and above the bars).
    QRect ClientArea() const;
    // The surface that shows window, or null.
    static EditSurface* Find(const CWnd& window);
    // Paints the window into an image of the widget's size.
    QImage Render();
    // Paints the part of the window in rect now, as a paint event would (a benchmark's frame).
    void PaintNow(const QRect& rect);

    // The message of the diagnostic on the line at a point of the widget, or "".
    QString DiagnosticTip(const QPoint& at) const;
    // What the tooltip tells of a place (zero-based line and column) without a diagnostic.
    using Describer = std::function<QString(int line, int column)>;
    void SetDescriber(Describer describer) { m_describer = std::move(describer); }
    // Called after a click with Ctrl held has reached the window.
    void SetCtrlClick(std::function<void()> ctrlClick) { m_ctrlClick = std::move(ctrlClick); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }  // Tab is typed into the window

private:
    void PaintInto(QPainter& painter);
    void DeliverMouse(UINT message, const QMouseEvent& event);
    void AfterInput();
    void Scrolled(int bar, int value);
    void Forget();
    void ShowMenuAtCaret();

    CWnd* m_window;
    Painter m_painter;
    Accelerators m_accelerators;
    std::function<void()> m_afterInput;
    std::function<void()> m_ctrlClick;
    Describer m_describer;
    QScrollBar* m_vertical;
    QScrollBar* m_horizontal;
    bool m_showingScroll = false;  // set while the bars are set from the window: their moves are not the user's
};

}  // namespace vedra
