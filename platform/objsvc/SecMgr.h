// The security manager: what the current user (objsvc::CurrentUser) may do,
// from the users and rights stored in the database.
#pragma once

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/objsvc/Oid.h"

namespace objsvc {

// A menu as the security manager sees it: the hosts' menus implement this.
class IMenuItems {
public:
    virtual ~IMenuItems() = default;
    virtual int GetItemCount() const = 0;
    virtual std::string GetItemText(int index) const = 0;  // empty for a separator
    virtual void EnableItem(int index, bool enabled) = 0;
};

// The right that a menu item needs: "Write" for items that change an object
// ("Cut", "Paste", "Syntax Check and Compile...", ...), "Read" for the rest.
std::string RightForMenuItem(const std::string& itemText);

}  // namespace objsvc

class CSecMgr {
public:
    static CSecMgr* GetInstance();

    // `access` becomes 1 when the user may use the menu item `itemText` on
    // `object`, else 0. S_OK either way.
    HRESULT GetMenuAccess(const COidHandleBase& object, const std::string& itemText, int& access);
    // S_OK when the user holds `right` for `object`, else OBJSVC_E_ACCESSDENIED.
    // "Write" is refused also for a read-only object.
    HRESULT ValidateAccess(const std::string& right, const COidHandleBase& object, int options);
    // Disables every item of `menu` that the user may not use on `object`.
    HRESULT DisableMenuItems(const COidHandleBase& object, objsvc::IMenuItems& menu);

    // True when the current user holds `right` (any object).
    bool HasRight(const std::string& right);
    // Gives `login` exactly `rights` (a new user when there is none of that
    // login). Only a user who holds "Write" may; else OBJSVC_E_ACCESSDENIED.
    HRESULT SetUserRights(const std::string& login, const std::vector<std::string>& rights);
};
