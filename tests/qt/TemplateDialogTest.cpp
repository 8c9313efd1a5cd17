// Dialog templates drawn as Qt dialogs and worked through their widgets: the
// dialog's logic sees what the user typed and clicked by control id, and the
// widgets show what the logic wrote back.
#include "host/qt/QtHostUi.h"
#include "host/qt/TemplateDialog.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/Resources.h"
#include "tests/qt/ModalDriver.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using K = afx::ControlKind;
using vedra::TemplateDialog;
using vedratest::WhenModal;

constexpr UINT IDD_RANGE = 900;
constexpr UINT IDC_LABEL = 1000;
constexpr UINT IDC_VALUE = 1001;
constexpr UINT IDC_FLAG = 1002;
constexpr UINT IDC_FILL = 1003;
constexpr UINT IDC_NAMES = 1004;
constexpr UINT IDC_FIRST = 1005;
constexpr UINT IDC_SECOND = 1006;

// Rectangles are in dialog units, not pixels. The order of the entries matters for the radio
// buttons: WS_GROUP on First starts a group, and Second, which lacks it, belongs to the same one.
// Second starts disabled so that a test can see Fill enable it.
afx::DialogTemplate RangeTemplate()
{
    return {IDD_RANGE, "Pick a Value", "Sans Serif", 8, afx::DialogRect(0, 0, 200, 140), 0,
            {{IDC_LABEL, K::Static, "&Value:", afx::DialogRect(7, 9, 40, 8), 0},
             {IDC_VALUE, K::Edit, "", afx::DialogRect(50, 7, 60, 12), 0},
             {IDC_FLAG, K::AutoCheckBox, "Flag", afx::DialogRect(7, 25, 60, 10), 0},
             {IDC_FILL, K::PushButton, "Fill", afx::DialogRect(120, 7, 50, 14), 0},
             {IDC_NAMES, K::ListBox, "", afx::DialogRect(7, 40, 100, 50), 0},
             {IDC_FIRST, K::AutoRadioButton, "First", afx::DialogRect(120, 40, 60, 10), WS_GROUP},
             {IDC_SECOND, K::AutoRadioButton, "Second", afx::DialogRect(120, 52, 60, 10), WS_DISABLED},
             {IDOK, K::DefPushButton, "OK", afx::DialogRect(40, 110, 50, 14), 0},
             {IDCANCEL, K::PushButton, "Cancel", afx::DialogRect(100, 110, 50, 14), 0}}};
}

// Takes a value of 1 to 99; Fill writes one into the field and enables Second.
class RangeDialog : public CDialog {
public:
    RangeDialog() : CDialog(IDD_RANGE) {}
    // The 5 is what the field first shows and what is still here after a cancel.
    int value = 5;
    int flag = 0;
    // Stays -1 until the list reports a selection change.
    int selected = -1;

    BOOL OnInitDialog() override
    {
        // The base call runs the data exchange that puts value and flag into their controls.
        CDialog::OnInitDialog();
        auto* names = static_cast<CListBox*>(GetDlgItem(IDC_NAMES));
        names->AddString("alpha");
        names->AddString("beta");
        return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        // The transfer has to come before the range check, which looks at value and not at the
        // field. A typed 500 is therefore refused only after it was read from the field, and the
        // dialog stays open.
        DDX_Text(pDX, IDC_VALUE, value);
        DDV_MinMaxInt(pDX, value, 1, 99);
        DDX_Check(pDX, IDC_FLAG, flag);
    }
    void OnFill()
    {
        // Both changes are made through the logic's own calls and touch no widget directly. The
        // test then reads the widgets to see that they followed.
        SetDlgItemText(IDC_VALUE, "42");
        GetDlgItem(IDC_SECOND)->EnableWindow(TRUE);
    }
    void OnNamesChanged() { selected = static_cast<CListBox*>(GetDlgItem(IDC_NAMES))->GetCurSel(); }

    DECLARE_MESSAGE_MAP()
};

// Handlers are found by control id and notification: a click on Fill runs OnFill, a new selection
// in the list runs OnNamesChanged. A handler without an entry here is not called.
BEGIN_MESSAGE_MAP(RangeDialog, CDialog)
    ON_BN_CLICKED(IDC_FILL, OnFill)
    ON_CONTROL(LBN_SELCHANGE, IDC_NAMES, OnNamesChanged)
