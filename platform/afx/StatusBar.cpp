/*
 * Keeps a status bar's panes and the host's display in step: methods that alter a pane end in
 * Changed, which sends that pane's id, text, style and width to the host UI. During an update
 * pass, OnUpdateCmdUI wraps each non-separator pane in a CStatusCmdUI, and the target's rule acts
 * on the pane through Enable, SetCheck and SetText. Those go back through the bar's own setters,
 * so each call notifies the host.
 */
#include "platform/afx/StatusBar.h"

#include "platform/afx/DrawSurface.h"
#include "platform/afx/HostUi.h"
#include "platform/afx/Resources.h"

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    m_panes.clear();
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane;
        pane.id = lpIDArray[i];
        if (pane.id != ID_SEPARATOR)
            AfxLoadString(pane.id, pane.text);
        std::unique_ptr<CDC> surface = GetDC();
        // The width comes from the text loaded here and is not measured again by SetPaneText, so a
        // longer text set later leaves it as it was; without a surface it is 0.
        pane.width = surface != nullptr ? surface->GetTextExtent(pane.text).cx : 0;
        m_panes.push_back(pane);
        // The pane must already be in m_panes, because Changed reads it back by index.
        Changed(i);
    }
    return TRUE;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_panes[static_cast<size_t>(i)].id == nIDFind)
            return i;
    }
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const { return Valid(nIndex) ? m_panes[static_cast<size_t>(nIndex)].id : 0; }

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    // An invalid index leaves the caller's three variables untouched, so they need values
    // beforehand.
    if (!Valid(nIndex))
        return;
    const Pane& p = m_panes[static_cast<size_t>(nIndex)];
    nID = p.id;
    nStyle = p.style;
    cxWidth = p.width;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (!Valid(nIndex))
        return;
    Pane& p = m_panes[static_cast<size_t>(nIndex)];
    p.id = nID;
    p.style = nStyle;
    p.width = cxWidth;
    Changed(nIndex);
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    return Valid(nIndex) ? m_panes[static_cast<size_t>(nIndex)].style : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    if (!Valid(nIndex))
        return;
    m_panes[static_cast<size_t>(nIndex)].style = nStyle;
    Changed(nIndex);
}

BOOL CStatusBar::SetPaneText(int nIndex, const char* lpszNewText, BOOL)
{
    if (!Valid(nIndex))
        return FALSE;
    m_panes[static_cast<size_t>(nIndex)].text = lpszNewText != nullptr ? lpszNewText : "";
    Changed(nIndex);
    return TRUE;
}

std::string CStatusBar::GetPaneText(int nIndex) const
{
    return Valid(nIndex) ? m_panes[static_cast<size_t>(nIndex)].text : std::string();
}

// A pane without an update rule keeps its state: panes are not commands.
// With bDisableIfNoHndler, a pane that no update rule speaks for (no view is
// active) is disabled and shows nothing; one with a rule is enabled unless the
// rule says otherwise.
void CStatusBar::OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    for (int i = 0; i < GetCount(); ++i) {
        CStatusCmdUI state;
        state.m_pOther = this;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nIndexMax = static_cast<UINT>(GetCount());
        state.m_nID = m_panes[static_cast<size_t>(i)].id;
        if (state.m_nID == ID_SEPARATOR)
            continue;
        const BOOL handled = state.DoUpdate(pTarget, FALSE);
        // When the rule has already set the enabled state itself, that choice must not be
        // overwritten here.
        if (bDisableIfNoHndler && !state.m_bEnableChanged)
            state.Enable(handled);
    }
}

void CStatusBar::Changed(int nIndex)
{
    const Pane& p = m_panes[static_cast<size_t>(nIndex)];
    afx::AfxGetHostUi().StatusPaneChanged(p.id, p.text, p.style, p.width);
}

void CStatusCmdUI::Enable(BOOL bOn)
{
    CCmdUI::Enable(bOn);
    auto* bar = static_cast<CStatusBar*>(m_pOther);
    int index = static_cast<int>(m_nIndex);
    // Clears the bit first and sets it again only when disabling, so other style bits such as
    // SBPS_POPOUT survive.
    UINT style = bar->GetPaneStyle(index) & ~SBPS_DISABLED;
    bar->SetPaneStyle(index, bOn ? style : style | SBPS_DISABLED);
}

void CStatusCmdUI::SetCheck(int nCheck)
{
    CCmdUI::SetCheck(nCheck);
    auto* bar = static_cast<CStatusBar*>(m_pOther);
    int index = static_cast<int>(m_nIndex);
    // Any nonzero nCheck pops the pane out, so 2 shows the same as 1.
    UINT style = bar->GetPaneStyle(index) & ~SBPS_POPOUT;
    bar->SetPaneStyle(index, nCheck ? style | SBPS_POPOUT : style);
}

void CStatusCmdUI::SetText(const char* lpszText)
{
    CCmdUI::SetText(lpszText);
    static_cast<CStatusBar*>(m_pOther)->SetPaneText(static_cast<int>(m_nIndex), lpszText);
}
