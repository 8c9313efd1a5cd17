// Command ids and resource ids of the component's menus, toolbar and status
// pane (the dialogs' ids are in DialogIds.h). The framework's standard commands (Close, Save, Print, Cut,
// Copy, Paste, Undo, About, ...) keep the framework's ids and names
// (platform/afx/AfxRes.h); these are the host's and the component's own.
#pragma once

#include "platform/afx/AfxRes.h"
#include "platform/edit/SECEditCommands.h"

namespace quill {

// File menu.
constexpr UINT ID_FILE_INSERT_ASCII = 1012;
constexpr UINT ID_FILE_SAVE_AS_ASCII = 1009;
constexpr UINT ID_FILE_IMPORT = 33000;
constexpr UINT ID_FILE_EXPORT = 33001;
constexpr UINT ID_FILE_PRINT_EXPANDED = 1017;

// Edit menu.
constexpr UINT ID_EDIT_FIND_REPLACE = 33010;
constexpr UINT ID_EDIT_REMOVE_BOOKMARKS = 1061;
constexpr UINT ID_EDIT_WHERE_USED = 33011;
constexpr UINT ID_EDIT_FIND_IN_CONFIGURATION = 33024;
constexpr UINT ID_EDIT_REPLACE_IN_CONFIGURATION = 33027;
// Back to where the user was before the last jump to another place.
constexpr UINT ID_EDIT_NAVIGATE_BACK = 33025;
// Go To Line (Edit menu) and Backup (Tools menu) share one id.
constexpr UINT ID_EDIT_GOTO_LINE = 33023;
constexpr UINT ID_TOOLS_BACKUP = 33023;
constexpr UINT ID_EDIT_COPY_REFERENCE_LINK = 59404;
constexpr UINT ID_EDIT_PASTE_REFERENCE_LINK = 59405;

// View menu.
constexpr UINT ID_VIEW_PROJECT_NAVIGATOR = 33013;
constexpr UINT ID_VIEW_PALETTE = 33014;
constexpr UINT ID_VIEW_OUTPUT_WINDOW = 33015;
// The host's outline dock and its go to declaration (F12).
constexpr UINT ID_VIEW_OUTLINE = 33040;
constexpr UINT ID_EDIT_GO_TO_DEFINITION = 33041;
// The host's Find References (its References tab) and Rename Symbol.
constexpr UINT ID_EDIT_FIND_REFERENCES = 33051;
constexpr UINT ID_EDIT_RENAME_SYMBOL = 33052;
constexpr UINT ID_VIEW_EXPANDED = 1011;
constexpr UINT ID_VIEW_LAST_CLEAN_COMPILE = 1045;
// Leaves the expanded or last clean compile view for the code, at the caret's line.
constexpr UINT ID_VIEW_EDIT_HERE = 33050;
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
// Opens the code of the selected link's template (the links' context menus).
constexpr UINT ID_TOOLS_OPEN_TEMPLATE = 33026;
// A link item the context menus gray with the others; no resource holds it yet.
constexpr UINT ID_TOOLS_RESERVED_LINK_ITEM = 1029;

// Window and Help menus.
constexpr UINT ID_WINDOW_CLOSE_ALL = 33019;
constexpr UINT ID_HELP_CONTENTS = 33020;
constexpr UINT ID_HELP_WHATS_THIS = 33021;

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

// Context menu of the text object controller.
constexpr UINT IDR_TEXT_CONTEXT = 173;

} // namespace quill
