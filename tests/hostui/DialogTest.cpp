// Dialogs made from templates and worked by the scripted host: input checks keep
// the dialog open, controls act as a user would find them, and a dialog whose
// script runs out is closed as Cancel.
#include "host/ui/ScriptedHostUi.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using hostui::DialogAction;
using K = afx::ControlKind;

constexpr UINT IDD_OPTIONS = 156;
constexpr UINT IDC_COLOURING = 410;
constexpr UINT IDC_SET_COLOURING = 500;
constexpr UINT IDC_TAB_SIZE = 426;
constexpr UINT IDC_LINE_NUMBERS = 420;
constexpr UINT IDC_EXPANDED = 423;

// Builds the one template that the options tests share. WS_GROUP on the line number button starts
// a radio group that the next button joins. ES_NUMBER makes the edit field drop anything but
// digits, and WS_DISABLED makes the host refuse clicks on the Expanded button.
afx::DialogTemplate OptionsTemplate()
{
    return {IDD_OPTIONS, "Editor Options", "MS Sans Serif", 8, afx::DialogRect(0, 0, 200, 120), 0,
            {{IDC_COLOURING, K::AutoCheckBox, "&Enable Keyword Coloring", afx::DialogRect(10, 10, 120, 10), 0},
             {IDC_SET_COLOURING, K::PushButton, "Set Keyword Coloring...", afx::DialogRect(10, 25, 120, 14), 0},
             {IDC_TAB_SIZE, K::Edit, "", afx::DialogRect(60, 50, 30, 12), ES_NUMBER},
             {IDC_LINE_NUMBERS, K::AutoRadioButton, "Line Numbers", afx::DialogRect(10, 70, 100, 10), WS_GROUP},
             {IDC_EXPANDED, K::AutoRadioButton, "Expanded", afx::DialogRect(10, 82, 100, 10), WS_DISABLED},
             {IDOK, K::DefPushButton, "OK", afx::DialogRect(30, 100, 50, 14), 0},
             {IDCANCEL, K::PushButton, "Cancel", afx::DialogRect(90, 100, 50, 14), 0}}};
}

// A dialog that refuses a tab size outside 1 to 70 and stays open.
class OptionsDialog : public CDialog {
public:
    OptionsDialog() : CDialog(IDD_OPTIONS) {}
    int tabSize = 4;
    int colouring = 1;
    int setColouringClicks = 0;
    // The raw text read by the last OnOK, kept so that a test can see what the field really
    // accepted, before atoi turns it into a number.
    std::string typed;

    // The base call comes first because it runs the data exchange that binds the controls. Only
    // then is the tab size written into the edit field, so the field starts with "4".
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SetDlgItemText(IDC_TAB_SIZE, std::to_string(tabSize));
        return TRUE;
    }
    // Runs in both directions: it fills the controls when the dialog starts and, after
    // UpdateData(TRUE), copies the check box state back into colouring. DDX_Control ties m_tabEdit
    // to its control.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Check(pDX, IDC_COLOURING, colouring);
        DDX_Control(pDX, IDC_TAB_SIZE, m_tabEdit);
    }
    // The dialog closes only through EndDialog, so the early return keeps it open for another try.
    // tabSize is assigned after the range check, which means a refused value leaves the old one in
    // place.
    void OnOK() override
    {
        UpdateData(TRUE);
        m_tabEdit.GetWindowText(typed);
        // atoi gives 0 for an empty field, so the lower bound also refuses missing input. Of the
        // typed values, 71 and 0 are refused while 70 passes.
        int value = std::atoi(typed.c_str());
        if (value < 1 || value > 70) {
            AfxMessageBox("Tab size must be between 1 and 70.", MB_ICONEXCLAMATION | MB_OK);
            return;
        }
        tabSize = value;
        EndDialog(IDOK);
    }
    void OnSetColouring() { ++setColouringClicks; }

    // Bound by DoDataExchange, so it can be read only after the first exchange has run.
    CEdit m_tabEdit;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(OptionsDialog, CDialog)
    ON_BN_CLICKED(IDC_SET_COLOURING, OnSetColouring)
END_MESSAGE_MAP()

struct Dialogs : ::testing::Test {
    // Declared first so that it is destroyed last: the resource guard goes before the resources it
    // points to, and the host outlives both.
    hostui::ScriptedHostUi host;
    afx::ResourceModule resources{"test"};
    std::unique_ptr<AfxResourceGuard> guard;
    void SetUp() override
    {
        // The template must be in the module before a dialog is shown, as DoModal finds it by the
        // id given to the CDialog constructor.
        resources.AddDialog(OptionsTemplate());
        guard = std::make_unique<AfxResourceGuard>(&resources);
    }
};

TEST_F(Dialogs, InputCheckKeepsTheDialogOpenUntilTheInputIsValid)
{
    // One script covers both attempts in a single DoModal: 71 brings the message box and leaves
    // the dialog open, then 70 replaces the text and the second OK closes it.
    host.QueueDialogScript(IDD_OPTIONS, {DialogAction::Type(IDC_TAB_SIZE, "71"), DialogAction::Click(IDOK),
                                         DialogAction::Type(IDC_TAB_SIZE, "70"), DialogAction::Click(IDOK)});
    OptionsDialog dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.tabSize, 70);
    ASSERT_EQ(host.MessageBoxes().size(), 1u);
    EXPECT_EQ(host.MessageBoxes()[0].text, "Tab size must be between 1 and 70.");
    EXPECT_EQ(host.MessageBoxes()[0].type, MB_ICONEXCLAMATION | MB_OK);
    ASSERT_EQ(host.Dialogs().size(), 1u);
    EXPECT_EQ(host.Dialogs()[0].title, "Editor Options");
    EXPECT_FALSE(host.Dialogs()[0].closedByHost);
}

