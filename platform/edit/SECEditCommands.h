// The commands of the text component's own, which its controller handles and
// the editors' menus name: the bookmarks, the line commands, finding
// without the dialog, the zoom, folding, word wrap and the auto-close option.
// Their keys are rows of the shortcut table (platform/afx/Shortcuts.cpp).
#pragma once

#include "platform/afx/AfxTypes.h"

constexpr UINT ID_EDIT_TOGGLE_BOOKMARK = 1062;
constexpr UINT ID_EDIT_NEXT_BOOKMARK = 1063;
constexpr UINT ID_EDIT_PREVIOUS_BOOKMARK = 1064;

constexpr UINT ID_EDIT_TOGGLE_COMMENT = 34100;
constexpr UINT ID_EDIT_DELETE_LINE = 34101;
constexpr UINT ID_EDIT_MOVE_LINES_UP = 34102;
constexpr UINT ID_EDIT_MOVE_LINES_DOWN = 34103;
constexpr UINT ID_EDIT_DUPLICATE_LINES = 34104;
constexpr UINT ID_EDIT_JOIN_LINES = 34105;
constexpr UINT ID_EDIT_UPPER_CASE = 34106;
constexpr UINT ID_EDIT_LOWER_CASE = 34107;
constexpr UINT ID_EDIT_DELETE_WORD_LEFT = 34108;
constexpr UINT ID_EDIT_DELETE_WORD_RIGHT = 34109;
constexpr UINT ID_EDIT_FIND_NEXT = 34110;
constexpr UINT ID_EDIT_FIND_PREVIOUS = 34111;
constexpr UINT ID_EDIT_FIND_WORD = 34112;
constexpr UINT ID_EDIT_MATCHING_PAIR = 34113;
constexpr UINT ID_VIEW_ZOOM_IN = 34120;
constexpr UINT ID_VIEW_ZOOM_OUT = 34121;
constexpr UINT ID_VIEW_ZOOM_RESET = 34122;
constexpr UINT ID_VIEW_WHITESPACE = 34123;
constexpr UINT ID_VIEW_FOLD = 34124;
constexpr UINT ID_VIEW_UNFOLD = 34125;
constexpr UINT ID_VIEW_UNFOLD_ALL = 34126;
constexpr UINT ID_EDIT_AUTO_CLOSE = 34127;
constexpr UINT ID_VIEW_WORD_WRAP = 34128;

namespace secedit {

// What a line command does to the text it touches, for the refusal of
// protected text: changes characters in it, comments its lines, removes,
// moves or duplicates whole lines, or joins lines.
enum class LineEdit { change, comment, remove, move, duplicate, join };

}  // namespace secedit
