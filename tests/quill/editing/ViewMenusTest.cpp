// The code view's menu work and its Scope Parameters dialog, in an opened
// text object with the component's frame menu.
#include "tests/quill/document/DocFixture.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/Menu.h"
#include "platform/objsvc/Settings.h"
#include "quill/controllers/ControllerText.h"
#include "quill/editing/QuillParms.h"
#include "quill/resources/CommandIds.h"
#include "quill/resources/DialogIds.h"
#include "quill/resources/StringIds.h"

namespace quill::document::test {
namespace {

using hostui::DialogAction;

constexpr UINT kExtraItem = 7777;

// A controller that adds one item to the View menu.
class ViewItemController : public CControllerText {
public:
    // Appends without looking whether the item is already there, so a view that asked twice
    // without removing the old items would show two.
    void AddViewMenuItems(CMenu* pMenu) override { pMenu->AppendMenu(MF_STRING, kExtraItem, "Extra"); }
};

// The dialog with a few parameters, as a scope that has some would show.
class FilledParms : public CQuillParms {
public:
    using Rows = std::vector<std::pair<std::string, std::string>>;
    FilledParms(CQuillView* view, CQuillDoc* doc, Rows rows = {{"beta", "INT"}, {"Alpha", "REAL"}, {"gamma", "BOOL"}})
        : CQuillParms(view, doc), m_rows(std::move(rows))
    {
    }

protected:
    // The base fills the list first, then each row goes in at its own index, so the given rows
    // stand at the top in the given order.
    void FillList() override
    {
        CQuillParms::FillList();
        for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
            GetList().InsertItem(i, m_rows[i].first.c_str());
            GetList().SetItemText(i, 1, m_rows[i].second.c_str());
            GetList().SetItemData(i, static_cast<DWORD_PTR>(100 + i));
        }
    }

private:
    Rows m_rows;
};

class ViewMenusTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        ASSERT_TRUE(frameMenu.LoadMenu(IDR_QUILL_TEMPLATE));
        mainFrame.SetSharedMenu(&frameMenu);
        doc = Open(kNotes);
        view = doc->GetCodeView();
    }
    void TearDown() override
    {
        // frameMenu is a member of this fixture, so the main frame must let go of its pointer
        // before the fixture is destroyed.
        mainFrame.SetSharedMenu(nullptr);
        DocTest::TearDown();
    }
    void Update(UINT id)
    {
        // The CCmdUI is given the ID alone and no menu, so the handler has to find the menu to
        // change by itself; the tests then read the menu and not this object.
        CCmdUI ui(id);
        view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    }
    // The popup of the main window's menu (the active editor's) that starts with `firstId`.
    static CMenu* Popup(UINT firstId)
    {
        CMenu* shown = AfxGetMainWnd()->GetMenu();
        for (int i = 0; i < shown->GetMenuItemCount(); ++i) {
            CMenu* popup = shown->GetSubMenu(i);
            if (popup != nullptr && popup->GetMenuItemID(0) == firstId)
                return popup;
        }
        return nullptr;
    }
    std::vector<std::string> Rows(CQuillParms& dialog)
    {
        std::vector<std::string> names;
        for (int i = 0; i < dialog.GetList().GetItemCount(); ++i)
            names.push_back(dialog.GetList().GetItemText(i, 0));
        return names;
    }

    CMenu frameMenu;
    CQuillDoc* doc = nullptr;
    CQuillView* view = nullptr;
};

TEST_F(ViewMenusTest, ExtendingTheViewMenuTwiceShowsTheItemsOnce)
{
    view->AttachController(new ViewItemController, TRUE);
    CMenu* menu = Popup(ID_VIEW_STATUS_BAR);
    ASSERT_NE(menu, nullptr);
    // Counted after the controller is attached but before any update, so it is the number of the
    // menu's own items and also the index of the first added one: with 5 own items the extra
    // stands at index 5 and the count becomes 6.
    const int fixed = menu->GetMenuItemCount();
    Update(ID_VIEW_STATUS_BAR);
    Update(ID_VIEW_STATUS_BAR);
    EXPECT_EQ(menu->GetMenuItemCount(), fixed + 1);
    EXPECT_EQ(menu->GetMenuItemID(fixed), kExtraItem);
    EXPECT_EQ(view->GetLastViewMenuItem(), static_cast<int>(kExtraItem));

    // CControllerText adds nothing here, so the count falls back to the start value only if the
    // update removes what the former controller had added.
    view->AttachController(new CControllerText, TRUE);
    Update(ID_VIEW_STATUS_BAR);
    EXPECT_EQ(menu->GetMenuItemCount(), fixed) << "another controller's items replace the last ones";
}