END_MESSAGE_MAP()

template <class W>
W* ControlOf(TemplateDialog* dialog, UINT id)
{
    // The cast gives null both when the id has no control and when its widget is of another class,
    // so this checks the kind of widget as well as its presence.
    auto* widget = qobject_cast<W*>(dialog->Control(id));
    EXPECT_NE(widget, nullptr) << "control " << id;
    return widget;
}

struct TemplateDialogs : ::testing::Test {
    vedra::QtHostUi host;
    afx::ResourceModule resources{"test"};
    // Declared last and so destroyed first, before the resources whose address it was given.
    std::unique_ptr<AfxResourceGuard> guard;
    void SetUp() override
    {
        // The template is added before a dialog is shown, as the dialogs name it only by its id.
        resources.AddDialog(RangeTemplate());
        guard = std::make_unique<AfxResourceGuard>(&resources);
    }
};

TEST_F(TemplateDialogs, ControlsArePlacedInDialogUnitsOfTheDialogFont)
{
    RangeDialog dialog;
    WhenModal<TemplateDialog>([](TemplateDialog* shown) {
        const vedra::DialogUnits& du = shown->Units();
        EXPECT_GT(du.BaseX(), 2);
        EXPECT_GT(du.BaseY(), du.BaseX());
        QWidget* value = shown->Control(IDC_VALUE);
        // Left, top, right and bottom are each converted with the division rounding down, and the
        // size is the difference. Converting the height by itself can differ by a pixel: with a
        // BaseY of 11, top 7 gives 9 and bottom 19 gives 26, so the height is 17, while 12 * 11 /
        // 8 gives 16.
        EXPECT_EQ(value->geometry(), QRect(50 * du.BaseX() / 4, 7 * du.BaseY() / 8,
                                           110 * du.BaseX() / 4 - 50 * du.BaseX() / 4,
                                           19 * du.BaseY() / 8 - 7 * du.BaseY() / 8));
        EXPECT_EQ(shown->size(), QSize(200 * du.BaseX() / 4, 140 * du.BaseY() / 8));
        EXPECT_EQ(shown->windowTitle(), "Pick a Value");
        // The template's text is "&Value:"; the mark for the access key is not part of what the
        // label shows.
        EXPECT_EQ(ControlOf<QLabel>(shown, IDC_LABEL)->text(), "Value:");
        EXPECT_EQ(ControlOf<QLineEdit>(shown, IDC_VALUE)->text(), "5") << "OnInitDialog's data exchange";
        EXPECT_EQ(ControlOf<QListWidget>(shown, IDC_NAMES)->count(), 2);
        EXPECT_FALSE(ControlOf<QRadioButton>(shown, IDC_SECOND)->isEnabled());
        EXPECT_TRUE(ControlOf<QPushButton>(shown, IDOK)->isDefault());
        shown->reject();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// A label given a look of its own (a font and colour sample) shows it.
TEST_F(TemplateDialogs, ALabelShowsTheColoursAndFontItIsGiven)
{
    struct SampleDialog : RangeDialog {
        BOOL OnInitDialog() override
        {
            RangeDialog::OnInitDialog();
            // Set after the base class has filled the dialog. The values are the text colour, the
            // background colour, the face and the point size, as the checks below read them back
            // from the label. The face is one that should not exist, to force the fallback.
            GetDlgItem(IDC_LABEL)->State().look = {true, RGB(200, 0, 0), RGB(0, 0, 128), "No Such Font", 14};
            return TRUE;
        }
    } dialog;
    WhenModal<TemplateDialog>([](TemplateDialog* shown) {
        QLabel* label = ControlOf<QLabel>(shown, IDC_LABEL);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(200, 0, 0));
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0, 0, 128));
        EXPECT_TRUE(label->autoFillBackground());
        EXPECT_EQ(label->font().pointSize(), 14);
        const QFontMetricsF metrics(label->font());
        EXPECT_EQ(metrics.horizontalAdvance('i'), metrics.horizontalAdvance('M'))
            << "a missing face falls back to a fixed-pitch one";
        shown->reject();
    });
    dialog.DoModal();
}

