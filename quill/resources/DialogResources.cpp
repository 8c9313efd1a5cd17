// The dialog templates of the component. Rectangles are in dialog units
// (left, top, width, height).
#include "quill/resources/CommandIds.h"
#include "quill/resources/DialogIds.h"
#include "quill/resources/ResourceModule.h"

namespace quill {
namespace {

using afx::ControlKind;
using afx::DialogRect;

// Id of labels and group boxes that no code addresses.
constexpr UINT kStaticId = 0xFFFF;

// Every control of the dialogs below is made here, so each is a visible child window, and `style`
// can only add bits to that. A control that must not be usable at first gets WS_DISABLED.
// Rectangles should come from DialogRect, as the four numbers of a plain CRect would mean left,
// top, right and bottom instead of a width and height.
afx::ControlTemplate Control(UINT id, ControlKind kind, const char* text, CRect rect, DWORD style = 0)
{
    return afx::ControlTemplate{id, kind, text, rect, WS_CHILD | WS_VISIBLE | style};
}

// Takes the controls by value so that the list can be moved into the template. Their order
// matters: in a Windows dialog it is the order in which Tab visits the controls that have
// WS_TABSTOP.
afx::DialogTemplate Dialog(UINT id, const char* title, CRect rect, std::vector<afx::ControlTemplate> controls)
{
    afx::DialogTemplate dialog;
    dialog.id = id;
    dialog.title = title;
    dialog.rect = rect;
    dialog.controls = std::move(controls);
    return dialog;
}

// The buttons use the standard IDOK and IDCANCEL, so Enter and Escape reach them through the usual
// dialog handling. ES_AUTOHSCROLL lets the entry grow longer than the field is wide.
afx::DialogTemplate GoToLineDialog()
{
    return Dialog(IDD_GOTO_LINE, "Go To Line", DialogRect(0, 0, 170, 50),
                  {
                      Control(IDC_GOTO_LABEL, ControlKind::Static, "Enter Line Number:", DialogRect(7, 9, 70, 8)),
                      Control(IDC_GOTO_LINE, ControlKind::Edit, "", DialogRect(80, 7, 80, 12),
                              WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL),
                      Control(IDOK, ControlKind::DefPushButton, "Go To", DialogRect(30, 29, 50, 14),
                              WS_TABSTOP | BS_DEFPUSHBUTTON),
                      Control(IDCANCEL, ControlKind::PushButton, "Close", DialogRect(90, 29, 50, 14), WS_TABSTOP),
                  });
}

// The three radio buttons and Print start disabled, so the code that runs the dialog has to enable
// what applies; only Cancel works from the start. WS_GROUP on the first radio button opens the
// group in which choosing one clears the others, so it must stay on whichever comes first. Print
// and Cancel have their own ids instead of IDOK and IDCANCEL, and need their own handlers.
// IDC_PRINT_LINE_NUMBERS has the same value, 420, as IDC_GOTO_LINE, which works because control
// ids need to be unique only within one dialog.
afx::DialogTemplate PrintExpandedDialog()
{
    return Dialog(IDD_PRINT_EXPANDED, "Print Expanded", DialogRect(0, 0, 300, 135),
                  {
                      Control(IDC_PRINT_WARNING_GROUP, ControlKind::GroupBox, "Warning", DialogRect(8, 9, 284, 30)),
                      Control(IDC_PRINT_WARNING_TEXT, ControlKind::Static,
                              "These print options apply to the last successfully compiled code.",
                              DialogRect(14, 22, 268, 13)),
                      Control(IDC_PRINT_OPTIONS_GROUP, ControlKind::GroupBox, "Print Options", DialogRect(8, 41, 284, 59)),
                      Control(IDC_PRINT_LINE_NUMBERS, ControlKind::AutoRadioButton, "Line Numbers Displayed",
                              DialogRect(13, 52, 210, 10), WS_TABSTOP | WS_DISABLED | WS_GROUP),
                      Control(IDC_PRINT_EXPANDED_LINKS, ControlKind::AutoRadioButton, "Template Reference Links Expanded",
                              DialogRect(13, 68, 210, 10), WS_TABSTOP | WS_DISABLED),
                      Control(IDC_PRINT_CROSS_REFERENCE, ControlKind::AutoRadioButton, "Cross Reference",
                              DialogRect(13, 84, 210, 10), WS_TABSTOP | WS_DISABLED),
                      Control(IDC_PRINT, ControlKind::DefPushButton, "Print", DialogRect(90, 113, 50, 14),
                              WS_TABSTOP | WS_DISABLED | BS_DEFPUSHBUTTON),
                      Control(IDC_PRINT_CANCEL, ControlKind::PushButton, "Cancel", DialogRect(164, 114, 50, 14), WS_TABSTOP),
                  });
}

// The "&Tab size:" label must stay directly before the edit field, because its Alt+T shortcut
// moves the focus to the next control that can take it. ES_NUMBER restricts typing to digits but
// checks neither an empty field nor the range. The group boxes are only frames: positions inside
// them are still measured from the dialog, so the check box at 15, 19 lies within the frame that
// spans 7 to 177 across and 7 to 55 down.
afx::DialogTemplate EditorOptionsDialog()
{
    return Dialog(IDD_EDITOR_OPTIONS, "Editor Options", DialogRect(0, 0, 246, 98),
                  {
                      Control(kStaticId, ControlKind::GroupBox, "Keyword Coloring", DialogRect(7, 7, 170, 48)),
                      Control(IDC_KEYWORD_COLORING, ControlKind::AutoCheckBox, "&Enable Keyword Coloring",
                              DialogRect(15, 19, 150, 10), WS_TABSTOP),
                      Control(IDC_SET_KEYWORD_COLORING, ControlKind::PushButton, "Set Keyword Coloring...", DialogRect(15, 34, 100, 14),
                              WS_TABSTOP),
                      Control(kStaticId, ControlKind::GroupBox, "Tabs", DialogRect(7, 60, 170, 31)),
                      Control(kStaticId, ControlKind::Static, "&Tab size:", DialogRect(15, 74, 40, 8)),
                      Control(IDC_TAB_SIZE, ControlKind::Edit, "", DialogRect(60, 72, 30, 12),
                              WS_BORDER | WS_TABSTOP | ES_NUMBER),
                      Control(IDOK, ControlKind::DefPushButton, "OK", DialogRect(189, 7, 50, 14),
                              WS_TABSTOP | BS_DEFPUSHBUTTON),
                      Control(IDCANCEL, ControlKind::PushButton, "Cancel", DialogRect(189, 25, 50, 14), WS_TABSTOP),
                  });
}

// LVS_SHOWSELALWAYS keeps the selected row visible when the focus moves from the list to a button.
// The list is in report view, so its columns have to be added at run time before rows can show.
// Insert is the default button but has its own id, so pressing Enter sends IDC_INSERT_PARAMETER
// rather than IDOK.
afx::DialogTemplate ScopeParametersDialog()
{
    return Dialog(IDD_SCOPE_PARAMETERS, "Scope Parameters", DialogRect(0, 0, 300, 186),
                  {
                      Control(IDC_PARAMETER_LIST, ControlKind::ListControl, "", DialogRect(7, 7, 286, 150),
                              WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS),
                      Control(IDC_INSERT_PARAMETER, ControlKind::DefPushButton, "&Insert", DialogRect(90, 165, 50, 14),
                              WS_TABSTOP | BS_DEFPUSHBUTTON),
                      Control(IDCANCEL, ControlKind::PushButton, "&Cancel", DialogRect(160, 165, 50, 14), WS_TABSTOP),
                  });
}

} // namespace

// The builders above are local to this file, so a dialog reaches the module only through a call
// here; a new one needs its ids, a builder and a line in this list.
void AddDialogResources(afx::ResourceModule& module)
{
    module.AddDialog(GoToLineDialog());
    module.AddDialog(PrintExpandedDialog());
    module.AddDialog(EditorOptionsDialog());
    module.AddDialog(ScopeParametersDialog());
}

} // namespace quill