TEST_F(ViewMenusTest, TheSecurityManagerGraysWhatTheUserMayNotUse)
{
    objsvc::SetSetting("USER", "viewer");
    CMenu* file = Popup(ID_FILE_CLOSE);
    ASSERT_NE(file, nullptr);
    Update(ID_FILE_SAVE);
    EXPECT_EQ(file->GetMenuState(ID_FILE_SAVE, MF_BYCOMMAND) & MF_GRAYED, 0u) << "not the menu's last item";
    // Save is grayed by the update of Exit, the last item of the File menu, and not by its own
    // update. Close stays usable for this user.
    Update(ID_APP_EXIT);
    EXPECT_NE(file->GetMenuState(ID_FILE_SAVE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(file->GetMenuState(ID_FILE_CLOSE, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

TEST_F(ViewMenusTest, ScopeParametersOpensEmptyAndInsertsNothing)
{
    const std::string before = Shown(*doc);
    // Scripts are queued first because the dialog runs modally inside the next call, which returns
    // only after it has closed. Click 484 presses Insert while no row is selected.
    host.QueueDialogScript(IDD_SCOPE_PARAMETERS, {DialogAction::Click(484)});
    view->OnScopeParameters();
    ASSERT_FALSE(host.Dialogs().empty());
    EXPECT_EQ(host.Dialogs().back().id, IDD_SCOPE_PARAMETERS);
    // The host closes a dialog whose script has run out, so this flag shows that the click did not
    // end it.
    EXPECT_TRUE(host.Dialogs().back().closedByHost) << "Insert keeps the dialog open";
    EXPECT_EQ(Shown(*doc), before);
}

TEST_F(ViewMenusTest, ScopeParametersSortsByEitherColumnAndInserts)
{
    FilledParms once(view, doc);
    host.QueueDialogScript(IDD_SCOPE_PARAMETERS, {DialogAction::Select(474, 2), DialogAction::ColumnClick(474, 0)});
    once.DoModal();
    EXPECT_EQ(Rows(once), (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    EXPECT_EQ(once.GetList().GetCurSel(), 2) << "gamma stays selected";

    FilledParms moved(view, doc);
    // beta starts at row 0 and the sort by name moves it to row 1, so the selection must follow
    // the row and not the index; gamma above sits at 2 before and after.
    host.QueueDialogScript(IDD_SCOPE_PARAMETERS, {DialogAction::Select(474, 0), DialogAction::ColumnClick(474, 0)});
    moved.DoModal();
    EXPECT_EQ(moved.GetList().GetCurSel(), 1) << "beta stays selected where the sort put it";

    FilledParms twice(view, doc);
    host.QueueDialogScript(IDD_SCOPE_PARAMETERS,
                           {DialogAction::ColumnClick(474, 0), DialogAction::ColumnClick(474, 0)});
    twice.DoModal();
    EXPECT_EQ(Rows(twice), (std::vector<std::string>{"gamma", "beta", "Alpha"}));

    FilledParms byType(view, doc);
    // Sorted by type the rows are BOOL, INT, REAL, that is gamma, beta, Alpha. The first Down (key
    // 40) selects row 0 and the second row 1, so Insert takes beta.
    host.QueueDialogScript(IDD_SCOPE_PARAMETERS, {DialogAction::ColumnClick(474, 1), DialogAction::KeyDown(474, 40),
                                                  DialogAction::KeyDown(474, 40), DialogAction::Click(484)});
    view->GetQuillController()->MoveCaret(0, 0, FALSE);
    const std::string before = Shown(*doc);
    byType.DoModal();
    EXPECT_EQ(Rows(byType), (std::vector<std::string>{"gamma", "beta", "Alpha"}));
    EXPECT_EQ(byType.GetInsertText(), "beta");
    EXPECT_EQ(Shown(*doc), "beta" + before);
}

// Code takes no marker byte from a parameter name; a text object takes it.
TEST_F(ViewMenusTest, ScopeParametersRefusesAMarkerByteInCode)
{
    for (const std::string& oid : {kFicCode, kNotes}) {
        SCOPED_TRACE(oid);
        CQuillDoc* opened = Open(oid);
        CQuillView* codeView = opened->GetCodeView();
        // The literal is split after \xBA because a hex escape takes in every hex digit that
        // follows, and the 5 would become part of it.
        FilledParms parms(codeView, opened, {{"N\xBA" "5", "INT"}});
        host.QueueDialogScript(IDD_SCOPE_PARAMETERS, {DialogAction::Select(474, 0), DialogAction::Click(484)});
        codeView->GetQuillController()->MoveCaret(0, 0, FALSE);
        const std::string before = Shown(*opened);
        parms.DoModal();
        const bool code = oid == kFicCode;
        EXPECT_EQ(Shown(*opened), code ? before : "N\xBA" "5" + before);
        // Reports add up over both rounds: the code object gives the one report in the first, and
        // the count must still be 1 after the text object's round.
        EXPECT_EQ(Reports(IDS_MARKER_BYTE_IN_CODE), 1) << "the code's refusal alone";
    }
}

} // namespace
} // namespace quill::document::test
