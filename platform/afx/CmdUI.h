// CCmdUI: what an update rule (ON_UPDATE_COMMAND_UI) is given to set the state
// of one user-interface item: a menu item, a status bar pane or a toolbar button.
// The base records the state it was given; subclasses also apply it to their item.
#pragma once

#include "platform/afx/CmdTarget.h"

#include <string>

class CMenu;
class CWnd;

class CCmdUI {
public:
    CCmdUI() = default;
    explicit CCmdUI(UINT id) : m_nID(id) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);  // 0 unchecked, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(const char* lpszText);
    void SetText(const std::string& text) { SetText(text.c_str()); }
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks target's update rule for this item's state. With bDisableIfNoHndler, an
    // item whose rule set no enable state is enabled exactly when some handler
    // exists for its command. Answers whether an update rule ran.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;       // position of the item in its menu or bar
    UINT m_nIndexMax = 0;
    CMenu* m_pMenu = nullptr;  // the menu whose item this is, or null
    CWnd* m_pOther = nullptr;  // the bar or window that holds the item, or null

    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    // The state the rule set, for callers that read it back.
    BOOL m_bEnabled = TRUE;
    BOOL m_bCheckChanged = FALSE;
    int m_nCheck = 0;
    BOOL m_bTextChanged = FALSE;
    std::string m_strText;
};
