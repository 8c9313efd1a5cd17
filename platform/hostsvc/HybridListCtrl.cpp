/*
 * Reads and changes the selection through the item states of the rows.
 */
#include "platform/hostsvc/HybridListCtrl.h"

int CHybridListCtrl::GetCurSel() const
{
    return GetNextItem(-1, LVNI_SELECTED);
}

BOOL CHybridListCtrl::SetCurSel(int nItem)
{
    if (nItem < -1 || nItem >= GetItemCount())
        return FALSE;
    // Clears each row first, as a list may hold several selected rows.
    for (int row = 0; row < GetItemCount(); ++row)
        SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (nItem < 0)
        return TRUE;
    return SetItemState(nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}
