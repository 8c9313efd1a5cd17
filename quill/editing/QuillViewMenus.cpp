// The code view's part in the host frame's menus: before the View, Tools and
// Edit menus open, their items below the fixed part are replaced by the
// active controller's; and the security manager disables the items of the
// frame's menus that the user may not use on the edited object.
#include "quill/editing/QuillView.h"

#include "quill/document/QuillDoc.h"

#include "platform/afx/Menu.h"
#include "platform/afx/Wnd.h"
#include "platform/corvo/MenuAccess.h"
#include "quill/editing/QuillController.h"
#include "quill/resources/CommandIds.h"

namespace {

// The main window's menu, or null.
CMenu* MainMenu()
{
    CWnd* main = AfxGetMainWnd();
    return main != nullptr ? main->GetMenu() : nullptr;
}

// The last top-level popup (searching from the end) whose first item is `firstId`.
CMenu* PopupStartingWith(CMenu& menu, UINT firstId)
{
    for (int i = menu.GetMenuItemCount() - 1; i >= 0; --i) {
        CMenu* popup = menu.GetSubMenu(i);
        if (popup != nullptr && popup->GetMenuItemCount() > 0 && popup->GetMenuItemID(0) == firstId)
            return popup;
    }
    return nullptr;
}

// Deletes every item below the one with `lastFixedId`; nothing when it is missing.
void DeleteItemsBelow(CMenu& popup, UINT lastFixedId)
{
    int fixedEnd = -1;
    for (int i = 0; i < popup.GetMenuItemCount(); ++i) {
        if (popup.GetMenuItemID(i) == lastFixedId) {
            fixedEnd = i;
            break;
        }
    }
    if (fixedEnd < 0)
        return;
    for (int i = popup.GetMenuItemCount() - 1; i > fixedEnd; --i)
        popup.DeleteMenu(static_cast<UINT>(i), MF_BYPOSITION);
}

} // namespace

BOOL CQuillView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    const bool routedUpdate = nCode == CN_UPDATE_COMMAND_UI && pHandlerInfo == nullptr;
    if (routedUpdate) {
        if (nID == ID_VIEW_STATUS_BAR)
            ExtendMenu(MenuKind::View);
        else if (nID == quill::ID_TOOLS_EDITOR_OPTIONS)
            ExtendMenu(MenuKind::Tools);
        else if (nID == ID_EDIT_UNDO)
            ExtendMenu(MenuKind::Edit);
    }
    const BOOL handled = CCorvoViewEdit::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    if (routedUpdate)
        CheckMenuAccess(nID);
    if (handled && nCode == CN_COMMAND && pHandlerInfo == nullptr)
        ShareViewMode();
    return handled;
}

// The view mode is the document's: a command that changed it in this view
// changes it in the document's other views (Window > New Window).
void CQuillView::ShareViewMode()
{
    CQuillDoc* doc = GetQuillDocument();
    CQuillController* mine = GetQuillController();
    if (doc == nullptr || mine == nullptr)
        return;
    for (POSITION at = doc->GetFirstViewPosition(); at != nullptr;) {
        auto* view = dynamic_cast<CQuillView*>(doc->GetNextView(at));
        CQuillController* other = view != nullptr && view != this ? view->GetQuillController() : nullptr;
        if (other == nullptr)
            continue;
        other->SetExpandedMode(mine->IsExpandedMode());
        other->SetLastCleanCompileMode(mine->IsLastCleanCompileMode());
    }
}

void CQuillView::ExtendMenu(MenuKind kind)
{
    struct MenuShape {
        UINT firstId;
        UINT lastFixedId;
    };
    const MenuShape shape = kind == MenuKind::View    ? MenuShape{ID_VIEW_STATUS_BAR, ID_VIEW_TOOLBAR}
                            : kind == MenuKind::Tools ? MenuShape{quill::ID_TOOLS_CUSTOMIZE, quill::ID_TOOLS_EDITOR_OPTIONS}
                                                      : MenuShape{ID_EDIT_UNDO, quill::ID_EDIT_GOTO_LINE};
    CMenu* menu = MainMenu();
    CMenu* popup = menu != nullptr ? PopupStartingWith(*menu, shape.firstId) : nullptr;
    if (popup == nullptr)
        return;
    DeleteItemsBelow(*popup, shape.lastFixedId);
    if (CQuillController* controller = GetQuillController()) {
        if (kind == MenuKind::View)
            controller->AddViewMenuItems(popup);
        else if (kind == MenuKind::Tools)
            controller->AddToolsMenuItems(popup);
        else
            controller->AddEditMenuItems(popup);
    }
    const int last = popup->GetMenuItemCount() > 0
                         ? static_cast<int>(popup->GetMenuItemID(popup->GetMenuItemCount() - 1))
                         : -1;
    (kind == MenuKind::View ? m_lastViewItem : kind == MenuKind::Tools ? m_lastToolsItem : m_lastEditItem) = last;
}

// Once the last item of a frame menu has had its update rule, the security
// manager disables what the user may not use in that menu.
void CQuillView::CheckMenuAccess(UINT nID)
{
    const int id = static_cast<int>(nID);
    if (id != m_lastFileItem && id != m_lastEditItem && id != m_lastViewItem && id != m_lastToolsItem)
        return;
    CMenu* menu = MainMenu();
    if (menu == nullptr)
        return;
    for (int i = menu->GetMenuItemCount() - 3; i >= 0; --i) {
        CMenu* popup = menu->GetSubMenu(i);
        if (popup == nullptr || popup->GetMenuItemCount() == 0)
            continue;
        if (popup->GetMenuItemID(popup->GetMenuItemCount() - 1) == nID) {
            corvo::DisableMenuItems(GetObjectHandle(), popup);
            return;
        }
    }
}
