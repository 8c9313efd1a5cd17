#include "platform/afx/WaitCursor.h"

#include "platform/afx/HostUi.h"

namespace {
int depth = 0;  // active wait cursors; the host shows the cursor while it is above 0
}

namespace afx {

void WaitCursorBegin()
{
    if (depth++ == 0)
        AfxGetHostUi().SetWaitCursor(true);
}

void WaitCursorEnd()
{
    if (depth == 0)
        return;
    if (--depth == 0)
        AfxGetHostUi().SetWaitCursor(false);
}

// Shows the cursor again after something (a message box) may have replaced it.
void WaitCursorRestore()
{
    if (depth > 0)
        AfxGetHostUi().SetWaitCursor(true);
}

}  // namespace afx

CWaitCursor::CWaitCursor() { afx::WaitCursorBegin(); }
CWaitCursor::~CWaitCursor() { afx::WaitCursorEnd(); }
void CWaitCursor::Restore() { afx::WaitCursorRestore(); }
