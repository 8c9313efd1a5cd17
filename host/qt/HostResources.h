// The desktop host's own resources: the main frame's menu and toolbar, shown
// while no editor's menu is in place. The command ids of the View and Window
// items are those the component's menu uses for the same commands.
#pragma once

#include "platform/afx/Resources.h"

#include <memory>

namespace vedra {

constexpr UINT IDR_VEDRA_MAINFRAME = 128;

constexpr UINT ID_VEDRA_OPEN_DATABASE = 32800;
constexpr UINT ID_VEDRA_VIEW_PROJECT_NAVIGATOR = 33013;
constexpr UINT ID_VEDRA_VIEW_OUTPUT_WINDOW = 33015;
constexpr UINT ID_VEDRA_WINDOW_CLOSE_ALL = 33019;
constexpr UINT ID_VEDRA_WINDOW_CASCADE = 32801;
constexpr UINT ID_VEDRA_WINDOW_TILE = 32802;

std::unique_ptr<afx::ResourceModule> BuildHostResources();

}  // namespace vedra
