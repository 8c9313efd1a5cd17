#include "host/qt/EditSurface.h"

#include "host/qt/KeyTranslation.h"
#include "host/qt/QtSurface.h"
#include "host/qt/QtText.h"
#include "host/qt/TemplateDialog.h"
#include "platform/afx/DocView.h"
#include "platform/afx/Messages.h"
#include "platform/edit/SECEditController.h"
#include "platform/edit/SECEditViewport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <map>

namespace vedra {
namespace {

constexpr WPARAM kSizeRestored = 0;

// A function-local static is built on first use, so the order of static initialisation does not
// matter.
std::map<const CWnd*, EditSurface*>& Registry()
{
    static std::map<const CWnd*, EditSurface*> surfaces;
    return surfaces;
}

UINT MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    UINT flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    if (modifiers & Qt::AltModifier)
        flags |= MK_ALT;
    return flags;
}

// The shortcut a key press makes, as menu texts write it ("Ctrl+S", "F1").
std::string ShortcutText(const QKeyEvent& event)
{
    // Portable text keeps the key names the same whatever the user's language, so that they can
    // match the menu texts.
    return QKeySequence(event.keyCombination()).toString(QKeySequence::PortableText).toStdString();
}

// The virtual key of a key event; a typed character whose key has no code of
// its own (punctuation, letters of other layouts) gets the key of that character.
UINT KeyDownOf(const QKeyEvent& event)
{
    const UINT vk = VirtualKeyOf(event);
    const int typed = TypedCharOf(event);
    return vk == 0 && typed > 0 ? afx::VirtualKeyOfChar(static_cast<unsigned char>(typed)) : vk;
}

// Keeps a reference to the window. One that is not a CView draws nothing and shows only the white
// fill.
EditSurface::Painter DefaultPainter(CWnd& window)
{
    return [&window](CDC& dc) {
        if (auto* view = dynamic_cast<CView*>(&window))
            view->OnDraw(&dc);
    };
}

}  // namespace

EditSurface::EditSurface(CWnd& window, QWidget* parent, Painter painter)
    : QWidget(parent),
      m_window(&window),
      m_painter(painter ? std::move(painter) : DefaultPainter(window)),
      m_vertical(new QScrollBar(Qt::Vertical, this)),
      m_horizontal(new QScrollBar(Qt::Horizontal, this))
{
    for (QScrollBar* bar : {m_vertical, m_horizontal}) {
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setRange(0, 0);
    }
    connect(m_vertical, &QScrollBar::valueChanged, this, [this](int value) { Scrolled(SB_VERT, value); });
    connect(m_horizontal, &QScrollBar::valueChanged, this, [this](int value) { Scrolled(SB_HORZ, value); });
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    Registry()[&window] = this;
    ScrollInfoChanged();
}

EditSurface::~EditSurface() { Forget(); }

void EditSurface::Forget()
{
    if (m_window == nullptr)
        return;
    auto it = Registry().find(m_window);
    if (it != Registry().end() && it->second == this)
        Registry().erase(it);
}

// The widget may outlive its window for a moment (a child window closes after
// its frame has gone, losing the focus as it goes): it then sends nothing.
void EditSurface::WindowGone()
{
    Forget();
    m_window = nullptr;
    m_painter = {};
    update();
}

QString EditSurface::DiagnosticTip(const QPoint& at) const
{
    auto* viewport = dynamic_cast<SECEditViewport*>(m_window);
    if (viewport == nullptr || viewport->GetController() == nullptr || !ClientArea().contains(at))
        return {};
    const int line = viewport->GetController()->PointToLineCol(CPoint(at.x(), at.y()), nullptr).nLine;
    const secedit::LineDiagnostic* diagnostic = viewport->DiagnosticAt(line);
    return diagnostic != nullptr ? FromBytes(diagnostic->message) : QString();
}

bool EditSurface::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const QPoint at = static_cast<QHelpEvent*>(event)->pos();
    QString tip = DiagnosticTip(at);
    auto* viewport = dynamic_cast<SECEditViewport*>(m_window);
    if (tip.isEmpty() && m_describer && viewport != nullptr && viewport->GetController() != nullptr &&
        ClientArea().contains(at)) {
        const SECEditLineCol place = viewport->GetController()->PointToLineCol(CPoint(at.x(), at.y()), nullptr);
        tip = m_describer(place.nLine, place.nCol);
    }
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this);
    return true;
}

