// The configurator's list control: a report-view list control that also
// answers and sets its current row, as a list box does.
#pragma once

#include "platform/afx/Controls.h"

class CHybridListCtrl : public CListCtrl {
public:
    // The first selected row, or -1 when no row is selected.
    int GetCurSel() const;
    // Makes row nItem the only selected row and the focused one; -1 clears
    // the selection. FALSE for a row that does not exist.
    BOOL SetCurSel(int nItem);
};