TEST_F(TemplateDialogs, TypedTextAndClicksReachTheLogicAndItsChangesReachTheWidgets)
{
    RangeDialog dialog;
    // The handler runs while DoModal is still waiting, so it can work the widgets and question the
    // dialog object side by side.
    WhenModal<TemplateDialog>([&](TemplateDialog* shown) {
        QTest::mouseClick(ControlOf<QPushButton>(shown, IDC_FILL), Qt::LeftButton);
        EXPECT_EQ(ControlOf<QLineEdit>(shown, IDC_VALUE)->text(), "42");
        EXPECT_TRUE(ControlOf<QRadioButton>(shown, IDC_SECOND)->isEnabled());

        ControlOf<QRadioButton>(shown, IDC_FIRST)->click();
        // This click counts only because Fill enabled Second above; Qt ignores click() on a
        // disabled button.
        ControlOf<QRadioButton>(shown, IDC_SECOND)->click();
        EXPECT_FALSE(ControlOf<QRadioButton>(shown, IDC_FIRST)->isChecked()) << "one of the group is checked";
        // Asks the logic and not the widget, so the state must have crossed over.
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_SECOND), BST_CHECKED);

        // A row set from code is reported like a user's choice: selected goes from -1 to 1.
        ControlOf<QListWidget>(shown, IDC_NAMES)->setCurrentRow(1);
        EXPECT_EQ(dialog.selected, 1);

        QLineEdit* value = ControlOf<QLineEdit>(shown, IDC_VALUE);
        // Selects the 42 so that the typing replaces it. Otherwise the digits would join it and
        // the number would fall outside 1 to 99.
        value->selectAll();
        QTest::keyClicks(value, "17");
        QCheckBox* flag = ControlOf<QCheckBox>(shown, IDC_FLAG);
        QTest::mouseClick(flag, Qt::LeftButton, {}, QPoint(5, flag->height() / 2));  // on the box itself
        EXPECT_TRUE(flag->isChecked());
        // Typed text can be read by id before OK is pressed; value and flag are checked only after
        // DoModal has returned.
        EXPECT_EQ(dialog.GetDlgItemText(IDC_VALUE), "17");
        QTest::mouseClick(ControlOf<QPushButton>(shown, IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.value, 17);
    EXPECT_EQ(dialog.flag, 1);
}

TEST_F(TemplateDialogs, RefusedInputShowsItsMessageAndKeepsTheDialogOpen)
{
    RangeDialog dialog;
    std::string message;
    WhenModal<TemplateDialog>([&](TemplateDialog* shown) {
        QLineEdit* value = ControlOf<QLineEdit>(shown, IDC_VALUE);
        value->selectAll();
        QTest::keyClicks(value, "500");
        // Set up inside the outer handler and before the click on OK, because the message box
        // opens during that click and holds it until dismissed. The checks after the click
        // therefore see the state that follows the refusal.
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            message = box->text().toStdString();
            EXPECT_EQ(box->icon(), QMessageBox::Warning);
            box->button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(ControlOf<QPushButton>(shown, IDOK), Qt::LeftButton);
        EXPECT_TRUE(shown->isVisible()) << "still open after the refusal";
        EXPECT_TRUE(dialog.IsRunning());
        value->selectAll();
        // The limits are inclusive, so 99 is accepted where 500 was not.
        QTest::keyClicks(value, "99");
        QTest::keyClick(value, Qt::Key_Return);  // the default button
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(message, "Please enter an integer between 1 and 99.");
    EXPECT_EQ(dialog.value, 99);
}

TEST_F(TemplateDialogs, EscapeClosesAsCancel)
{
    RangeDialog dialog;
    // The key goes to the dialog itself and not to a control, and ends it with the same result as
    // Cancel.
    WhenModal<TemplateDialog>([](TemplateDialog* shown) { QTest::keyClick(shown, Qt::Key_Escape); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.value, 5);
}

// A list control that records what it tells its dialog.
class ParameterDialog : public CDialog {
public:
    ParameterDialog() : CDialog(IDD_PARAMETERS) {}
    // Kept in order of arrival, so the test can compare the whole sequence at once.
    std::vector<std::string> events;
    BOOL OnInitDialog() override
    {
        // Must come first: the data exchange it runs ties m_list to the control, and the calls
        // below need that tie.
        CDialog::OnInitDialog();
        m_list.InsertColumn(0, "Parameter", LVCFMT_LEFT, 120);
        m_list.InsertColumn(1, "Value", LVCFMT_LEFT, 80);
        // Each name is appended at the current count, and the row that InsertItem returns receives
        // the "0" in column 1. GAIN becomes row 0, RESET row 1 and RATE row 2.
        for (const char* name : {"GAIN", "RESET", "RATE"})
            m_list.SetItemText(m_list.InsertItem(m_list.GetItemCount(), name), 1, "0");
        return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_PARAMETERS, m_list); }
    void OnColumnClick(NMHDR* hdr, LRESULT*)
    {
        // The general header is the first member of the larger notification structure, so the
        // pointer can be cast to reach the column.
        events.push_back("column " + std::to_string(reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem));
    }
    void OnKeyDownList(NMHDR* hdr, LRESULT*)
    {
        events.push_back("key " + std::to_string(reinterpret_cast<NMLVKEYDOWN*>(hdr)->wVKey));
    }
    void OnDoubleClick(NMHDR*, LRESULT*)
    {
        // The search starts before the first row, hence -1. The row is taken from the selection,
        // so the selection must have moved to the clicked row before this handler runs.
        int row = m_list.GetNextItem(-1, LVNI_SELECTED);
        events.push_back("dblclk " + m_list.GetItemText(row, 0));
        m_list.SetItemText(row, 1, "edited");
    }
    CListCtrl m_list;
    static constexpr UINT IDD_PARAMETERS = 901;
    static constexpr UINT IDC_PARAMETERS = 474;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ParameterDialog, CDialog)
    ON_NOTIFY(LVN_COLUMNCLICK, ParameterDialog::IDC_PARAMETERS, OnColumnClick)
    ON_NOTIFY(LVN_KEYDOWN, ParameterDialog::IDC_PARAMETERS, OnKeyDownList)
    ON_NOTIFY(NM_DBLCLK, ParameterDialog::IDC_PARAMETERS, OnDoubleClick)
END_MESSAGE_MAP()

TEST_F(TemplateDialogs, ListControlRowsClicksKeysAndHeadersReachTheDialog)
{
    // Single selection means that the first selected row found is the only one. Report style is
    // what gives the list its columns and header.
    resources.AddDialog({ParameterDialog::IDD_PARAMETERS, "Scope Parameters", "Sans Serif", 8,
                         afx::DialogRect(0, 0, 220, 160), 0,
                         {{ParameterDialog::IDC_PARAMETERS, K::ListControl, "", afx::DialogRect(5, 5, 210, 120),
                           LVS_REPORT | LVS_SINGLESEL},
                          {IDCANCEL, K::PushButton, "Cancel", afx::DialogRect(85, 135, 50, 14), 0}}});
    ParameterDialog dialog;
    WhenModal<TemplateDialog>([&](TemplateDialog* shown) {
        auto* tree = ControlOf<QTreeWidget>(shown, ParameterDialog::IDC_PARAMETERS);
        ASSERT_EQ(tree->topLevelItemCount(), 3);
        EXPECT_EQ(tree->headerItem()->text(1), "Value");
        QTreeWidgetItem* reset = tree->topLevelItem(1);
        // Mouse events go to the viewport, since visualItemRect answers in its coordinates.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(reset).center());
        EXPECT_EQ(dialog.m_list.GetNextItem(-1, LVNI_SELECTED), 1);
        // One key press has two effects: the dialog hears of the key, and the selection moves from
        // row 1 to row 2.
        QTest::keyClick(tree, Qt::Key_Down);
        EXPECT_EQ(dialog.m_list.GetNextItem(-1, LVNI_SELECTED), 2);
        EXPECT_TRUE(tree->topLevelItem(2)->isSelected());
        // RATE is selected at this point, so the "dblclk RESET" expected below shows that the
        // double click selected its own row first.
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(reset).center());
        EXPECT_EQ(tree->topLevelItem(1)->text(1), "edited") << "what the handler wrote is shown";
        // Raises the header's signal directly, with no mouse position to work out; section 1 is
        // the Value column.
        emit tree->header()->sectionClicked(1);
        shown->reject();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The single click on RESET leaves no entry, as the message map has none for it. 40 is the
    // Windows virtual key code of the down arrow.
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"key 40", "dblclk RESET", "column 1"}));
}

}  // namespace
