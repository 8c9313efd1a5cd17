/*
 * Builds, edits and searches menu trees held as plain data, and turns a pick reported by the host
 * into a command. Items are made in one place, which takes over popup handles and adds shortcut
 * texts; loading a resource goes through the same path as appending by hand. Lookups by position
 * stay in one menu, while lookups by command id go down into popups. Each popup is owned by its
 * item, so deleting an item or a menu frees everything below it.
 */
#include "platform/afx/Menu.h"

#include "platform/afx/HostUi.h"
#include "platform/afx/Messages.h"
#include "platform/afx/Resources.h"
#include "platform/afx/Shortcuts.h"
#include "platform/afx/Wnd.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace {

constexpr UINT NoItem = 0xFFFFFFFF;
// The bits GetMenuState reports; other bits kept in an item's flags are masked out.
constexpr UINT StateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP;

afx::MenuItem MakeItem(UINT nFlags, UINT_PTR nIDNewItem, const char* text)
{
    afx::MenuItem item;
    // MF_BYPOSITION says how the caller addresses an item, not what the item is, so it is not
    // stored.
    item.flags = nFlags & ~MF_BYPOSITION;
    item.text = text != nullptr ? text : "";
    if (nFlags & MF_POPUP) {
        item.popup = std::make_unique<CMenu>();
        // For a popup the id argument is really a handle. Attach makes the new CMenu its owner, so
        // the caller must no longer free it.
        item.popup->Attach(reinterpret_cast<HMENU>(nIDNewItem));
    } else if (!(nFlags & MF_SEPARATOR)) {
        item.id = static_cast<UINT>(nIDNewItem);
        // The shortcut is looked up by id, so the id has to be set first.
        item.text = afx::WithShortcut(item.text, item.id);
    }
    return item;
}

// A menu resource shows a command's keys on its first item only (Go To Line
// and Backup share one command).
void Build(CMenu& menu, const std::vector<afx::MenuTemplateItem>& items, std::set<UINT>& shown)
{
    for (const afx::MenuTemplateItem& t : items) {
        if (t.separator) {
            menu.AppendMenu(MF_SEPARATOR);
        } else if (!t.popup.empty()) {
            CMenu popup;
            popup.CreatePopupMenu();
            Build(popup, t.popup, shown);
            // Detach gives the finished popup to the new item; without it, the local CMenu's
            // destructor would free the popup while the item still pointed to it.
            menu.AppendMenu(MF_POPUP | t.flags, reinterpret_cast<UINT_PTR>(popup.Detach()), t.text.c_str());
        } else {
            menu.AppendMenu(MF_STRING | t.flags, t.id, t.text.c_str());
            // AppendMenu may have added keys to the text, so a repeated command gets its template
            // text back. The item just appended is the last one: with 5 items, position 4.
            if (!shown.insert(t.id).second)
                menu.SetMenuItemText(static_cast<UINT>(menu.GetMenuItemCount() - 1), t.text);
        }
    }
}

// Id 0 is refused because it stands for no pick. Popups are searched too, since the host may
// report a command from a nested one.
bool IsPickable(const CMenu& menu, UINT id)
{
    const afx::MenuItem* item = menu.FindItem(id, MF_BYCOMMAND);
    return id != 0 && item != nullptr && !(item->flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_POPUP));
}

void Describe(const CMenu& menu, int depth, std::string& out)
{
    // A CMenu without a menu counts -1 items, so the loop does not run; within the count FindItem
    // cannot answer null.
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        const afx::MenuItem* item = menu.FindItem(static_cast<UINT>(i), MF_BYPOSITION);
        out.append(static_cast<size_t>(depth) * 2, ' ');
        if (item->flags & MF_SEPARATOR) {
            out += "-\n";
            continue;
        }
        out += item->text;
        out += item->popup ? " >" : " [" + std::to_string(item->id) + "]";
        if (item->flags & (MF_GRAYED | MF_DISABLED))
            out += " (grayed)";
        if (item->flags & MF_CHECKED)
            out += " (checked)";
        out += '\n';
        if (item->popup)
            Describe(*item->popup, depth + 1, out);
    }
}

}  // namespace

namespace afx {
std::string DescribeMenu(const CMenu& menu)
{
    std::string out;
    Describe(menu, 0, out);
    return out;
}
}  // namespace afx

CMenu::~CMenu() { DestroyMenu(); }

BOOL CMenu::CreateMenu()
{
    DestroyMenu();
    m_hMenu = new afx::MenuData;
    return TRUE;
}

BOOL CMenu::CreatePopupMenu()
{
    CreateMenu();
    // Must follow CreateMenu, which replaces the menu data with a fresh one.
    m_hMenu->isPopup = true;
    return TRUE;
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    // The template is looked up before anything is destroyed, so a failed load leaves the present
    // menu as it was.
    const afx::MenuTemplate* t = AfxFindMenuTemplate(nIDResource);
    if (t == nullptr)
        return FALSE;
    CreateMenu();
    std::set<UINT> shown;
    Build(*this, t->items, shown);
    return TRUE;
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    // Frees the items, and with them their popups, whose own destructors come back here level by
    // level.
    delete m_hMenu;
    m_hMenu = nullptr;
    return TRUE;
}

// The menu held so far is destroyed first, so hMenu must be a different one.
BOOL CMenu::Attach(HMENU hMenu)
{
    DestroyMenu();
    m_hMenu = hMenu;
    return hMenu != nullptr;
}

HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const char* lpszNewItem)
{
    // With no menu nothing is taken over, so a popup handle passed in still belongs to the caller.
    if (Data() == nullptr)
        return FALSE;
    Data()->items.push_back(MakeItem(nFlags, nIDNewItem, lpszNewItem));
    return TRUE;
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const char* lpszNewItem)
{
    if (Data() == nullptr)
        return FALSE;
    auto& items = Data()->items;
    size_t at = items.size();
    if (nFlags & MF_BYPOSITION) {
        // A position past the end appends: 9 in a menu of 4 items becomes 4. In the other branch,
        // an id not found among this menu's own items also leaves the place at the end.
        at = std::min<size_t>(nPosition, items.size());
    } else {
        for (size_t i = 0; i < items.size(); ++i) {
            if (!items[i].popup && items[i].id == nPosition && !(items[i].flags & MF_SEPARATOR))
                at = i;
        }
    }
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), MakeItem(nFlags, nIDNewItem, lpszNewItem));
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    if (Data() == nullptr)
        return FALSE;
    auto& items = Data()->items;
    if (nFlags & MF_BYPOSITION) {
        if (nPosition >= items.size())
            return FALSE;
        items.erase(items.begin() + nPosition);
        return TRUE;
    }
    // By command id the search is depth first and stops at the first match, so one call removes
    // one item. Popups have no id to match and can only be deleted by position, which frees their
    // whole submenu.
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].popup) {
            if (items[i].popup->DeleteMenu(nPosition, nFlags))
                return TRUE;
        } else if (items[i].id == nPosition && !(items[i].flags & MF_SEPARATOR)) {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            return TRUE;
        }
    }
    return FALSE;
}

int CMenu::GetMenuItemCount() const
{
    return Data() != nullptr ? static_cast<int>(Data()->items.size()) : -1;
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    // A negative position becomes a huge unsigned one, fails the range check and so answers
    // NoItem.
    const afx::MenuItem* item = FindItem(static_cast<UINT>(nPos), MF_BYPOSITION);
    if (item == nullptr || item->popup)
        return NoItem;
    return item->id;
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    const afx::MenuItem* item = FindItem(static_cast<UINT>(nPos), MF_BYPOSITION);
    // The item keeps ownership. The pointer survives other items being added or removed, but not
    // the deletion of its own item.
    return item != nullptr ? item->popup.get() : nullptr;
}

int CMenu::GetMenuString(UINT nIDItem, std::string& rString, UINT nFlags) const
{
    const afx::MenuItem* item = FindItem(nIDItem, nFlags);
    rString = item != nullptr ? item->text : "";
    return static_cast<int>(rString.size());
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    const afx::MenuItem* item = FindItem(nID, nFlags);
    return item != nullptr ? item->flags & StateFlags : NoItem;
}

// nEnable carries both the new state and, through MF_BYPOSITION, the way to find the item.
// MF_ENABLED is 0, so it simply clears both bits: flags 0x0009 become 0x0008 and the answer is
// 0x0001.
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    afx::MenuItem* item = Item(nIDEnableItem, nEnable);
    if (item == nullptr)
        return NoItem;
    UINT old = item->flags & (MF_GRAYED | MF_DISABLED);
    item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
    return old;
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    afx::MenuItem* item = Item(nIDCheckItem, nCheck);
    if (item == nullptr)
        return NoItem;
    UINT old = item->flags & MF_CHECKED;
    item->flags = (item->flags & ~MF_CHECKED) | (nCheck & MF_CHECKED);
    return old;
}

BOOL CMenu::SetMenuItemText(UINT nPos, const std::string& text)
{
    afx::MenuItem* item = Item(nPos, MF_BYPOSITION);
    if (item == nullptr)
        return FALSE;
    // Stored as given, with no shortcut added; Build relies on this.
    item->text = text;
    return TRUE;
}

const afx::MenuItem* CMenu::FindItem(UINT nIDOrPos, UINT nFlags) const
{
    return const_cast<CMenu*>(this)->Item(nIDOrPos, nFlags);
}

// The answer points into a vector, so it holds only until items are next added to or removed from
// that menu.
afx::MenuItem* CMenu::Item(UINT nIDOrPos, UINT nFlags)
{
    if (Data() == nullptr)
        return nullptr;
    auto& items = Data()->items;
    if (nFlags & MF_BYPOSITION)
        return nIDOrPos < items.size() ? &items[nIDOrPos] : nullptr;
    for (afx::MenuItem& item : items) {
        if (item.popup) {
            if (afx::MenuItem* found = item.popup->Item(nIDOrPos, nFlags))
                return found;
        } else if (item.id == nIDOrPos && !(item.flags & MF_SEPARATOR)) {
            return &item;
        }
    }
    return nullptr;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT)
{
    UINT picked = afx::AfxGetHostUi().TrackPopupMenu(*this, CPoint(x, y), nFlags, pWnd);
    // The host's answer is checked against the menu, so a grayed or unknown command counts as no
    // pick.
    if (!IsPickable(*this, picked))
        picked = 0;
    if (nFlags & TPM_RETURNCMD)
        return static_cast<BOOL>(picked);
    if (picked != 0 && pWnd != nullptr)
        pWnd->SendMessage(WM_COMMAND, picked, 0);
    return picked != 0;
}
