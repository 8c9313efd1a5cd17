// Window messages reach the handlers of a window's message map, after the
// pre-translation chain from the window up through its parents.
#include "platform/afx/Wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Turns each message it handles into a line of text, so a test can compare what arrived, and in
// what order, with a plain list.
class Recorder : public CWnd {
public:
    std::vector<std::string> events;
    bool swallowKeys = false;

    // Runs before the message is dispatched. TRUE consumes the message and its handler is not
    // called; with swallowKeys off everything passes and nothing is recorded.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN && swallowKeys) {
            events.push_back("pre " + std::to_string(pMsg->wParam));
            return TRUE;
        }
        return FALSE;
    }
    void OnKeyDown(UINT vk, UINT repeat, UINT) { events.push_back("key " + std::to_string(vk) + "x" + std::to_string(repeat)); }
    void OnChar(UINT ch, UINT, UINT) { events.push_back(std::string("char ") + static_cast<char>(ch)); }
    void OnLButtonDown(UINT flags, CPoint p)
    {
        events.push_back("down " + std::to_string(flags) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
    }
    void OnContextMenu(CWnd* w, CPoint p)
    {
        // Tells whether the window passed along is the one that was clicked.
        events.push_back(std::string("menu ") + (w == this ? "self " : "other ") + std::to_string(p.x) + "," +
                         std::to_string(p.y));
    }
    void OnSetFocus(CWnd*) { events.push_back("focus"); }
    void OnKillFocus(CWnd*) { events.push_back("blur"); }
    // Returning 0 lets the creation go on; -1 would make Create fail, as Refuses shows.
    int OnCreate(LPCREATESTRUCT) { events.push_back("create"); return 0; }

    DECLARE_MESSAGE_MAP()
};

// The handlers are not virtual, so a message without an entry here does not reach its function.
BEGIN_MESSAGE_MAP(Recorder, CWnd)
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_LBUTTONDOWN()
    ON_WM_CONTEXTMENU()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_CREATE()
END_MESSAGE_MAP()

struct Family : ::testing::Test {
    Recorder parent;
    Recorder child;
    void SetUp() override
    {
        ASSERT_TRUE(parent.Create(nullptr, "frame", 0, CRect(100, 50, 600, 450), nullptr, 1));
        // The parent has to exist first. The child's rectangle is relative to it, which puts the
        // child's corner at 110,70 on the screen.
        ASSERT_TRUE(child.Create(nullptr, "view", WS_CHILD, CRect(10, 20, 400, 300), &parent, 2));
    }
};

TEST_F(Family, InputMessagesReachTheirHandlers)
{
    MSG key = afx::MakeKeyMessage(&child, WM_KEYDOWN, VK_DOWN, 3);
    MSG ch = afx::MakeCharMessage(&child, 'a');
    MSG click = afx::MakeMouseMessage(&child, WM_LBUTTONDOWN, CPoint(7, -2), MK_SHIFT);
    AfxDeliverMessage(key);
    AfxDeliverMessage(ch);
    AfxDeliverMessage(click);
    // The list starts with "create" from SetUp. VK_DOWN is 40 and MK_SHIFT is 4, and the negative
    // y of the click must keep its sign.
    EXPECT_EQ(child.events, (std::vector<std::string>{"create", "key 40x3", "char a", "down 4 7,-2"}));
}

TEST_F(Family, ParentMayConsumeAChildsMessageBeforeIt)
{
    parent.swallowKeys = true;
    MSG key = afx::MakeKeyMessage(&child, WM_KEYDOWN, VK_DELETE);
    AfxDeliverMessage(key);
    // VK_DELETE is 46. The child's own pre-translation let the key pass, and the parent then
    // stopped it.
    EXPECT_EQ(parent.events.back(), "pre 46");
    // The last event is still the one from SetUp, so the key never reached the child's handler.
    EXPECT_EQ(child.events.back(), "create");
}

TEST_F(Family, RightButtonReleaseAsksForContextMenuInScreenPoints)
{
    // The point is relative to the child: 5,6 plus its screen corner 110,70 gives 115,76.
    MSG up = afx::MakeMouseMessage(&child, WM_RBUTTONUP, CPoint(5, 6));
    AfxDeliverMessage(up);
    EXPECT_EQ(child.events.back(), "menu self 115,76");
}

TEST_F(Family, FocusMovesWithMessagesToBothWindows)
{
    // The parent takes the focus first so that it has one to lose when the child takes it.
    parent.SetFocus();
    child.SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), &child);
    EXPECT_EQ(parent.events.back(), "blur");
    EXPECT_EQ(child.events.back(), "focus");
    // Destroying the window clears the focus and unlinks it from the parent, while the child
    // object lives on as a member of the fixture.
    child.DestroyWindow();
    EXPECT_EQ(CWnd::GetFocus(), nullptr);
    EXPECT_TRUE(parent.GetChildren().empty());
}

// Its OnCreate returns -1, which vetoes the creation.
class Refuses : public CWnd {
public:
    int OnCreate(LPCREATESTRUCT) { return -1; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Refuses, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(WindowCreation, FailsWhenOnCreateRefuses)
{
    Recorder parent;
    parent.Create(nullptr, "frame", 0, CRect(), nullptr, 1);
    Refuses w;
    EXPECT_FALSE(w.Create(nullptr, "x", WS_CHILD, CRect(), &parent, 3));
    EXPECT_FALSE(w.IsCreated());
    // The failed window must not stay behind in the parent's list.
    EXPECT_TRUE(parent.GetChildren().empty());
}

}  // namespace

namespace {

// A window that refuses key-downs of one key before they are translated.
class Typist : public Recorder {
public:
    UINT refused = 0;
    // Replaces the override in Recorder, so swallowKeys has no effect here and a refused key
    // leaves no event.
    BOOL PreTranslateMessage(MSG* pMsg) override { return pMsg->message == WM_KEYDOWN && pMsg->wParam == refused; }
    void OnKeyUp(UINT vk, UINT, UINT) { events.push_back("up " + std::to_string(vk)); }
    DECLARE_MESSAGE_MAP()
};

// Naming Recorder as the base keeps its key-down and character handlers working; the new entry
// adds key-up.
BEGIN_MESSAGE_MAP(Typist, Recorder)
    ON_WM_KEYUP()
END_MESSAGE_MAP()

TEST(Keystrokes, AConsumedKeyDownTypesNoCharacter)
{
    Typist w;
    w.Create(nullptr, "view", 0, CRect(), nullptr, 1);
    // A letter key has the code of its capital, so this refuses the key behind a small 'x'.
    w.refused = 'X';
    AfxDeliverKeystroke(&w, afx::VirtualKeyOfChar('a'), 'a');
    AfxDeliverKeystroke(&w, afx::VirtualKeyOfChar('x'), 'x');
    // The letter a gives key-down 65, the character and key-up 65. The refused x leaves nothing at
    // all, not even a key-up.
    EXPECT_EQ(w.events, (std::vector<std::string>{"create", "key 65x1", "char a", "up 65"}));
    // The character code of '(' is 40, the same number as VK_DOWN, so it must not be used as a key
    // code.
    EXPECT_EQ(afx::VirtualKeyOfChar('('), VK_OEM_TYPED) << "not the down arrow";
}

}  // namespace
