/*
 * Closes child frames from the end of the list, giving up once one outlives its OnClose.
 */
#include "host/ui/MainFrame.h"

#include "platform/afx/AfxRes.h"

namespace hostui {

BEGIN_MESSAGE_MAP(MainFrame, CMDIFrameWnd)
    ON_COMMAND(ID_WINDOW_CLOSE_ALL, OnWindowCloseAll)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

BOOL MainFrame::CloseAllFrames()
{
    while (!GetMDIChildren().empty()) {
        CMDIChildWnd* child = GetMDIChildren().back();
        child->OnClose();
        // Without this test the loop would never end on a child that refuses to close.
        const auto& left = GetMDIChildren();
        if (!left.empty() && left.back() == child)
            return FALSE;
    }
    return TRUE;
}

}  // namespace hostui
