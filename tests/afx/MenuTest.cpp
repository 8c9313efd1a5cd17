// Menus as data: built from resources, edited by position and id, and tracked
// as popups through the host UI.
#include "platform/afx/DrawSurface.h"
#include "platform/afx/HostUi.h"
#include "platform/afx/Menu.h"
#include "platform/afx/Resources.h"
#include "platform/afx/Wnd.h"

#include <gtest/gtest.h>

namespace {

// Within the popup the items stand at positions 0 to 4, the separator included; the tests below
// count on that.
afx::MenuTemplate EditMenu()
{
    using I = afx::MenuTemplateItem;
    return {{I::Popup("&Edit", {I::Command("&Undo\tCtrl+Z", 57643), I::Separator(), I::Command("&Copy\tCtrl+C", 57634),
                                I::Command("&Go To Line...\tCtrl+G", 33023), I::Command("Extra", 900)})}};
}

TEST(Menu, LoadsFromResourceAndEditsByPositionAndId)
{
    afx::ResourceModule module("test");
    module.AddMenu(160, EditMenu());
    // LoadMenu below names no module, so the guard has to provide it. Declared after the module,
    // it is destroyed before it.
    AfxResourceGuard guard(&module);

    CMenu bar;
    ASSERT_TRUE(bar.LoadMenu(160));
    CMenu* edit = bar.GetSubMenu(0);
    ASSERT_NE(edit, nullptr);
    // An item that opens a popup has no command id and answers 0xFFFFFFFF, whereas a separator
    // answers 0.
    EXPECT_EQ(bar.GetMenuItemID(0), 0xFFFFFFFFu);
    EXPECT_EQ(edit->GetMenuItemCount(), 5);
    EXPECT_EQ(edit->GetMenuItemID(1), 0u);
    EXPECT_EQ(edit->GetMenuItemID(3), 33023u);

    // Position 4 is "Extra", the last item, so the other positions stay as they were.
    EXPECT_TRUE(edit->DeleteMenu(4, MF_BYPOSITION));
    // The result is the state before the call, hence enabled although the item is gray from now
    // on.
    EXPECT_EQ(edit->EnableMenuItem(57634, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(bar.GetMenuState(57634, MF_BYCOMMAND), MF_GRAYED) << "by id searches the popups";
    // An id that is not in the menu gives 0xFFFFFFFF, which cannot be mistaken for an earlier
    // state.
    EXPECT_EQ(edit->CheckMenuItem(999, MF_CHECKED), 0xFFFFFFFFu);

    std::string text;
    edit->GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(text, "&Undo\tCtrl+Z");
    // One line per item, "-" for the separator. It shows both edits at once: "Extra" is gone and
    // Copy is grayed.
    EXPECT_EQ(afx::DescribeMenu(*edit),
              "&Undo\tCtrl+Z [57643]\n-\n&Copy\tCtrl+C [57634] (grayed)\n&Go To Line...\tCtrl+G [33023]\n");
}

TEST(Menu, AppendedPopupBelongsToTheMenu)
{
    CMenu menu;
    menu.CreatePopupMenu();
    {
        // The inner scope destroys `sub` before the menu is looked at. Detach has by then handed
        // its handle over, so the destructor does not take the popup along.
        CMenu sub;
        sub.CreatePopupMenu();
        sub.AppendMenu(MF_STRING, 1, "Q1");
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), "Substitution List...");
    }
    ASSERT_NE(menu.GetSubMenu(1), nullptr);
    EXPECT_EQ(menu.GetSubMenu(1)->GetMenuItemID(0), 1u);
    // Inserting at 0 moves the separator to 1 and the popup to 2.
    menu.InsertMenu(0, MF_BYPOSITION | MF_STRING, 7, "first");
    EXPECT_EQ(menu.GetMenuItemID(0), 7u);
}

// A host that picks a prepared command from every popup.
class PickingHost : public afx::HostUi {
public:
    UINT pick = 0;
    std::string shown;
    int ShowMessageBox(const afx::MessageBoxRequest&) override { return IDOK; }
    std::optional<afx::FileDialogAnswer> ShowFileDialog(const afx::FileDialogRequest&) override { return {}; }
    void RunModalDialog(CDialog&) override {}
    // Returns the pick without checking it against the menu, so refusing grayed or unknown
    // commands is left to CMenu, which is what the tests look at. The description is kept to show
    // what the user would have seen.
    UINT TrackPopupMenu(const CMenu& m, CPoint, UINT, CWnd*) override { shown = afx::DescribeMenu(m); return pick; }
    bool OpenClipboard() override { return true; }
    void CloseClipboard() override {}
    void EmptyClipboard() override {}
    void SetClipboardData(UINT, std::string) override {}
    std::optional<std::string> GetClipboardData(UINT) override { return {}; }
    bool IsClipboardFormatAvailable(UINT) override { return false; }
    void SetWaitCursor(bool) override {}
    void StatusPaneChanged(UINT, const std::string&, UINT, int) override {}
    void MainMenuChanged(const CMenu&) override {}
    void InvalidateWindow(CWnd&) override {}
    std::unique_ptr<CDC> CreateSurface(CWnd&) override { return nullptr; }
    int ReportError(const std::string&, int) override { return 0; }
    void AddOutputTab(const std::string&) override {}
    void ClearOutputTab(const std::string&) override {}
    void SelectOutputTab(const std::string&) override {}
    void AddOutputLine(const afx::OutputLine&) override {}
    bool Print(const afx::PrintJob&) override { return false; }
};

class CommandSink : public CWnd {
public:
    UINT received = 0;
    // The range form of the message map entry passes the command id to the handler, so one handler
    // can record whichever command arrives.
    void OnCmd(UINT id) { received = id; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CommandSink, CWnd)
    ON_COMMAND_RANGE(1, 2000, OnCmd)
END_MESSAGE_MAP()

struct Popup : ::testing::Test {
    PickingHost host;
    // The host that was set before the test. TearDown must put it back, because `host` dies with
    // the fixture and the global setting would be left pointing at it.
    afx::HostUi* previous = nullptr;
    CMenu menu;
    void SetUp() override
    {
        previous = afx::AfxSetHostUi(&host);
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, 1019, "Instance Wizard...");
        menu.AppendMenu(MF_STRING | MF_GRAYED, 1020, "Modify Template Reference...");
    }
    void TearDown() override { afx::AfxSetHostUi(previous); }
};

TEST_F(Popup, ReturnsThePickedEnabledCommand)
{
    // Three picks take the three ways through: 1019 is enabled and comes back, 1020 is in the menu
    // but grayed, and 4711 is in no item. The last two give 0, the same as no choice.
    host.pick = 1019;
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, 10, 20, nullptr), 1019);
    // Grayed items are still shown to the host; they only cannot be chosen.
    EXPECT_NE(host.shown.find("Modify Template Reference... [1020] (grayed)"), std::string::npos);
    host.pick = 1020;
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 20, nullptr), 0) << "a grayed item cannot be picked";
    host.pick = 4711;
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 20, nullptr), 0) << "not in the menu";
}

TEST_F(Popup, WithoutReturnCommandThePickGoesToTheOwner)
{
    // Without TPM_RETURNCMD the result only reports success, and the command travels to the owner
    // through its message map. It is checked right after the call, so it must have been delivered
    // by then.
    CommandSink owner;
    host.pick = 1019;
    EXPECT_TRUE(menu.TrackPopupMenu(TPM_RIGHTBUTTON, 0, 0, &owner));
    EXPECT_EQ(owner.received, 1019u);
}

}  // namespace
