// The edit surface paints a window through the drawing surface and hands it
// keys and mouse as window messages.
#include "host/qt/EditSurface.h"
#include "host/qt/KeyTranslation.h"
#include "host/qt/QtHostUi.h"
#include "host/qt/QtSurface.h"
#include "platform/afx/DocView.h"
#include "platform/afx/Messages.h"

#include <QImage>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A window that records the messages it receives.
class RecordingWindow : public CWnd {
public:
    struct Received {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    // Kept in order of arrival. An entry is added before the base class handles the message, so
    // messages sent during that handling come after it.
    std::vector<Received> received;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        received.push_back({message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Returns copies, so the result stays valid when later messages make the list grow.
    std::vector<Received> Of(UINT message) const
    {
        std::vector<Received> out;
        for (const Received& r : received) {
            if (r.message == message)
                out.push_back(r);
        }
        return out;
    }
};

QColor Pixel(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

TEST(QtSurface, FillsRectanglesAndDrawsTextInItsColours)
{
    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the image's pixels are read.
        QPainter painter(&image);
        vedra::QtSurface surface(&painter);
        surface.FillSolidRect(CRect(10, 10, 50, 30), kGrey);
        surface.DrawTextRun(100, 10, "MMMM", {kBlue, kGrey});
    }
    EXPECT_EQ(Pixel(image, 10, 10), QColor(192, 192, 192));
    // A rectangle from 10 to 50 covers the pixels 10 to 49, so this is its last one.
    EXPECT_EQ(Pixel(image, 49, 29), QColor(192, 192, 192));
    EXPECT_EQ(Pixel(image, 50, 30), QColor(Qt::white)) << "right and bottom edges are outside";
    EXPECT_EQ(Pixel(image, 9, 20), QColor(Qt::white));

    // The run covers its cells with the background and draws some blue in them.
    const vedra::QtSurface font(nullptr);
    // The surface without a painter only measures. With cells 8 pixels wide, for example, the four
    // letters end at 132, so pixel 131 is still background and 133 is already outside.
    int runRight = 100 + 4 * font.GetCharWidth();
    EXPECT_EQ(Pixel(image, runRight - 1, 10), QColor(192, 192, 192));
    EXPECT_EQ(Pixel(image, runRight + 1, 10), QColor(Qt::white));
    int blue = 0;
    for (int x = 100; x < runRight; ++x) {
        // Counts strongly blue pixels. The grey background has blue 192 and red 192, so it fails
        // both conditions and only ink is counted.
        for (int y = 10; y < 10 + font.GetLineHeight(); ++y)
            blue += Pixel(image, x, y).blue() > 200 && Pixel(image, x, y).red() < 100;
    }
    EXPECT_GT(blue, 10);
}

// Whether any pixel of the cell (column, line) of a run drawn at 0,0 is dark.
bool CellHasInk(const QImage& image, const CDC& font, int column, int line)
{
    for (int x = column * font.GetCharWidth(); x < (column + 1) * font.GetCharWidth(); ++x) {
        for (int y = line * font.GetLineHeight(); y < (line + 1) * font.GetLineHeight(); ++y) {
            if (Pixel(image, x, y).lightness() < 128)
                return true;
        }
    }
    return false;
}

TEST(QtSurface, EveryCharacterStaysInsideItsCellWhatTheFollowingDrawingCovers)
{
    const vedra::QtSurface font(nullptr);
    // Sixty wide letters make a small error in the advance add up: half a pixel too much for each
    // would put the closing bracket 30 pixels to the right, under the fill that follows.
    const std::string line(60, 'M');
    // The 61 cells of the long run fit as long as a character is at most 19 pixels wide.
    QImage image(1200, 3 * font.GetLineHeight(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        vedra::QtSurface surface(&painter);
        // What the view does: the run, then the rest of its line and the next line filled.
        surface.DrawTextRun(0, 0, line + ")", {RGB(0, 0, 0), RGB(255, 255, 255)});
        // The run takes columns 0 to 60, so the fill starts at column 61, directly after the
        // bracket.
        surface.FillSolidRect(CRect(61 * font.GetCharWidth(), 0, 1200, font.GetLineHeight()), RGB(255, 255, 255));
        // An underscore sits at the bottom of its cell, where ink reaching below the line height
        // would be wiped out by the fill of the next line.
        surface.DrawTextRun(0, font.GetLineHeight(), "_", {RGB(0, 0, 0), RGB(255, 255, 255)});
        surface.FillSolidRect(CRect(0, 2 * font.GetLineHeight(), 1200, 3 * font.GetLineHeight()), RGB(255, 255, 255));
    }
    EXPECT_TRUE(CellHasInk(image, font, 59, 0));
    EXPECT_TRUE(CellHasInk(image, font, 60, 0)) << "the last character of a long run is not covered";
    EXPECT_TRUE(CellHasInk(image, font, 0, 1)) << "an underscore is not covered by the next line";
}

TEST(QtSurface, CaretAndSelectionAreVisible)
{
    QImage image(100, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        vedra::QtSurface surface(&painter);
        // Left and right are both 5, which gives a width of zero.
        surface.DrawCaret(CRect(5, 5, 5, 21));
        surface.DrawSelection(CRect(40, 5, 80, 21));
    }
    EXPECT_EQ(Pixel(image, 5, 10), QColor(Qt::black)) << "a caret of no width is still drawn";
    // No text lies under this selection, so the plain highlight colour shows.
    EXPECT_EQ(Pixel(image, 60, 10), QGuiApplication::palette().color(QPalette::Highlight));
    EXPECT_EQ(Pixel(image, 30, 10), QColor(Qt::white));
}

// Text under the selection is drawn again in the highlighted text colour,
// only inside the selection.
TEST(QtSurface, SelectedTextIsDrawnInTheHighlightColours)
{
    const QPalette palette = QGuiApplication::palette();
    QImage image(300, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    const vedra::QtSurface cell(nullptr);
    const int w = cell.GetCharWidth();
    {
        QPainter painter(&image);
        vedra::QtSurface surface(&painter);
        // The run has to come before the selection, which redraws text that is already there. Of
        // the eight cells, columns 2, 3 and 4 are selected.
        surface.DrawTextRun(0, 0, "MMMMMMMM", {kBlue, RGB(255, 255, 255)});
        surface.DrawSelection(CRect(2 * w, 0, 5 * w, cell.GetLineHeight()));
    }
    // Counts the pixels that satisfy the test over one line height, from the first x up to but not
    // including the last.
    auto count = [&](int from, int to, auto&& is) {
        int n = 0;
        for (int x = from; x < to; ++x)
            for (int y = 0; y < cell.GetLineHeight(); ++y)
                n += is(Pixel(image, x, y));
        return n;
    };
    // Accepts a range of blues, so that ink blended slightly with its background by font smoothing
    // still counts.
    auto blue = [](const QColor& c) { return c.blue() > 200 && c.red() < 100 && c.green() < 100; };
    // The inner function keeps its own copy of the colour, since the reference passed in may be to
    // a temporary that is gone when the test runs.
    auto exactly = [](const QColor& ink) { return [ink](const QColor& c) { return c == ink; }; };
    // Only unblended ink matches exactly, so a handful of pixels is enough as proof.
    EXPECT_GT(count(2 * w, 5 * w, exactly(palette.color(QPalette::HighlightedText))), 5);
    EXPECT_EQ(count(2 * w, 5 * w, blue), 0) << "no unselected colour inside the selection";
    EXPECT_GT(count(0, 2 * w, blue), 5);
    // The three cells right of the selection must hold no highlight pixel at all.
    EXPECT_EQ(count(5 * w, 8 * w, exactly(palette.color(QPalette::Highlight))), 0)
        << "the highlight stays in its rectangle";
}

TEST(EditSurface, PaintsTheWindowThroughItsPainter)
{
    RecordingWindow window;
    // A painter function is passed in, so the window shown need not be a view with an OnDraw of
    // its own.
    vedra::EditSurface surface(window, nullptr, [](CDC& dc) { dc.FillSolidRect(CRect(0, 0, 30, 20), kGrey); });
    surface.resize(120, 80);
    QImage image = surface.Render();
    EXPECT_EQ(Pixel(image, 0, 0), QColor(192, 192, 192));
    EXPECT_EQ(Pixel(image, 29, 19), QColor(192, 192, 192));
    // This point lies outside the 30 by 20 fill and shows that Render starts from a white image.
    EXPECT_EQ(Pixel(image, 40, 30), QColor(Qt::white));
    // Find leads from a window back to the surface that shows it.
    EXPECT_EQ(vedra::EditSurface::Find(window), &surface);
}

// A view that paints a grey read-only background with one line of text.
class GreyView : public CView {
public:
    // The text uses the same grey as the fill, so its cells do not stand out from the background.
    void OnDraw(CDC* pDC) override
    {
        pDC->FillSolidRect(CRect(0, 0, 120, 40), kGrey);
        pDC->DrawTextRun(4, 4, "IF", {kBlue, kGrey});
    }
};

TEST(EditSurface, PaintsAViewThroughItsOnDraw)
{
    GreyView view;
    vedra::EditSurface surface(view);
    // Larger than the 120 by 40 the view fills, which leaves room to check that the rest stays
    // white.
    surface.resize(200, 100);
    QImage image = surface.Render();
    EXPECT_EQ(Pixel(image, 100, 30), QColor(192, 192, 192));
    EXPECT_EQ(Pixel(image, 130, 50), QColor(Qt::white)) << "outside what the view drew";
}

TEST(EditSurface, DeliversKeysAsKeyDownThenCharAndMouseWithClientPoints)
{
    RecordingWindow window;
    // This window never goes through Create, so the test gives it a handle by hand and takes it
    // away again at the end, before the surface and the window are destroyed.
    window.m_hWnd = &window;
    vedra::EditSurface surface(window);
    surface.resize(100, 50);
    surface.show();

    // A click is a press and a release, so these four keys must give four WM_KEYDOWN and four
    // WM_KEYUP messages.
    QTest::keyClick(&surface, Qt::Key_A, Qt::NoModifier);
    QTest::keyClick(&surface, Qt::Key_Left);
    QTest::keyClick(&surface, Qt::Key_Return);
    QTest::keyClick(&surface, ';');
    QTest::mouseClick(&surface, Qt::LeftButton, Qt::ShiftModifier, QPoint(12, 7));

    auto downs = window.Of(WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 4u);
    // WM_KEYDOWN carries the key, which is 'A' with or without Shift. The character typed, here a
    // small 'a', comes separately in WM_CHAR.
    EXPECT_EQ(downs[0].wParam, WPARAM('A'));
    EXPECT_EQ(downs[1].wParam, WPARAM(VK_LEFT));
    EXPECT_EQ(downs[2].wParam, WPARAM(VK_RETURN));
    EXPECT_EQ(downs[3].wParam, WPARAM(VK_OEM_1)) << "a punctuation key comes down as its own key";
    // The low word of lParam holds the repeat count.
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(downs[0].lParam)), 1) << "repeat count";
    auto chars = window.Of(WM_CHAR);
    // Of the four keys, A, Return and the semicolon type a character. Left types none, so the
    // indexes here do not line up with those of the key downs.
    ASSERT_EQ(chars.size(), 3u) << "arrows type nothing";
    EXPECT_EQ(chars[0].wParam, WPARAM('a'));
    EXPECT_EQ(chars[1].wParam, WPARAM('\r'));
    EXPECT_EQ(chars[2].wParam, WPARAM(';'));
    EXPECT_EQ(window.Of(WM_KEYUP).size(), 4u);

    auto presses = window.Of(WM_LBUTTONDOWN);
    ASSERT_EQ(presses.size(), 1u);
    // The position is packed into lParam, x in the low word and y in the high word.
    EXPECT_EQ(GET_X_LPARAM(presses[0].lParam), 12);
    EXPECT_EQ(GET_Y_LPARAM(presses[0].lParam), 7);
    // Tests the one bit, because wParam may carry flags for the pressed button as well.
    EXPECT_TRUE(presses[0].wParam & MK_SHIFT);
    EXPECT_EQ(window.Of(WM_LBUTTONUP).size(), 1u);
    window.m_hWnd = nullptr;
}

TEST(EditSurface, RightButtonReleaseAsksForTheContextMenu)
{
    RecordingWindow window;
    window.m_hWnd = &window;
    vedra::EditSurface surface(window);
    surface.resize(100, 50);
    surface.show();
    QTest::mouseClick(&surface, Qt::RightButton, Qt::NoModifier, QPoint(20, 10));
    EXPECT_EQ(window.Of(WM_RBUTTONUP).size(), 1u);
    // One right click must give the release and exactly one request for the menu.
    EXPECT_EQ(window.Of(WM_CONTEXTMENU).size(), 1u);
    window.m_hWnd = nullptr;
}

// A child window may close after the window it shows has gone (its frame was
// closed with the focus in the code): from then on the widget sends nothing.
TEST(EditSurface, SendsNothingToAWindowThatHasGone)
{
    vedra::QtHostUi host;
    RecordingWindow window;
    // Created for real, unlike the windows above, so that DestroyWindow has a window to take down.
    window.Create(nullptr, "code", 0, CRect(0, 0, 100, 50), nullptr, 1);
    // Held by pointer so that the test can destroy the surface while the window object is still
    // there to record any stray message.
    auto surface = std::make_unique<vedra::EditSurface>(window);
    surface->resize(100, 50);
    surface->show();
    surface->setFocus();
    QTest::keyClick(surface.get(), Qt::Key_A);
    // Shows that keys did arrive before the window went. Without this, silence afterwards would
    // prove nothing.
    const size_t before = window.received.size();
    ASSERT_GT(before, 0u);

    window.DestroyWindow();
    EXPECT_FALSE(surface->HasWindow());
    EXPECT_EQ(vedra::EditSurface::Find(window), nullptr);
    // Counted after DestroyWindow, because destroying may itself send messages to the window.
    const size_t destroyed = window.received.size();
    QTest::keyClick(surface.get(), Qt::Key_B);
    QTest::mouseClick(surface.get(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // Keys, mouse, a new size, painting and the loss of focus are each tried, and none may add to
    // the count.
    surface->resize(120, 60);
    surface->Render();
    surface.reset();  // loses the focus as it goes
    EXPECT_EQ(window.received.size(), destroyed);
}

TEST(KeyTranslation, QtKeysMapToVirtualKeys)
{
    struct Case {
        int qt;
        UINT vk;
    };
    // Both Enter and Return are VK_RETURN to the window. A key without a counterpart, such as
    // Launch0, gives 0.
    for (Case c : {Case{Qt::Key_A, 'A'}, Case{Qt::Key_7, '7'}, Case{Qt::Key_F1, VK_F1}, Case{Qt::Key_F4, VK_F4},
                   Case{Qt::Key_Home, VK_HOME}, Case{Qt::Key_PageDown, VK_NEXT}, Case{Qt::Key_Delete, VK_DELETE},
                   Case{Qt::Key_Backspace, VK_BACK}, Case{Qt::Key_Enter, VK_RETURN}, Case{Qt::Key_Control, VK_CONTROL},
                   Case{Qt::Key_Launch0, 0}})
        EXPECT_EQ(vedra::VirtualKeyOf(c.qt), c.vk) << c.qt;

    // Punctuation keys are chords of their own, shifted or not, on the keypad or not.
    for (Case c : {Case{Qt::Key_Equal, VK_OEM_PLUS}, Case{Qt::Key_Plus, VK_OEM_PLUS}, Case{Qt::Key_Minus, VK_OEM_MINUS},
                   Case{Qt::Key_Slash, VK_OEM_2}, Case{Qt::Key_Question, VK_OEM_2}, Case{Qt::Key_Semicolon, VK_OEM_1},
                   Case{Qt::Key_Period, VK_OEM_PERIOD}, Case{Qt::Key_Backslash, VK_OEM_5},
                   Case{Qt::Key_BracketLeft, VK_OEM_4}, Case{Qt::Key_BraceRight, VK_OEM_6}})
        EXPECT_EQ(vedra::VirtualKeyOf(c.qt), c.vk) << c.qt;
    // The key code alone would give VK_OEM_2. The overload taking the event also sees the keypad
    // modifier and can tell the two slashes apart.
    QKeyEvent keypadSlash(QEvent::KeyPress, Qt::Key_Slash, Qt::ControlModifier | Qt::KeypadModifier, "/");
    EXPECT_EQ(vedra::VirtualKeyOf(keypadSlash), VK_DIVIDE);

    // A chord with Ctrl or with Alt types nothing; AltGr's characters type,
    // whether the system reports it as no modifier or as Ctrl and Alt.
    struct Typed {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        // The character code expected, or -1 when the key types nothing.
        int typed;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, alt = Qt::AltModifier, none = Qt::NoModifier;
    // The event's text cannot decide alone: Ctrl+C arrives with the text \x03 and must still give
    // -1, while Backtab arrives with no text and must give a tab. Ctrl or Alt alone suppresses the
    // character, but both together count as AltGr, so Ctrl+Alt with "{" types it.
    for (Typed t : {Typed{Qt::Key_C, ctrl, "\x03", -1}, Typed{Qt::Key_M, ctrl, "\r", -1},
                    Typed{Qt::Key_Equal, ctrl, "=", -1}, Typed{Qt::Key_Plus, ctrl | Qt::ShiftModifier, "+", -1},
                    Typed{Qt::Key_Question, ctrl | Qt::ShiftModifier, "?", -1}, Typed{Qt::Key_Period, alt, ".", -1},
                    Typed{Qt::Key_Return, ctrl, "\r", -1}, Typed{Qt::Key_Tab, ctrl, "\t", -1},
                    Typed{Qt::Key_BraceLeft, none, "{", '{'}, Typed{Qt::Key_At, Qt::GroupSwitchModifier, "@", '@'},
                    Typed{Qt::Key_BraceLeft, ctrl | alt, "{", '{'}, Typed{Qt::Key_Backtab, Qt::ShiftModifier, "", '\t'},
                    Typed{Qt::Key_A, Qt::ShiftModifier, "A", 'A'}}) {
        QKeyEvent event(QEvent::KeyPress, t.key, t.modifiers, QString::fromLatin1(t.text));
        EXPECT_EQ(vedra::TypedCharOf(event), t.typed) << t.key << " " << t.text;
    }
    // With key code 0 the answer can come only from the text. 0xE9 is 233 and fits in one byte.
    QKeyEvent eAcute(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0xE9)));
    EXPECT_EQ(vedra::TypedCharOf(eAcute), 0xE9);
    // 0x20AC is 8364, too large for one byte, so nothing is typed rather than a cut-off value.
    QKeyEvent euro(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0x20AC)));
    EXPECT_EQ(vedra::TypedCharOf(euro), -1) << "beyond the single-byte range";
}

}  // namespace
