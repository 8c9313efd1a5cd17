// Dialog controls. Each is a CWnd over the control's shared state; the kind only
// adds the operations of that control.
#pragma once

#include "platform/afx/Wnd.h"

#include <string>

constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;
constexpr UINT BST_INDETERMINATE = 2;

constexpr int LB_ERR = -1;
constexpr int CB_ERR = -1;

constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
constexpr UINT LVNI_ALL = 0x0000;
constexpr UINT LVNI_FOCUSED = 0x0001;
constexpr UINT LVNI_SELECTED = 0x0002;
constexpr int LVCFMT_LEFT = 0x0000;
constexpr int LVCFMT_RIGHT = 0x0001;
constexpr int LVCFMT_CENTER = 0x0002;

// Extra data of list-control notifications.
struct NMLISTVIEW {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    CPoint ptAction;
    LPARAM lParam = 0;
};
using NM_LISTVIEW = NMLISTVIEW;
using LPNMLISTVIEW = NMLISTVIEW*;

struct NMLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey = 0;
    UINT flags = 0;
};
using LV_KEYDOWN = NMLVKEYDOWN;

class CStatic : public CWnd {};

class CButton : public CWnd {
public:
    int GetCheck() const { return State().check; }
    void SetCheck(int nCheck) { State().check = nCheck; }
};

class CEdit : public CWnd {
public:
    void LimitText(int nChars = 0) { State().limit = nChars; }
    void SetLimitText(UINT nMax) { State().limit = static_cast<int>(nMax); }
    UINT GetLimitText() const { return static_cast<UINT>(State().limit); }
    void SetSel(int, int, BOOL = FALSE) {}
};

// The list of a list box or of a combo box's drop-down.
class CListBase : public CWnd {
public:
    int AddString(const char* text);
    int InsertString(int index, const char* text);
    int DeleteString(UINT index);
    void ResetContent();
    int GetCount() const { return static_cast<int>(State().items.size()); }
    int GetCurSel() const { return State().curSel; }
    int SetCurSel(int nSelect);
    int FindStringExact(int nIndexStart, const char* text) const;
    std::string GetItemString(int index) const;
};

class CListBox : public CListBase {
public:
    void GetText(int index, std::string& text) const { text = GetItemString(index); }
};

class CComboBox : public CListBase {
public:
    void GetLBText(int index, std::string& text) const { text = GetItemString(index); }
};

using PFNLVCOMPARE = int (*)(LPARAM, LPARAM, LPARAM);

// A list control in report view: columns, and rows with a text per column, item
// data and LVIS_ state.
class CListCtrl : public CWnd {
public:
    int InsertColumn(int nCol, const char* heading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1);
    int GetColumnCount() const { return static_cast<int>(State().columns.size()); }
    int InsertItem(int nItem, const char* text);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(State().rows.size()); }
    BOOL SetItemText(int nItem, int nSubItem, const char* text);
    std::string GetItemText(int nItem, int nSubItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR data);
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    UINT GetItemState(int nItem, UINT nMask) const;
    // The next row after nItem (-1: from the first) that has the LVNI_ state asked for.
    int GetNextItem(int nItem, int nFlags) const;
    int GetSelectedCount() const;
    // Sorts the rows with compare(data1, data2, lParamSort) on their item data.
    BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);
    BOOL EnsureVisible(int, BOOL) { return TRUE; }
    DWORD SetExtendedStyle(DWORD) { return 0; }

private:
    bool ValidRow(int nItem) const { return nItem >= 0 && nItem < GetItemCount(); }
};
