// Editors of the session in the main window: an opened object gets a child
// window that paints its view, the editor's menu takes over the menu bar,
// and closing the child window closes the editor's frame.
#include "host/qt/EditSurface.h"
#include "host/qt/MainWindow.h"
#include "host/qt/QtHostUi.h"
#include "platform/afx/DocTemplate.h"
#include "platform/afx/DrawSurface.h"
#include "platform/afx/Messages.h"
#include "platform/corvo/HalvEditor.h"
#include "tests/qt/QStringPrinter.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// One number ties together the editor's string, its menu and its document template, so all three
// must use it.
constexpr UINT IDR_TEST_EDITOR = 160;
constexpr COLORREF kReadOnlyGrey = RGB(192, 192, 192);
// The one class id that TestClassObject answers to.
const CLSID kTestEditorId{0x7E57, 0, 0, {}};

class GreyDoc : public CDocument {
    // The template creates the document, frame and view from their runtime classes, which is why
    // each of them needs the dynamic creation macros.
    DECLARE_DYNCREATE(GreyDoc)
public:
    // Succeeds without reading anything, so the tests can open any object name.
    BOOL OnOpenDocument(const char*) override { return TRUE; }
};
IMPLEMENT_DYNCREATE(GreyDoc, CDocument)

// Paints what a read-only object's view shows: the grey background. Counts
// its Copy commands and the keys it receives.
class GreyDocView : public CView {
    DECLARE_DYNCREATE(GreyDocView)
public:
    int copies = 0;
    std::vector<WPARAM> keysDown;
    void OnDraw(CDC* pDC) override
    {
        // Fills whatever client area the view has been given, so the painted size shows whether
        // the surface passed its own size on.
        CRect client;
        GetClientRect(&client);
        pDC->FillSolidRect(client, kReadOnlyGrey);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Notes the key and still passes the message on, so the view behaves as usual.
        if (message == WM_KEYDOWN)
            keysDown.push_back(wParam);
        return CView::WindowProc(message, wParam, lParam);
    }
    // Called through the message map for ID_EDIT_COPY, not by a key message.
    void OnEditCopy() { ++copies; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(GreyDocView, CView)
BEGIN_MESSAGE_MAP(GreyDocView, CView)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
END_MESSAGE_MAP()

class GreyFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(GreyFrame)
};
IMPLEMENT_DYNCREATE(GreyFrame, CMDIChildWnd)

class TestEditor : public CHalvEditor {
public:
    // The object and lock counts are not kept, since no test here depends on them.
    void IncrementObjectCount() override {}
    void DecrementObjectCount() override {}
    UINT GetResourceID() override { return IDR_TEST_EDITOR; }
    HINSTANCE GetResourceModule() override { return nullptr; }
    void SetResourceModule(HINSTANCE) override {}
    std::string GetResourceModuleName() override { return {}; }
    // Joins the grey document, frame and view under the test's resource id.
    CDocTemplate* CreateDocTemplate() override
    {
        return new CMultiDocTemplate(IDR_TEST_EDITOR, RUNTIME_CLASS(GreyDoc), RUNTIME_CLASS(GreyFrame),
                                     RUNTIME_CLASS(GreyDocView));
    }
};

class TestFactory : public CHalvEditorFactory {
public:
    CHalvEditor* CreateEditor() override { return new TestEditor; }
    void IncrementLockCount() override {}
    long DecrementLockCount() override { return 0; }
};

// Class object function given to LoadEditor. For a foreign class id it clears the result and
// refuses; otherwise it passes a new factory on, to be asked for the wanted interface.
HRESULT TestClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    if (!(clsid == kTestEditorId)) {
        *ppv = nullptr;
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    return HalvGetClassObject(riid, ppv, new TestFactory);
}

// Member order matters: members are destroyed from the last to the first, so the guard goes before
// the resources it points to, and the window before the host it was built on.
struct EditorWindows : ::testing::Test {
    afx::ResourceModule resources{"test"};
    std::unique_ptr<AfxResourceGuard> guard;
    vedra::QtHostUi host;
    std::unique_ptr<vedra::MainWindow> window;