TEST_F(Dialogs, ScriptThatEndsWithTheDialogOpenClosesItAsCancel)
{
    // OK is refused because 0 is below the range, and the colouring button does not end the
    // dialog, so the script runs out while it is still open.
    host.QueueDialogScript(IDD_OPTIONS, {DialogAction::Type(IDC_TAB_SIZE, "0"), DialogAction::Click(IDOK),
                                         DialogAction::Click(IDC_SET_COLOURING)});
    OptionsDialog dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Still the starting value, since OnOK returned before the assignment.
    EXPECT_EQ(dlg.tabSize, 4);
    EXPECT_EQ(dlg.setColouringClicks, 1) << "a button handler runs and the dialog stays open";
    EXPECT_TRUE(host.Dialogs()[0].closedByHost);

    // No script is queued for this second dialog, which the host treats like a script that has run
    // out.
    OptionsDialog unscripted;
    EXPECT_EQ(unscripted.DoModal(), IDCANCEL);
}

TEST_F(Dialogs, ControlsActAsTheUserFindsThem)
{
    host.QueueDialogScript(IDD_OPTIONS, {DialogAction::Type(IDC_TAB_SIZE, "1x2"),   // the field takes digits only
                                         DialogAction::Check(IDC_COLOURING, false),
                                         DialogAction::Click(IDC_EXPANDED),         // disabled: refused
                                         DialogAction::Click(IDC_LINE_NUMBERS),
                                         DialogAction::Click(IDOK)});
    OptionsDialog dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The x is dropped on typing, leaving 12, which is within 1 to 70, so the OK at the end of the
    // script closes the dialog.
    EXPECT_EQ(dlg.typed, "12");
    EXPECT_EQ(dlg.colouring, 0);
    // One entry for each action in script order; the third is the click on the disabled radio
    // button.
    EXPECT_EQ(host.Dialogs()[0].actionsAccepted, (std::vector<bool>{true, true, false, true, true}));
    // The check states can still be asked for after DoModal has returned.
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_LINE_NUMBERS), BST_CHECKED);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_EXPANDED), BST_UNCHECKED);
}

TEST_F(Dialogs, MissingTemplateFailsWithoutShowingAnything)
{
    // No template has this id, so DoModal returns -1, which differs from both IDOK and IDCANCEL,
    // and the host records no dialog.
    CDialog dlg(4711);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_TRUE(host.Dialogs().empty());
}

// Radio buttons of one group exclude each other; a list control notifies its dialog.
class ListDialog : public CDialog {
public:
    ListDialog() : CDialog(159) {}
    std::vector<std::string> events;
    BOOL OnInitDialog() override
    {
        // Binds m_list through DoDataExchange; the column and the rows below can be added only
        // after that.
        CDialog::OnInitDialog();
        m_list.InsertColumn(0, "Parameter", LVCFMT_LEFT, 200);
        for (const char* name : {"b", "A", "c"}) {
            // Inserting at the current count appends, so the rows keep the order b, A, c at
            // indexes 0, 1 and 2.
            int row = m_list.InsertItem(m_list.GetItemCount(), name);
            m_list.SetItemData(row, static_cast<DWORD_PTR>(row + 1));
        }
        return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, 474, m_list); }
    void OnColumnClick(NMHDR* hdr, LRESULT*)
    {
        // The notification header is the first member of the larger structure, so the pointer may
        // be cast to the type that belongs to this notification code.
        events.push_back("column " + std::to_string(reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem));
    }
    void OnKeyDownList(NMHDR* hdr, LRESULT*)
    {
        events.push_back("key " + std::to_string(reinterpret_cast<NMLVKEYDOWN*>(hdr)->wVKey));
    }
    // Searching from -1 starts before the first row and gives the first selected one. It needs a
    // selection, which the script makes before the double click.
    void OnDoubleClick(NMHDR*, LRESULT*) { events.push_back("dblclk " + m_list.GetItemText(m_list.GetNextItem(-1, LVNI_SELECTED), 0)); }
    CListCtrl m_list;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ListDialog, CDialog)
    ON_NOTIFY(LVN_COLUMNCLICK, 474, OnColumnClick)
    ON_NOTIFY(LVN_KEYDOWN, 474, OnKeyDownList)
    ON_NOTIFY(NM_DBLCLK, 474, OnDoubleClick)
END_MESSAGE_MAP()

TEST_F(Dialogs, ListControlNotificationsReachTheDialog)
{
    // The fixture registers only the options template, so this test adds its own before the dialog
    // is shown.
    resources.AddDialog({159, "Scope Parameters", "MS Sans Serif", 8, afx::DialogRect(0, 0, 300, 200), 0,
                         {{474, K::ListControl, "", afx::DialogRect(5, 5, 290, 150), LVS_REPORT | LVS_SINGLESEL},
                          {IDCANCEL, K::PushButton, "&Cancel", afx::DialogRect(200, 170, 50, 14), 0}}});
    // Selecting row 2 and then row 1 leaves only row 1, as the list is single selection. The down
    // key is reported as code 40 but does not move the selection, so the double click still finds
    // "A".
    host.QueueDialogScript(159, {DialogAction::ColumnClick(474, 1), DialogAction::Select(474, 2),
                                 DialogAction::Select(474, 1), DialogAction::KeyDown(474, VK_DOWN),
                                 DialogAction::DoubleClick(474), DialogAction::Click(IDCANCEL)});
    ListDialog dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.events, (std::vector<std::string>{"column 1", "key 40", "dblclk A"}));
    EXPECT_EQ(dlg.m_list.GetSelectedCount(), 1) << "single selection";
}

}  // namespace
