/*
 * Opening the dialog binds the list control, adds the two columns and then calls FillList. The
 * button and a double click both end in OnInsert, which reaches the text only through the view's
 * controller. Sorting and the arrow keys know a row by its item data, since a sort moves rows to
 * other indices. The sort column and direction are kept from one header click to the next.
 */
#include "quill/editing/QuillParms.h"

#include "platform/afx/Messages.h"
#include "platform/afx/WaitCursor.h"
#include "quill/document/QuillDoc.h"
#include "quill/editing/QuillController.h"
#include "quill/editing/QuillView.h"
#include "quill/resources/DialogIds.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"
#include "quill/resources/StringTable.h"

#include <algorithm>
#include <map>
#include <cctype>

namespace {

constexpr int kParameterList = quill::IDC_PARAMETER_LIST;
constexpr int kInsertButton = quill::IDC_INSERT_PARAMETER;
constexpr int kNameColumnWidth = 200;
constexpr int kTypeColumnWidth = 75;

// The texts of one column by the rows' item data, for the sort's comparison.
struct SortKeys {
    // Keyed by item data because the list control hands the comparison the item data of two rows,
    // not their indices.
    std::map<DWORD_PTR, std::string> texts;
    bool ascending = true;
};

// Compares two texts without regard to the case of their letters.
int CompareNoCase(const std::string& a, const std::string& b)
{
    // Letters are compared over the shared length only; if those are equal, the shorter text comes
    // first. For "ab" against "ABC" both shared letters are equal, and 2 < 3 gives -1.
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        // The cast keeps bytes above 127 from reaching std::tolower as negative values, for which
        // its behaviour is undefined.
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int CompareRows(LPARAM data1, LPARAM data2, LPARAM keys)
{
    // at() throws for item data without a text, so SortRows stores one for every row before it
    // starts the sort.
    const auto& sort = *reinterpret_cast<const SortKeys*>(keys);
    const int order = CompareNoCase(sort.texts.at(static_cast<DWORD_PTR>(data1)),
                                    sort.texts.at(static_cast<DWORD_PTR>(data2)));
    return sort.ascending ? order : -order;
}

} // namespace

BEGIN_MESSAGE_MAP(CQuillParms, CDialog)
    ON_BN_CLICKED(kInsertButton, OnInsert)
    ON_NOTIFY(NM_DBLCLK, kParameterList, OnDoubleClick)
    ON_NOTIFY(LVN_COLUMNCLICK, kParameterList, OnColumnClick)
    ON_NOTIFY(LVN_KEYDOWN, kParameterList, OnListKeyDown)
END_MESSAGE_MAP()

CQuillParms::CQuillParms(CQuillView* pView, CQuillDoc* pDoc, CWnd* pParent)
    : CDialog(quill::IDD_SCOPE_PARAMETERS, pParent), m_pView(pView), m_pDoc(pDoc)
{
}

void CQuillParms::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, kParameterList, m_list);
}

BOOL CQuillParms::OnInitDialog()
{
    // The base call runs DoDataExchange, which binds m_list to its control; columns can be added
    // only after that.
    CDialog::OnInitDialog();
    m_list.InsertColumn(0, quill::LoadString(quill::IDS_PARAMETER_COLUMN).c_str(), LVCFMT_LEFT, kNameColumnWidth);
    m_list.InsertColumn(1, quill::LoadString(quill::IDS_TYPE_COLUMN).c_str(), LVCFMT_RIGHT, kTypeColumnWidth);
    FillList();
    return TRUE;
}

// An override that adds rows must give each one its own item data: SortRows and SelectByData tell
// rows apart by nothing else.
void CQuillParms::FillList()
{
    CWaitCursor wait;
    m_list.DeleteAllItems();
    m_names.clear();
    m_types.clear();
}

// Inserts the selected row's name at the caret; the dialog stays open. A
// name holding a marker byte that the code may not take is refused.
void CQuillParms::OnInsert()
{
    // Without a selected row, m_insertText keeps the name read last time, which is then inserted
    // again; if none was read yet it is empty and nothing happens.
    const int row = m_list.GetCurSel();
    if (row >= 0)
        m_insertText = m_list.GetItemText(row, 0);
    CQuillController* controller = m_pView != nullptr ? m_pView->GetQuillController() : nullptr;
    if (controller == nullptr || m_insertText.empty())
        return;
    const auto rule = m_pDoc != nullptr ? m_pDoc->CodeMarkerRule() : std::nullopt;
    if (rule && quill::links::HasStrayMarkerBytes(m_insertText, *rule)) {
        quill::ReportMessage(QUILL_HERE("QuillParms"), quill::IDS_MARKER_BYTE_IN_CODE);
        return;
    }
    controller->Insert(controller->GetCaretLine(), controller->GetCaretCol(), m_insertText.c_str(), -1, TRUE);
}

void CQuillParms::OnDoubleClick(NMHDR*, LRESULT*)
{
    OnInsert();
}

// The same column sorted again reverses the order; another column sorts
// ascending. The selected row stays selected.
void CQuillParms::OnColumnClick(NMHDR* pNMHDR, LRESULT*)
{
    const int column = reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem;
    // The row is known by its item data, read while it still stands where it was selected.
    const int selected = m_list.GetCurSel();
    const DWORD_PTR selectedData = selected >= 0 ? m_list.GetItemData(selected) : 0;
    // m_sortColumn starts at -1, so the first click sorts ascending. Clicks on columns 0, 0, 1
    // give ascending, descending, ascending.
    m_sortAscending = column == m_sortColumn ? !m_sortAscending : true;
    m_sortColumn = column;
    SortRows(column);
    if (selected >= 0)
        SelectByData(selectedData);
}

void CQuillParms::SortRows(int column)
{
    SortKeys keys;
    keys.ascending = m_sortAscending;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        keys.texts[m_list.GetItemData(row)] = m_list.GetItemText(row, column);
    // The comparison reads the local keys through this pointer, so they must outlive the whole
    // sort.
    m_list.SortItems(&CompareRows, reinterpret_cast<DWORD_PTR>(&keys));
}

void CQuillParms::SelectByData(DWORD_PTR data)
{
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        if (m_list.GetItemData(row) != data)
            continue;
        m_list.SetCurSel(row);
        m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        return;
    }
}

void CQuillParms::OnListKeyDown(NMHDR* pNMHDR, LRESULT*)
{
    const WORD key = reinterpret_cast<NMLVKEYDOWN*>(pNMHDR)->wVKey;
    // At index -1, nothing selected, Down selects row 0 and Up does nothing. Neither key wraps
    // round at the ends.
    const int selected = m_list.GetCurSel();
    if (key == VK_DOWN && selected + 1 < m_list.GetItemCount())
        SelectByData(m_list.GetItemData(selected + 1));
    else if (key == VK_UP && selected > 0)
        SelectByData(m_list.GetItemData(selected - 1));
}
