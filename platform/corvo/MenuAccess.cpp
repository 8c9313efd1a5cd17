/*
 * Adapts a CMenu to the security manager's menu interface and addresses items by position
 * throughout.
 */
#include "platform/corvo/MenuAccess.h"

namespace corvo {

std::string MenuItems::GetItemText(int index) const
{
    std::string text;
    // An item with id 0, as a separator has, gives empty text.
    if (m_menu.GetMenuItemID(index) != 0)
        m_menu.GetMenuString(static_cast<UINT>(index), text, MF_BYPOSITION);
    return text;
}

void MenuItems::EnableItem(int index, bool enabled)
{
    // Without MF_BYPOSITION the index would be taken as a command id.
    m_menu.EnableMenuItem(static_cast<UINT>(index), MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
}

HRESULT DisableMenuItems(const COidHandleBase& object, CMenu* menu)
{
    if (menu == nullptr)
        return E_POINTER;
    MenuItems items(*menu);
    return CSecMgr::GetInstance()->DisableMenuItems(object, items);
}

}  // namespace corvo
