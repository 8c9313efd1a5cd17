// What the desktop host adds to the configurator's menus and toolbar: the
// commands it answers itself (opening a database, showing the docks,
// arranging the editor windows). The View ids are those the component's menu
// uses for the same commands.
#pragma once

#include "platform/afx/Menu.h"
#include "platform/afx/Resources.h"

#include <memory>

namespace vedra {

constexpr UINT IDR_VEDRA_TOOLBAR = 129;

constexpr UINT ID_VEDRA_OPEN_DATABASE = 32800;
constexpr UINT ID_VEDRA_WINDOW_CASCADE = 32801;
constexpr UINT ID_VEDRA_WINDOW_TILE = 32802;
constexpr UINT ID_VEDRA_TOOLS_SIMULATE = 32803;
constexpr UINT ID_VEDRA_VIEW_PROJECT_NAVIGATOR = 33013;
constexpr UINT ID_VEDRA_VIEW_OUTPUT_WINDOW = 33015;
constexpr UINT ID_VEDRA_WHERE_USED = 33011;
constexpr UINT ID_VEDRA_FIND_IN_CONFIGURATION = 33024;
constexpr UINT ID_VEDRA_NAVIGATE_BACK = 33025;
constexpr UINT ID_VEDRA_REPLACE_IN_CONFIGURATION = 33027;
// The same ids as the editor's menus give them.
constexpr UINT ID_VEDRA_VIEW_OUTLINE = 33040;
constexpr UINT ID_VEDRA_GO_TO_DEFINITION = 33041;
// The editor's view modes, as its View menu checks them: what a window
// remembered in one reopens with.
constexpr UINT ID_VEDRA_VIEW_EXPANDED = 1011;
constexpr UINT ID_VEDRA_VIEW_LAST_CLEAN_COMPILE = 1045;
constexpr UINT ID_VEDRA_FIND_REFERENCES = 33051;
constexpr UINT ID_VEDRA_RENAME_SYMBOL = 33052;
// The editor's Open Template: the code of the selected link's template.
constexpr UINT ID_VEDRA_OPEN_TEMPLATE = 33026;

// The host's toolbar and the prompts of its commands.
std::unique_ptr<afx::ResourceModule> BuildHostResources();
// Adds the host's commands to its main menu (File, Edit, View, Tools and a
// Window popup).
void AddHostCommands(CMenu& hostMenu);
// Whether the desktop host answers the command itself.
bool IsHostCommand(UINT command);

}  // namespace vedra
