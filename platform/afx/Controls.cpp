/*
 * Implements list boxes, combo box lists and report lists on the vectors and selection fields of
 * the window's shared state. Indexes are zero-based; insertions clamp them to the valid range,
 * while other operations refuse a bad one or answer an empty value. These methods send no
 * notifications themselves: CDialog does that when it plays a user action.
 */
#include "platform/afx/Controls.h"

#include <algorithm>

int CListBase::AddString(const char* text)
{
    State().items.emplace_back(text != nullptr ? text : "");
    return GetCount() - 1;
}

int CListBase::InsertString(int index, const char* text)
{
    auto& items = State().items;
    // A negative index appends and one past the end is clamped: with 3 items, -1 and 10 both give
    // 3. The answer is the position really used.
    size_t at = index < 0 ? items.size() : std::min<size_t>(static_cast<size_t>(index), items.size());
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), text != nullptr ? text : "");
    return static_cast<int>(at);
}

int CListBase::DeleteString(UINT index)
{
    auto& items = State().items;
    // The index is unsigned, so a negative argument becomes a huge value and is refused here too.
    if (index >= items.size())
        return LB_ERR;
    items.erase(items.begin() + index);
    // Keeps curSel within the list: with 3 items and the last selected, deleting that one leaves 2
    // items, so selection 2 becomes -1.
    if (State().curSel >= GetCount())
        State().curSel = -1;
    return GetCount();
}

void CListBase::ResetContent()
{
    State().items.clear();
    State().curSel = -1;
}

int CListBase::SetCurSel(int nSelect)
{
    // Passing -1 is how a caller clears the selection, so LB_ERR does not always mean a mistake.
    if (nSelect < 0 || nSelect >= GetCount()) {
        State().curSel = -1;
        return LB_ERR;
    }
    State().curSel = nSelect;
    return nSelect;
}

int CListBase::FindStringExact(int nIndexStart, const char* text) const
{
    const auto& items = State().items;
    // The search begins after nIndexStart, so -1 covers the whole list; it stops at the end
    // without wrapping round. The comparison is case-sensitive and text must not be null.
    for (int i = std::max(0, nIndexStart + 1); i < GetCount(); ++i) {
        if (items[static_cast<size_t>(i)] == text)
            return i;
    }
    return LB_ERR;
}

std::string CListBase::GetItemString(int index) const
{
    return index >= 0 && index < GetCount() ? State().items[static_cast<size_t>(index)] : std::string();
}

int CListCtrl::InsertColumn(int nCol, const char* heading, int nFormat, int nWidth, int)
{
    auto& columns = State().columns;
    // Unlike InsertString, a negative position means the front here, not the end.
    size_t at = std::min<size_t>(static_cast<size_t>(std::max(nCol, 0)), columns.size());
    columns.insert(columns.begin() + static_cast<std::ptrdiff_t>(at),
                   afx::ListColumn{heading != nullptr ? heading : "", nWidth, nFormat});
    return static_cast<int>(at);
}

int CListCtrl::InsertItem(int nItem, const char* text)
{
    auto& rows = State().rows;
    size_t at = std::min<size_t>(static_cast<size_t>(std::max(nItem, 0)), rows.size());
    // A new row holds just the text of column 0; SetItemText adds the others as they are set.
    afx::ListRow row;
    row.texts.emplace_back(text != nullptr ? text : "");
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), std::move(row));
    return static_cast<int>(at);
}

BOOL CListCtrl::DeleteItem(int nItem)
{
    if (!ValidRow(nItem))
        return FALSE;
    State().rows.erase(State().rows.begin() + nItem);
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems()
{
    State().rows.clear();
    return TRUE;
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, const char* text)
{
    if (!ValidRow(nItem) || nSubItem < 0)
        return FALSE;
    auto& texts = State().rows[static_cast<size_t>(nItem)].texts;
    // Rows grow on demand: setting column 3 of a row with one text makes four, with columns 1 and
    // 2 empty. GetItemText answers empty for columns a row does not hold yet.
    if (texts.size() <= static_cast<size_t>(nSubItem))
        texts.resize(static_cast<size_t>(nSubItem) + 1);
    texts[static_cast<size_t>(nSubItem)] = text != nullptr ? text : "";
    return TRUE;
}

std::string CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    if (!ValidRow(nItem) || nSubItem < 0)
        return {};
    const auto& texts = State().rows[static_cast<size_t>(nItem)].texts;
    return static_cast<size_t>(nSubItem) < texts.size() ? texts[static_cast<size_t>(nSubItem)] : std::string();
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR data)
{
    if (!ValidRow(nItem))
        return FALSE;
    State().rows[static_cast<size_t>(nItem)].data = data;
    return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    // An invalid row answers 0, the same as a row whose data is 0.
    return ValidRow(nItem) ? State().rows[static_cast<size_t>(nItem)].data : 0;
}

// In a single-selection list, selecting a row deselects every other row.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    if (!ValidRow(nItem))
        return FALSE;
    auto& rows = State().rows;
    // Other rows lose their selection only when this call really selects a row, that is when the
    // bit is in both nMask and nState.
    bool exclusive = (GetStyle() & LVS_SINGLESEL) && (nMask & nState & LVIS_SELECTED);
    for (size_t i = 0; exclusive && i < rows.size(); ++i)
        rows[i].state &= ~LVIS_SELECTED;
    // Focus belongs to one row in any list, whatever its selection style.
    if (nMask & nState & LVIS_FOCUSED) {
        for (auto& row : rows)
            row.state &= ~LVIS_FOCUSED;
    }
    UINT& state = rows[static_cast<size_t>(nItem)].state;
    // Changes just the bits in nMask: state 3 with nMask 2 and nState 0 becomes 1. It must follow
    // the clearing above, which also touches this row.
    state = (state & ~nMask) | (nState & nMask);
    return TRUE;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    return ValidRow(nItem) ? State().rows[static_cast<size_t>(nItem)].state & nMask : 0;
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
    // With LVNI_ALL nothing is wanted and every row matches; with both flags a row needs both
    // bits. To walk the selection, pass the last answer back as nItem until -1 comes.
    UINT wanted = 0;
    if (nFlags & LVNI_SELECTED)
        wanted |= LVIS_SELECTED;
    if (nFlags & LVNI_FOCUSED)
        wanted |= LVIS_FOCUSED;
    for (int i = std::max(nItem + 1, 0); i < GetItemCount(); ++i) {
        if ((State().rows[static_cast<size_t>(i)].state & wanted) == wanted)
            return i;
    }
    return -1;
}

int CListCtrl::GetSelectedCount() const
{
    return static_cast<int>(std::count_if(State().rows.begin(), State().rows.end(),
                                          [](const afx::ListRow& r) { return r.state & LVIS_SELECTED; }));
}

BOOL CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData)
{
    auto& rows = State().rows;
    // The callback gets the rows' item data, not their texts or positions, so set the data before
    // sorting. It must order consistently, as std::stable_sort requires. Rows that compare equal
    // keep their order, and texts and state move with their row.
    std::stable_sort(rows.begin(), rows.end(), [&](const afx::ListRow& a, const afx::ListRow& b) {
        return pfnCompare(static_cast<LPARAM>(a.data), static_cast<LPARAM>(b.data), static_cast<LPARAM>(dwData)) < 0;
    });
    return TRUE;
}
