// Menus as data: items with a command id, a text and flags, and popups that are
// menus of their own. A CMenu owns the menu its handle names until Detach; a
// popup appended to a menu belongs to that menu from then on.
#pragma once

#include "platform/afx/AfxTypes.h"
#include "platform/afx/Geometry.h"

#include <memory>
#include <string>
#include <vector>

constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;

constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

class CWnd;

namespace afx {

struct MenuItem {
    UINT flags = MF_STRING;  // MF_SEPARATOR, MF_POPUP, MF_GRAYED, MF_DISABLED, MF_CHECKED
    UINT id = 0;             // 0 for separators and popups
    std::string text;
    std::unique_ptr<CMenu> popup;  // set exactly when flags has MF_POPUP
};

struct MenuData {
    bool isPopup = false;
    std::vector<MenuItem> items;
};

// One line per item, indented by popup depth, for records and test messages:
// "&Save\tCtrl+S [57603]", "-", "&File >", with " (grayed)" and " (checked)".
std::string DescribeMenu(const CMenu& menu);

}  // namespace afx

class CMenu {
public:
    CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    ~CMenu();

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // Builds the menu from menu resource nID (current resource module, then the chain).
    BOOL LoadMenu(UINT nIDResource);
    BOOL DestroyMenu();
    BOOL Attach(HMENU hMenu);
    HMENU Detach();
    HMENU GetSafeHmenu() const { return m_hMenu; }
    HMENU m_hMenu = nullptr;

    // With MF_POPUP, nIDNewItem is the HMENU of the popup, which the menu takes over.
    // A command item's text without a tab gets its command's keys from the
    // shortcut table (Shortcuts.h) after a tab; a menu resource gives them to
    // the first item of each command only.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, const char* lpszNewItem = nullptr);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, const char* lpszNewItem = nullptr);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    BOOL RemoveMenu(UINT nPosition, UINT nFlags) { return DeleteMenu(nPosition, nFlags); }

    int GetMenuItemCount() const;
    // The command id at a position: 0 for a separator, 0xFFFFFFFF for a popup.
    UINT GetMenuItemID(int nPos) const;
    CMenu* GetSubMenu(int nPos) const;
    int GetMenuString(UINT nIDItem, std::string& rString, UINT nFlags) const;
    // The item's flags, or 0xFFFFFFFF when there is no such item.
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    // Both answer the previous state, or 0xFFFFFFFF when there is no such item.
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    BOOL SetMenuItemText(UINT nPos, const std::string& text);
    // The item by position, or by command id searched through every popup.
    const afx::MenuItem* FindItem(UINT nIDOrPos, UINT nFlags) const;

    // Shows the menu as a popup through the host. With TPM_RETURNCMD answers the
    // picked command (0 for none); otherwise sends it to pWnd as WM_COMMAND and
    // answers whether something was picked. Only an enabled item can be picked.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

private:
    afx::MenuItem* Item(UINT nIDOrPos, UINT nFlags);
    afx::MenuData* Data() const { return m_hMenu; }
};
