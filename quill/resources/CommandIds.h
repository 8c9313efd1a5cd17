// Command ids and resource ids of the component's menus, toolbar, dialogs and
// status pane. The menu command ids are the host's; the component handles
// some of them and adds its own (1007 to 1061, 59404, 59405, 59413).
#pragma once

#include "platform/base/WinTypes.h"

namespace quill {

// File menu.
constexpr UINT ID_FILE_CLOSE = 57602;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_INSERT_ASCII = 1012;
constexpr UINT ID_FILE_SAVE_AS_ASCII = 1009;
constexpr UINT ID_FILE_IMPORT = 33000;
constexpr UINT ID_FILE_EXPORT = 33001;
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_PRINT_DIRECT = 57608;
constexpr UINT ID_FILE_PRINT_EXPANDED = 1017;
constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
constexpr UINT ID_FILE_PRINT_SETUP = 57606;
constexpr UINT ID_FILE_MRU_FILE1 = 57616;
constexpr UINT ID_APP_EXIT = 57665;

// Edit menu.
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_EDIT_REDO = 57644;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_SELECT_ALL = 57642;
constexpr UINT ID_EDIT_FIND = 57636;
constexpr UINT ID_EDIT_FIND_REPLACE = 33010;
constexpr UINT ID_EDIT_REMOVE_BOOKMARKS = 1061;
constexpr UINT ID_EDIT_WHERE_USED = 33011;
// Go To Line (Edit menu) and Backup (Tools menu) share one id.
constexpr UINT ID_EDIT_GOTO_LINE = 33023;
constexpr UINT ID_TOOLS_BACKUP = 33023;
constexpr UINT ID_EDIT_COPY_REFERENCE_LINK = 59404;
constexpr UINT ID_EDIT_PASTE_REFERENCE_LINK = 59405;

// View menu.
constexpr UINT ID_VIEW_STATUS_BAR = 59393;
constexpr UINT ID_VIEW_PROJECT_NAVIGATOR = 33013;
constexpr UINT ID_VIEW_PALETTE = 33014;
constexpr UINT ID_VIEW_OUTPUT_WINDOW = 33015;
constexpr UINT ID_VIEW_TOOLBARS = 59392;
constexpr UINT ID_VIEW_EXPANDED = 1011;
constexpr UINT ID_VIEW_LAST_CLEAN_COMPILE = 1045;
constexpr UINT ID_VIEW_SUBSTITUTION_QUESTION = 1013;
constexpr UINT ID_VIEW_SUBSTITUTION_MANAGER = 1018;

// Tools menu.
constexpr UINT ID_TOOLS_CUSTOMIZE = 33017;
constexpr UINT ID_TOOLS_OPTIONS = 33018;
constexpr UINT ID_TOOLS_EDITOR_OPTIONS = 1007;
constexpr UINT ID_TOOLS_SYNTAX_CHECK = 1014;
constexpr UINT ID_TOOLS_SYNTAX_CHECK_AND_COMPILE = 1015;
constexpr UINT ID_TOOLS_COMPILE = 59413;
constexpr UINT ID_TOOLS_INSTANCE_WIZARD = 1019;
constexpr UINT ID_TOOLS_MODIFY_REFERENCE = 1020;
constexpr UINT ID_TOOLS_CONVERT_LINK = 1021;
constexpr UINT ID_TOOLS_SCOPE_PARAMETERS = 1022;
constexpr UINT ID_TOOLS_EXPAND_COLLAPSE = 1028;

// Window and Help menus.
constexpr UINT ID_WINDOW_CLOSE_ALL = 33019;
constexpr UINT ID_HELP_INDEX = 57670;
constexpr UINT ID_HELP_CONTENTS = 33020;
constexpr UINT ID_HELP_WHATS_THIS = 33021;
constexpr UINT ID_APP_ABOUT = 57664;

// Status bar pane showing the caret's line and column.
constexpr UINT ID_INDICATOR_LINE_COL = 22579;

// Document template (menu, toolbar and document string).
constexpr UINT IDR_QUILL_TEMPLATE = 160;

// Context menus of the SEQ controller, chosen by the selected link.
constexpr UINT IDR_SEQ_CONTEXT_NO_LINK = 163;
constexpr UINT IDR_SEQ_CONTEXT_INVALID = 165;
constexpr UINT IDR_SEQ_CONTEXT_OTHER_VERSION = 166;
constexpr UINT IDR_SEQ_CONTEXT_VALID = 168;

// Context menus of the template controller, chosen by the selected link.
constexpr UINT IDR_TEMPLATE_CONTEXT_VALID = 169;
constexpr UINT IDR_TEMPLATE_CONTEXT_OTHER_VERSION = 170;
constexpr UINT IDR_TEMPLATE_CONTEXT_NO_LINK = 171;
constexpr UINT IDR_TEMPLATE_CONTEXT_INVALID = 172;

// Dialog templates.
constexpr UINT IDD_GOTO_LINE = 151;
constexpr UINT IDD_PRINT_EXPANDED = 152;
constexpr UINT IDD_EDITOR_OPTIONS = 156;
constexpr UINT IDD_SCOPE_PARAMETERS = 159;

} // namespace quill
