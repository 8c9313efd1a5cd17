// The ids of the component's dialog templates and of the controls in them,
// shared by the dialog resources and the dialogs that run them.
#pragma once

#include "platform/base/WinTypes.h"

namespace quill {

// Dialog templates.
constexpr UINT IDD_GOTO_LINE = 151;
constexpr UINT IDD_PRINT_EXPANDED = 152;
constexpr UINT IDD_EDITOR_OPTIONS = 156;
constexpr UINT IDD_SCOPE_PARAMETERS = 159;

// Go To Line.
constexpr UINT IDC_GOTO_LINE = 420;
constexpr UINT IDC_GOTO_LABEL = 421;

// Print Expanded.
constexpr UINT IDC_PRINT_LINE_NUMBERS = 420;
constexpr UINT IDC_PRINT_EXPANDED_LINKS = 423;
constexpr UINT IDC_PRINT_CROSS_REFERENCE = 424;
constexpr UINT IDC_PRINT_OPTIONS_GROUP = 427;
constexpr UINT IDC_PRINT_WARNING_GROUP = 428;
constexpr UINT IDC_PRINT_WARNING_TEXT = 483;
constexpr UINT IDC_PRINT_CANCEL = 1003;
constexpr UINT IDC_PRINT = 1004;

// Editor Options.
constexpr UINT IDC_KEYWORD_COLORING = 410;
constexpr UINT IDC_TAB_SIZE = 426;
constexpr UINT IDC_SET_KEYWORD_COLORING = 500;

// Scope Parameters.
constexpr UINT IDC_PARAMETER_LIST = 474;
constexpr UINT IDC_INSERT_PARAMETER = 484;

} // namespace quill