EditSurface* EditSurface::Find(const CWnd& window)
{
    auto it = Registry().find(&window);
    return it != Registry().end() ? it->second : nullptr;
}

// Goes by the bars' size hints, not their geometry, so the answer holds before the first resize
// has placed them. A widget of 500 by 400 with bars 16 thick gives 484 by 384; one smaller than a
// bar gives 0, not a negative size.
QRect EditSurface::ClientArea() const
{
    return QRect(0, 0, std::max(0, width() - m_vertical->sizeHint().width()),
                 std::max(0, height() - m_horizontal->sizeHint().height()));
}

void EditSurface::PaintInto(QPainter& painter)
{
    if (!m_painter)
        return;
    QtSurface surface(&painter);
    m_painter(surface);
}

// The image covers the client area without the bars, and no clip box is set on the surface.
QImage EditSurface::Render()
{
    QImage image(ClientArea().size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintInto(painter);
    return image;
}

void EditSurface::PaintNow(const QRect& rect)
{
    // Unlike update(), which queues and merges requests, repaint() paints before it returns.
    repaint(rect);
}

// Only the invalidated part is drawn: the painter clips to it and the window
// is told which part it is, so that it can leave the other lines alone.
void EditSurface::paintEvent(QPaintEvent* event)
{
    const QRect part = event->rect() & ClientArea();
    if (part.isEmpty())
        return;
    QPainter painter(this);
    painter.setClipRect(part);
    painter.fillRect(part, Qt::white);
    if (!m_painter)
        return;
    QtSurface surface(&painter);
    surface.SetClipBox(CRect(part.left(), part.top(), part.right() + 1, part.bottom() + 1));
    m_painter(surface);
}

void EditSurface::resizeEvent(QResizeEvent*)
{
    const QRect client = ClientArea();
    m_vertical->setGeometry(client.width(), 0, width() - client.width(), client.height());
    m_horizontal->setGeometry(0, client.height(), client.width(), height() - client.height());
    if (m_window == nullptr)
        return;
    m_window->MoveWindow(CRect(0, 0, client.width(), client.height()), FALSE);
    m_window->SendMessage(WM_SIZE, kSizeRestored, MAKELPARAM(client.width(), client.height()));
}

void EditSurface::ScrollInfoChanged()
{
    if (m_window == nullptr)
        return;
    m_showingScroll = true;
    for (int bar : {SB_VERT, SB_HORZ}) {
        QScrollBar* shown = bar == SB_VERT ? m_vertical : m_horizontal;
        const SCROLLINFO info = m_window->GetScrollInfo(bar);
        const int page = static_cast<int>(info.nPage);
        shown->setRange(info.nMin, std::max(info.nMin, info.nMax - page + 1));
        shown->setPageStep(std::max(1, page));
        shown->setValue(info.nPos);
    }
    m_showingScroll = false;
}

void EditSurface::Scrolled(int bar, int value)
{
    if (m_showingScroll || m_window == nullptr)
        return;
    m_window->SendMessage(bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, SB_THUMBTRACK, value);
    AfterInput();
}

void EditSurface::AfterInput()
{
    if (m_afterInput)
        m_afterInput();
}

// A key press is offered to the pre-translation chain; unless it is taken
// there, the window gets WM_KEYDOWN and then the typed character as WM_CHAR.
// Every typed character comes down as a key (KeyDownOf), so that the filters
// that keep text from typing see it.
void EditSurface::keyPressEvent(QKeyEvent* event)
{
    if (m_window == nullptr)
        return;
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        ShowMenuAtCaret();
        return;
    }
    const int typedChar = TypedCharOf(*event);
    UINT vk = KeyDownOf(*event);
    bool alt = event->modifiers().testFlag(Qt::AltModifier);
    if (vk != 0) {
        MSG down = afx::MakeKeyMessage(m_window, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk);
        if (CWnd::WalkPreTranslateTree(nullptr, &down) || (m_accelerators && m_accelerators(ShortcutText(*event)))) {
            AfterInput();
            return;
        }
        m_window->SendMessage(down.message, down.wParam, down.lParam);
    }
    if (typedChar < 0) {
        AfterInput();
        return;
    }
    MSG ch = afx::MakeCharMessage(m_window, static_cast<unsigned char>(typedChar));
    AfxDeliverMessage(ch);
    AfterInput();
}

