// The framework's standard command, control-bar and string ids.
#pragma once

#include "platform/afx/AfxTypes.h"

// Fixes the numbers by which menus, bars and update rules name the same command or pane. Each
// value fits in 16 bits, which matters because MAKEWPARAM keeps just the low word of a command id;
// 0xE100 is 57600 in the decimal form some lines note.
constexpr UINT ID_FILE_NEW = 0xE100;
constexpr UINT ID_FILE_OPEN = 0xE101;
constexpr UINT ID_FILE_CLOSE = 0xE102;         // 57602
constexpr UINT ID_FILE_SAVE = 0xE103;          // 57603
constexpr UINT ID_FILE_SAVE_AS = 0xE104;
constexpr UINT ID_FILE_PAGE_SETUP = 0xE105;
constexpr UINT ID_FILE_PRINT_SETUP = 0xE106;   // 57606
constexpr UINT ID_FILE_PRINT = 0xE107;         // 57607
constexpr UINT ID_FILE_PRINT_DIRECT = 0xE108;  // 57608
constexpr UINT ID_FILE_PRINT_PREVIEW = 0xE109; // 57609
// The ids from here up to 0xE11F, just below ID_EDIT_CLEAR, are unassigned in this list: 16 values
// counting this one.
constexpr UINT ID_FILE_MRU_FILE1 = 0xE110;     // 57616
constexpr UINT ID_EDIT_CLEAR = 0xE120;
constexpr UINT ID_EDIT_COPY = 0xE122;          // 57634
constexpr UINT ID_EDIT_CUT = 0xE123;           // 57635
constexpr UINT ID_EDIT_FIND = 0xE124;          // 57636
constexpr UINT ID_EDIT_PASTE = 0xE125;         // 57637
constexpr UINT ID_EDIT_REPLACE = 0xE129;
constexpr UINT ID_EDIT_SELECT_ALL = 0xE12A;    // 57642
constexpr UINT ID_EDIT_UNDO = 0xE12B;          // 57643
constexpr UINT ID_EDIT_REDO = 0xE12C;          // 57644
constexpr UINT ID_WINDOW_NEW = 0xE130;         // 57648
constexpr UINT ID_APP_ABOUT = 0xE140;          // 57664
constexpr UINT ID_APP_EXIT = 0xE141;           // 57665
constexpr UINT ID_HELP_FINDER = 0xE143;
constexpr UINT ID_HELP = 0xE146;               // 57670
constexpr UINT ID_INDICATOR_OVR = 0xE704;     // 59140: the overwrite mode's status pane
constexpr UINT ID_VIEW_TOOLBAR = 0xE800;       // 59392
constexpr UINT ID_VIEW_STATUS_BAR = 0xE801;    // 59393

// These two bar ids equal ID_VIEW_TOOLBAR and ID_VIEW_STATUS_BAR, so one number names both a bar
// and its view command; change them in pairs.
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

constexpr UINT AFX_IDS_ALLFILTER = 0xF002;     // 61442: "All Files (*.*)"
