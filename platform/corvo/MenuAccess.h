// A framework menu as the security manager sees it, so that CSecMgr::DisableMenuItems
// can gray the items of a CMenu the user may not use.
#pragma once

#include "platform/afx/Menu.h"
#include "platform/objsvc/SecMgr.h"

namespace corvo {

class MenuItems : public objsvc::IMenuItems {
public:
    explicit MenuItems(CMenu& menu) : m_menu(menu) {}
    int GetItemCount() const override { return m_menu.GetMenuItemCount(); }
    std::string GetItemText(int index) const override;
    void EnableItem(int index, bool enabled) override;

private:
    CMenu& m_menu;
};

// Grays the items of menu that the current user may not use on object.
HRESULT DisableMenuItems(const COidHandleBase& object, CMenu* menu);

}  // namespace corvo
