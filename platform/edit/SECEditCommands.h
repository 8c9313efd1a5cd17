// The commands of the text component's own, which its controller handles and
// the editors' menus name: the bookmarks.
#pragma once

#include "platform/afx/AfxTypes.h"

constexpr UINT ID_EDIT_TOGGLE_BOOKMARK = 1062;
constexpr UINT ID_EDIT_NEXT_BOOKMARK = 1063;
constexpr UINT ID_EDIT_PREVIOUS_BOOKMARK = 1064;