void EditSurface::keyReleaseEvent(QKeyEvent* event)
{
    UINT vk = KeyDownOf(*event);
    if (vk == 0 || m_window == nullptr)
        return;
    MSG up = afx::MakeKeyMessage(m_window, WM_KEYUP, vk);
    AfxDeliverMessage(up);
}

void EditSurface::DeliverMouse(UINT message, const QMouseEvent& event)
{
    if (m_window == nullptr)
        return;
    QPoint at = event.position().toPoint();
    MSG msg = afx::MakeMouseMessage(m_window, message, CPoint(at.x(), at.y()),
                                    MouseKeyFlags(event.buttons(), event.modifiers()));
    AfxDeliverMessage(msg);
    if (message != WM_MOUSEMOVE || event.buttons() != Qt::NoButton)
        AfterInput();
}

void EditSurface::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton)
        DeliverMouse(WM_LBUTTONDOWN, *event);
    else if (event->button() == Qt::RightButton)
        DeliverMouse(WM_RBUTTONDOWN, *event);
}

// A right-button release that the window leaves alone asks for its context menu.
void EditSurface::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        DeliverMouse(WM_LBUTTONUP, *event);
        if ((event->modifiers() & Qt::ControlModifier) && m_ctrlClick)
            m_ctrlClick();
    } else if (event->button() == Qt::RightButton) {
        DeliverMouse(WM_RBUTTONUP, *event);
    }
}

void EditSurface::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this in place of the second press, so the window sees down, up, double click, up.
    if (event->button() == Qt::LeftButton)
        DeliverMouse(WM_LBUTTONDBLCLK, *event);
}

void EditSurface::mouseMoveEvent(QMouseEvent* event) { DeliverMouse(WM_MOUSEMOVE, *event); }

void EditSurface::wheelEvent(QWheelEvent* event)
{
    if (m_window == nullptr)
        return;
    // A sideways turn (Qt's positive x is to the left) is the horizontal wheel.
    const bool sideways = event->angleDelta().y() == 0 && event->angleDelta().x() != 0;
    int delta = sideways ? -event->angleDelta().x() : event->angleDelta().y();
    QPoint at = event->globalPosition().toPoint();
    UINT keys = MouseKeyFlags(event->buttons(), event->modifiers());
    m_window->SendMessage(sideways ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL,
                          MAKEWPARAM(keys, static_cast<unsigned>(static_cast<std::int16_t>(delta))),
                          MAKELPARAM(at.x(), at.y()));
    AfterInput();
}

// The mouse's context menu comes with the right-button release; only the
// keyboard's menu key asks for one here.
void EditSurface::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Keyboard)
        ShowMenuAtCaret();
}

// The keyboard's context menu (the menu key, Shift+F10) is for the current
// selection and opens at the caret, in the window's client coordinates as a
// right click gives them.
void EditSurface::ShowMenuAtCaret()
{
    if (m_window == nullptr)
        return;
    CPoint at(0, 0);
    auto* viewport = dynamic_cast<SECEditViewport*>(m_window);
    if (SECEditController* controller = viewport != nullptr ? viewport->GetController() : nullptr)
        at = controller->LineColToPoint(controller->GetCaret(), nullptr);
    MSG msg = afx::MakeContextMenuMessage(m_window, at);
    AfxDeliverMessage(msg);
    AfterInput();
}

void EditSurface::focusInEvent(QFocusEvent*)
{
    if (m_window == nullptr)
        return;
    m_window->SendMessage(WM_SETFOCUS);
    update();
    AfterInput();
}

// The window is told where the focus went when it went to a dialog of the
// component (a modeless find dialog stays open then).
void EditSurface::focusOutEvent(QFocusEvent*)
{
    if (m_window == nullptr)
        return;
    CWnd* to = TemplateDialog::DialogOf(QApplication::focusWidget());
    if (to == nullptr)
        to = TemplateDialog::DialogOf(QApplication::activeWindow());
    m_window->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(to));
    update();
}

}  // namespace vedra
