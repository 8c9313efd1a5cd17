/*
 * Answers the frame commands that belong to the host, whichever editor is active. Close All and
 * Exit share CloseAllFrames, whose result decides whether an exit is requested, and the Live Check
 * flag is shown again each time AddHostItems prepares the View popup.
 */
#include "host/ui/MainFrame.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/DocTemplate.h"

namespace hostui {

BEGIN_MESSAGE_MAP(MainFrame, CMDIFrameWnd)
    ON_COMMAND(ID_WINDOW_CLOSE_ALL, OnWindowCloseAll)
    ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, OnUpdateWindowNew)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_COMMAND(ID_VIEW_LIVE_CHECK, OnViewLiveCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_LIVE_CHECK, OnUpdateViewLiveCheck)
END_MESSAGE_MAP()

BOOL MainFrame::CloseAllFrames()
{
    while (!GetMDIChildren().empty()) {
        CMDIChildWnd* child = GetMDIChildren().back();
        child->OnClose();
        const auto& left = GetMDIChildren();
        // A child still last in the list was kept open, so the loop stops instead of asking again.
        // The pointer is only compared, since a closed child may be gone.
        if (!left.empty() && left.back() == child)
            return FALSE;
    }
    return TRUE;
}

void MainFrame::OnWindowNew()
{
    CMDIChildWnd* active = MDIGetActive();
    CDocument* doc = active != nullptr ? active->GetActiveDocument() : nullptr;
    CDocTemplate* docTemplate = doc != nullptr ? doc->GetDocTemplate() : nullptr;
    if (docTemplate == nullptr)
        return;
    CFrameWnd* frame = docTemplate->CreateNewFrame(doc, active);
    if (frame == nullptr)
        return;
    docTemplate->InitialUpdateFrame(frame, doc, TRUE);
    doc->UpdateFrameTitles();
}

void MainFrame::OnUpdateWindowNew(CCmdUI* pCmdUI)
{
    CMDIChildWnd* active = MDIGetActive();
    CDocument* doc = active != nullptr ? active->GetActiveDocument() : nullptr;
    // Tests the same conditions that OnWindowNew needs before it creates a frame.
    pCmdUI->Enable(doc != nullptr && doc->GetDocTemplate() != nullptr);
}

void MainFrame::AddHostItems(CMenu& popup, const std::string& title) const
{
    if (title != "&View" && title != "View")
        return;
    bool added = false;
    for (int item = 0; item < popup.GetMenuItemCount(); ++item)
        added = added || popup.GetMenuItemID(item) == ID_VIEW_LIVE_CHECK;
    // The popup may still hold the item from an earlier opening, so it is added once, while its
    // check mark is set every time.
    if (!added) {
        popup.AppendMenu(MF_SEPARATOR);
        popup.AppendMenu(MF_STRING, ID_VIEW_LIVE_CHECK, "Live Check");
    }
    popup.CheckMenuItem(ID_VIEW_LIVE_CHECK, MF_BYCOMMAND | (m_liveCheck ? MF_CHECKED : MF_UNCHECKED));
}

}  // namespace hostui
