/*
 * Decides what the current user may do, from the rights stored in the current database. Menu
 * checks turn an item's text into the right it needs, then pass through the same access check as
 * direct calls, which tests the user's right first and the object's read-only state second. No
 * answer is kept here, so each check asks the store anew.
 */
#include "platform/objsvc/SecMgr.h"

#include <algorithm>

#include "platform/objsvc/Objects.h"
#include "platform/objsvc/Rights.h"
#include "platform/objsvc/Settings.h"
#include "platform/objsvc/Status.h"
#include "platform/objsvc/StoreAccess.h"

namespace objsvc {
namespace {

// The item text without its mnemonic marks and accelerator ("Cu&t\tCtrl+X" -> "Cut").
std::string PlainItemText(const std::string& text)
{
    std::string plain;
    for (char c : text.substr(0, text.find('\t')))
        if (c != '&')
            plain += c;
    return plain;
}

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

std::string RightForMenuItem(const std::string& itemText)
{
    // Entries match as case-sensitive prefixes, so "Insert" also covers "Insert Row". "Find and
    // Replace" needs its own entry because "Replace" does not begin it; plain "Find" matches
    // nothing and needs only "Read".
    static constexpr const char* kChanging[] = {
        "Cut", "Paste", "Undo", "Redo", "Replace", "Find and Replace", "Insert", "Modify", "Convert",
        "Substitution Question", "Editor Options", "Delete", "Save", "Syntax Check",
    };
    const std::string plain = PlainItemText(itemText);
    for (const char* prefix : kChanging)
        if (StartsWith(plain, prefix))
            return kRightWrite;
    return kRightRead;
}

}  // namespace objsvc

CSecMgr* CSecMgr::GetInstance()
{
    static CSecMgr instance;
    return &instance;
}

bool CSecMgr::HasRight(const std::string& right)
{
    // No stored value for the login counts the same as a list without the right.
    const auto rights = objsvc::detail::Db().Rights(objsvc::StoreUser());
    return rights && std::find(rights->begin(), rights->end(), right) != rights->end();
}

HRESULT CSecMgr::ValidateAccess(const std::string& right, const COidHandleBase& object, int)
{
    // Rights that cannot be read are not granted.
    try {
        if (!HasRight(right))
            return OBJSVC_E_ACCESSDENIED;
        const COidHandle<CpoPObject> target(object);
        // With an empty handle the user's right alone decides.
        if (right == objsvc::kRightWrite && target.NotNull() && target->IsReadOnly())
            return OBJSVC_E_ACCESSDENIED;
        return S_OK;
    } catch (const CDeadlockException&) {
        // The transaction must start again, not end in a refusal.
        throw;
    } catch (const CObjectStoreException&) {
        return OBJSVC_E_ACCESSDENIED;
    }
}

HRESULT CSecMgr::SetUserRights(const std::string& login, const std::vector<std::string>& rights)
{
    // Unlike in ValidateAccess, a store failure while reading the rights reaches the caller as an
    // exception.
    if (!HasRight(objsvc::kRightWrite))
        return OBJSVC_E_ACCESSDENIED;
    objsvc::detail::Mutate([&] { objsvc::detail::Db().SetUser(login, rights); });
    return S_OK;
}

HRESULT CSecMgr::GetMenuAccess(const COidHandleBase& object, const std::string& itemText, int& access)
{
    access = ValidateAccess(objsvc::RightForMenuItem(itemText), object, 0) == S_OK ? 1 : 0;
    return S_OK;
}

HRESULT CSecMgr::DisableMenuItems(const COidHandleBase& object, objsvc::IMenuItems& menu)
{
    for (int i = 0; i < menu.GetItemCount(); ++i) {
        const std::string text = menu.GetItemText(i);
        // Separators keep this 1 and are left alone. Items are only ever disabled here, so one
        // that is already disabled stays so.
        int access = 1;
        if (!text.empty())
            GetMenuAccess(object, text, access);
        if (access == 0)
            menu.EnableItem(i, false);
    }
    return S_OK;
}
