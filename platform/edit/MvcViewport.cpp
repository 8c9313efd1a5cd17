/*
 * Passes commands and messages to the attached controller and answers FALSE while there is none.
 * The destructor goes through SetController, so an owned controller is deleted there too.
 */
#include "platform/edit/MvcViewport.h"

#include "platform/edit/SECEditController.h"

MvcViewport::~MvcViewport()
{
    SetController(nullptr);
}

BOOL MvcViewport::OnCreate(CWnd* pWnd)
{
    m_pWnd = pWnd;
    return CreateController();
}

BOOL MvcViewport::CreateController()
{
    return m_pController != nullptr;
}

void MvcViewport::SetController(SECEditController* pController, BOOL bOwn)
{
    // Setting the same controller again changes only the ownership; otherwise an owned one would
    // be deleted while still in place.
    if (m_pController == pController) {
        m_bOwnsController = bOwn;
        return;
    }
    SECEditController* old = m_pController;
    const BOOL ownedOld = m_bOwnsController;
    // The members change before the delete, so the old controller is no longer reachable here
    // while it is destroyed.
    m_pController = pController;
    m_bOwnsController = bOwn;
    if (ownedOld)
        delete old;
}

BOOL MvcViewport::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return m_pController && m_pController->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL MvcViewport::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return m_pController && m_pController->OnWndMsg(message, wParam, lParam, pResult);
}

BOOL MvcViewport::PreTranslateMessage(MSG* pMsg)
{
    return m_pController && m_pController->PreTranslateMessage(pMsg);
}