    void SetUp() override
    {
        using I = afx::MenuTemplateItem;
        // Seven fields divided by line ends, as document templates expect them, starting with the
        // window title. The fourth and fifth, for the file filter, are empty.
        resources.AddString(IDR_TEST_EDITOR, "Test Editor\nCode\nCode\n\n\nTest.Code\nCode");
        // The label after the tab is the only place where this setup names Ctrl+C, the chord
        // pressed in the shortcut test.
        resources.AddMenu(IDR_TEST_EDITOR, {{I::Popup("&File", {I::Command("&Close", ID_FILE_CLOSE)}),
                                             I::Popup("&Edit", {I::Command("&Copy\tCtrl+C", ID_EDIT_COPY)})}});
        guard = std::make_unique<AfxResourceGuard>(&resources);
        window = std::make_unique<vedra::MainWindow>(host);
        ASSERT_NE(window->Session().LoadEditor(&TestClassObject, kTestEditorId, "Test Editor"), nullptr);
        window->show();
    }
    // Destroys the main window while the host, the guard and the resources still exist.
    void TearDown() override { window.reset(); }
};

// Reads the top-level entries from left to right, with their ampersands.
QStringList MenuBarTexts(QMainWindow& w)
{
    QStringList texts;
    for (QAction* a : w.menuBar()->actions())
        texts << a->text();
    return texts;
}

TEST_F(EditorWindows, AnOpenedObjectIsAChildWindowPaintingItsView)
{
    // The name is a folder and an object parted by a backslash. The child window's title shows
    // only the object.
    ASSERT_TRUE(window->OpenObject("Plant\\1-000-0000-00000042"));
    QList<QMdiSubWindow*> children = window->MdiArea().subWindowList();
    ASSERT_EQ(children.size(), 1);
    auto* surface = qobject_cast<vedra::EditSurface*>(children[0]->widget());
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(children[0]->windowTitle(), "1-000-0000-00000042");
    QImage image = surface->Render();
    EXPECT_EQ(image.pixelColor(5, 5), QColor(192, 192, 192));
    // Checked close to the bottom right corner, where a view with too small a client area would
    // leave white.
    EXPECT_EQ(image.pixelColor(image.width() - 2, image.height() - 2), QColor(192, 192, 192))
        << "the view fills its whole client area: the surface gave it its size";
    EXPECT_EQ(MenuBarTexts(*window), (QStringList{"&File", "&Edit"})) << "the editor's menu is shown";
}

TEST_F(EditorWindows, OpeningTheSameObjectAgainBringsItsWindowBack)
{
    ASSERT_TRUE(window->OpenObject("Plant\\1-000-0000-00000042"));
    ASSERT_TRUE(window->OpenObject("Plant\\1-000-0000-00000043"));
    // The first object again: there must be two child windows and not three, and the active one
    // must change from 43 back to 42.
    ASSERT_TRUE(window->OpenObject("Plant\\1-000-0000-00000042"));
    QList<QMdiSubWindow*> children = window->MdiArea().subWindowList();
    ASSERT_EQ(children.size(), 2);
    CMDIChildWnd* active = window->Session().MainFrame().MDIGetActive();
    ASSERT_NE(active, nullptr);
    // The session's active frame and Qt's active child window must name the same editor.
    EXPECT_EQ(window->MdiArea().activeSubWindow(), window->ChildWindow(*active));
    EXPECT_EQ(window->MdiArea().activeSubWindow()->windowTitle(), "1-000-0000-00000042");

    // Activating a child window makes its frame the session's active one.
    QMdiSubWindow* other = children[0] == window->MdiArea().activeSubWindow() ? children[1] : children[0];
    // Now the other way round: the change starts in Qt and the session has to follow. The other
    // window is the one for 43, since 42 was active.
    window->MdiArea().setActiveSubWindow(other);
    ASSERT_NE(window->Session().MainFrame().MDIGetActive(), nullptr);
    EXPECT_EQ(window->ChildWindow(*window->Session().MainFrame().MDIGetActive()), other);
    EXPECT_EQ(window->Session().ActiveDocument()->GetTitle(), "1-000-0000-00000043");
}

TEST_F(EditorWindows, MenuShortcutsRunTheirCommandInsteadOfReachingTheView)
{
    ASSERT_TRUE(window->OpenObject("Plant\\1-000-0000-00000042"));
    auto* surface = qobject_cast<vedra::EditSurface*>(window->MdiArea().subWindowList()[0]->widget());
    ASSERT_NE(surface, nullptr);
    // A cast to a reference throws if the view is of another class, which fails the test at once.
    auto& view = dynamic_cast<GreyDocView&>(surface->Window());
    // The chord belongs to the menu, so it must raise the copy count by one and leave no 'C' among
    // the view's keys. The plain X that follows is on no menu and shows that keys still get
    // through.
    QTest::keyClick(surface, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(surface, Qt::Key_X);
    EXPECT_EQ(view.copies, 1);
    EXPECT_EQ(std::count(view.keysDown.begin(), view.keysDown.end(), WPARAM('C')), 0);
    EXPECT_EQ(std::count(view.keysDown.begin(), view.keysDown.end(), WPARAM('X')), 1) << "other keys reach the view";
}

TEST_F(EditorWindows, ClosingTheChildWindowClosesTheEditorsFrame)
{
    ASSERT_TRUE(window->OpenObject("Plant\\1-000-0000-00000042"));
    window->MdiArea().subWindowList()[0]->close();
    // Runs the event loop for a moment, so that work posted by the close is done before the lists
    // are checked.
    QTest::qWait(50);
    // Both sides must be empty: the session's frames and the child windows in Qt.
    EXPECT_TRUE(window->Session().MainFrame().GetMDIChildren().empty());
    EXPECT_TRUE(window->MdiArea().subWindowList().isEmpty());
    EXPECT_EQ(MenuBarTexts(*window), (QStringList{"&File", "&Edit", "&View", "&Window", "&Help"})) << "the host's menu again";
}

}  // namespace
