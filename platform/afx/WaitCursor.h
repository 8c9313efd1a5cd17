// The wait cursor: shown while at least one CWaitCursor (or BeginWaitCursor) is active.
#pragma once

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore();
};

namespace afx {
void WaitCursorBegin();
void WaitCursorEnd();
void WaitCursorRestore();
}
