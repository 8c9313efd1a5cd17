// Menus of the framework as Qt menus: every command item becomes an action
// whose data is its command id, with the item's text (the part after a tab
// shows as the accelerator), enabled and checked states.
#pragma once

#include "platform/afx/Menu.h"

#include <QMenu>

#include <functional>

class QMenuBar;

namespace vedra {

// Called as a popup opens (to run update rules) with the framework's popup.
using PopupOpening = std::function<void(CMenu& popup)>;

// Adds the items of menu to target, popups as submenus.
void FillMenu(QMenu& target, const CMenu& menu);
// Fills a menu bar with the popups of menu. Each popup is built again from
// the framework's menu as it opens, after onOpening ran.
void FillMenuBar(QMenuBar& bar, CMenu& menu, PopupOpening onOpening);
// The command id of an action, 0 for one without.
UINT CommandOf(const QAction* action);

}  // namespace vedra
