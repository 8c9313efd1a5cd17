/*
 * Records the state an update rule sets for a user-interface item and applies it at once to the
 * menu item, if there is a menu. DoUpdate sends the update request through the target's OnCmdMsg,
 * which calls back into these setters.
 */
#include "platform/afx/CmdUI.h"

#include "platform/afx/Menu.h"

void CCmdUI::Enable(BOOL bOn)
{
    m_bEnabled = bOn ? TRUE : FALSE;
    m_bEnableChanged = TRUE;
    if (m_pMenu != nullptr)
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_GRAYED));
}

void CCmdUI::SetCheck(int nCheck)
{
    m_nCheck = nCheck;
    m_bCheckChanged = TRUE;
    // A menu item has two check states, so 2 (indeterminate) shows as checked while m_nCheck keeps
    // the 2.
    if (m_pMenu != nullptr)
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetRadio(BOOL bOn) { SetCheck(bOn ? 1 : 0); }

void CCmdUI::SetText(const char* lpszText)
{
    m_strText = lpszText != nullptr ? lpszText : "";
    m_bTextChanged = TRUE;
    if (m_pMenu != nullptr)
        m_pMenu->SetMenuItemText(m_nIndex, m_strText);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    // Reset so that a reused object does not carry over the last item's answer.
    m_bEnableChanged = FALSE;
    BOOL handled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info;
        // Passing info makes this a search only: the command is not run. It also happens when a
        // rule ran but set no enable state.
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return handled;
}
