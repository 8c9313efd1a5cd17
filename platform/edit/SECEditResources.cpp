/*
 * Builds the dialog templates of the editing component in memory and puts them into the resource
 * chain once. Each builder sets id, title and size and then appends its controls; the order of
 * appending matters, because tab order, radio groups and label mnemonics follow it. The two find
 * dialogs share helpers for the search text and the match options. The control ids come from the
 * dialogs' own headers, so handlers look controls up by the same numbers that are used here.
 */
#include "platform/edit/SECEditResources.h"

#include "platform/afx/Resources.h"
#include "platform/edit/SECEditFindReplace.h"
#include "platform/edit/SECEditLangDlg.h"

namespace secedit {

namespace {

using afx::ControlKind;
using afx::ControlTemplate;
using afx::DialogRect;

// Without a style the control is neither a tab stop nor the start of a group, which suits labels,
// group boxes and the later buttons of a radio group.
ControlTemplate Control(UINT id, ControlKind kind, const char* text, CRect rect, DWORD style = 0)
{
    return {id, kind, text, rect, style};
}

// Shared by the labels and group boxes that no handler needs to find. Several controls of one
// dialog carry it, so it cannot be used to look one up.
constexpr UINT kNoId = 0xFFFF;

// The controls both find dialogs share: search text and match options.
void AddSearchControls(afx::DialogTemplate& dialog)
{
    // The label must come directly before the combo box: in a Windows dialog the mnemonic of a
    // static passes the focus to the next control, so Alt+N lands in the search text.
    dialog.controls.push_back(Control(kNoId, ControlKind::Static, "Fi&nd what:", DialogRect(7, 9, 48, 8)));
    // For a drop-down combo box the height of 60 includes the opened list; the closed field is
    // much lower.
    dialog.controls.push_back(Control(IDC_FIND_WHAT, ControlKind::ComboBox, "", DialogRect(60, 7, 130, 60),
                                      CBS_DROPDOWN | WS_TABSTOP | WS_GROUP));
}

// `top` is the upper edge of the first box and the others follow 12 units apart: 30 gives rows at
// 30, 42 and 54, and 44 gives 44, 56 and 68.
void AddMatchOptions(afx::DialogTemplate& dialog, int top)
{
    dialog.controls.push_back(Control(IDC_WHOLE_WORD, ControlKind::AutoCheckBox, "Match &whole word only",
                                      DialogRect(7, top, 100, 10), WS_TABSTOP | WS_GROUP));
    dialog.controls.push_back(Control(IDC_MATCH_CASE, ControlKind::AutoCheckBox, "Match &case",
                                      DialogRect(7, top + 12, 100, 10), WS_TABSTOP));
    dialog.controls.push_back(Control(IDC_REGEX, ControlKind::AutoCheckBox, "Regular &expression",
                                      DialogRect(7, top + 24, 100, 10), WS_TABSTOP));
}

afx::DialogTemplate FindDialog()
{
    afx::DialogTemplate dialog;
    dialog.id = IDD_FIND;
    dialog.title = "Find";
    dialog.rect = DialogRect(0, 0, 262, 80);
    AddSearchControls(dialog);
    AddMatchOptions(dialog, 30);
    dialog.controls.push_back(Control(kNoId, ControlKind::GroupBox, "Direction", DialogRect(112, 28, 78, 30)));
    // WS_GROUP here and on Find Next encloses the two direction buttons, so choosing one clears
    // just the other. Down has no tab stop because the arrow keys move within a group.
    dialog.controls.push_back(Control(IDC_UP, ControlKind::AutoRadioButton, "&Up", DialogRect(118, 40, 30, 10),
                                      WS_TABSTOP | WS_GROUP));
    dialog.controls.push_back(Control(IDC_DOWN, ControlKind::AutoRadioButton, "&Down", DialogRect(152, 40, 34, 10)));
    dialog.controls.push_back(Control(IDC_FIND_NEXT, ControlKind::DefPushButton, "&Find Next",
                                      DialogRect(198, 7, 57, 14), WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON));
    dialog.controls.push_back(Control(IDC_MARK_ALL, ControlKind::PushButton, "&Mark All", DialogRect(198, 24, 57, 14),
                                      WS_TABSTOP));
    dialog.controls.push_back(Control(IDCANCEL, ControlKind::PushButton, "Cancel", DialogRect(198, 41, 57, 14),
                                      WS_TABSTOP));
    return dialog;
}

afx::DialogTemplate ReplaceDialog()
{
    afx::DialogTemplate dialog;
    dialog.id = IDD_REPLACE;
    dialog.title = "Replace";
    dialog.rect = DialogRect(0, 0, 262, 100);
    AddSearchControls(dialog);
    // The extra row pushes the match options down from 30 to 44 and makes the dialog 20 units
    // taller than Find. As above, the label has to stand right before its edit field for Alt+P to
    // work.
    dialog.controls.push_back(Control(kNoId, ControlKind::Static, "Re&place with:", DialogRect(7, 26, 50, 8)));
    dialog.controls.push_back(Control(IDC_REPLACE_WITH, ControlKind::Edit, "", DialogRect(60, 24, 130, 12),
                                      ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP));
    AddMatchOptions(dialog, 44);
    dialog.controls.push_back(Control(kNoId, ControlKind::GroupBox, "Replace In", DialogRect(112, 42, 78, 40)));
    // The group of the two scope buttons ends at Find Next, which carries the next WS_GROUP. A
    // control put between them would join the group.
    dialog.controls.push_back(Control(IDC_IN_SELECTION, ControlKind::AutoRadioButton, "&Selection",
                                      DialogRect(118, 54, 60, 10), WS_TABSTOP | WS_GROUP));
    dialog.controls.push_back(Control(IDC_WHOLE_FILE, ControlKind::AutoRadioButton, "Wh&ole file",
                                      DialogRect(118, 66, 60, 10)));
    // The buttons stand 17 units apart at 7, 24, 41 and 58. Each mnemonic letter is used once in
    // this dialog (N, P, W, C, E, S, O, F, R, A), so a new control needs a free one.
    dialog.controls.push_back(Control(IDC_FIND_NEXT, ControlKind::DefPushButton, "&Find Next",
                                      DialogRect(198, 7, 57, 14), WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON));
    dialog.controls.push_back(Control(IDC_REPLACE, ControlKind::PushButton, "&Replace", DialogRect(198, 24, 57, 14),
                                      WS_TABSTOP));
    dialog.controls.push_back(Control(IDC_REPLACE_ALL, ControlKind::PushButton, "Replace &All",
                                      DialogRect(198, 41, 57, 14), WS_TABSTOP));
    dialog.controls.push_back(Control(IDCANCEL, ControlKind::PushButton, "Cancel", DialogRect(198, 58, 57, 14),
                                      WS_TABSTOP));
    return dialog;
}

afx::DialogTemplate ColorDialog()
{
    afx::DialogTemplate dialog;
    dialog.id = IDD_LANG_CONFIG;
    dialog.title = "Font and Color Settings";
    dialog.rect = DialogRect(0, 0, 300, 170);
    // Captures by reference so that the controls land in the template that is returned.
    auto add = [&](UINT id, ControlKind kind, const char* text, CRect rect, DWORD style = 0) {
        dialog.controls.push_back(Control(id, kind, text, rect, style));
    };
    add(IDC_COLOR_LIST, ControlKind::ListBox, "", DialogRect(7, 7, 120, 100), WS_TABSTOP | WS_VSCROLL);
    add(IDC_FOREGROUND, ControlKind::PushButton, "&Foreground", DialogRect(135, 7, 60, 14), WS_TABSTOP);
    add(IDC_FOREGROUND_VALUE, ControlKind::Edit, "", DialogRect(200, 8, 40, 12), WS_TABSTOP);
    add(IDC_FOREGROUND_AUTO, ControlKind::AutoCheckBox, "Automatic", DialogRect(245, 9, 50, 10), WS_TABSTOP);
    add(IDC_BACKGROUND, ControlKind::PushButton, "&Background", DialogRect(135, 26, 60, 14), WS_TABSTOP);
    add(IDC_BACKGROUND_VALUE, ControlKind::Edit, "", DialogRect(200, 27, 40, 12), WS_TABSTOP);
    add(IDC_BACKGROUND_AUTO, ControlKind::AutoCheckBox, "Automatic", DialogRect(245, 28, 50, 10), WS_TABSTOP);
    add(kNoId, ControlKind::Static, "Font:", DialogRect(135, 48, 30, 8));
    add(IDC_FONT_NAME, ControlKind::Edit, "", DialogRect(170, 46, 80, 12), WS_TABSTOP);
    add(IDC_CHOOSE_FONT, ControlKind::PushButton, "C&hoose Font", DialogRect(135, 80, 60, 14), WS_TABSTOP);
    add(kNoId, ControlKind::Static, "Size:", DialogRect(135, 64, 30, 8));
    // ES_NUMBER stops other characters from being typed but sets no range and does not filter
    // pasted text, so ApplyFont still checks the value.
    add(IDC_FONT_SIZE, ControlKind::Edit, "", DialogRect(170, 62, 30, 12), WS_TABSTOP | ES_NUMBER);
    add(kNoId, ControlKind::GroupBox, "Sample", DialogRect(7, 112, 286, 30));
    // Unlike the other statics it has its own id, because ShowSample finds it by that id to change
    // its colours and font.
    add(IDC_SAMPLE, ControlKind::Static, "IF Level > 5 THEN", DialogRect(14, 124, 272, 12));
    add(IDC_RESET_ALL, ControlKind::PushButton, "Reset All", DialogRect(7, 149, 57, 14), WS_TABSTOP);
    add(IDOK, ControlKind::DefPushButton, "OK", DialogRect(175, 149, 57, 14), WS_TABSTOP | BS_DEFPUSHBUTTON);
    add(IDCANCEL, ControlKind::PushButton, "Cancel", DialogRect(236, 149, 57, 14), WS_TABSTOP);
    return dialog;
}

} // namespace

void RegisterResources()
{
    // Static because the resource chain is given its address, so it has to outlive this call.
    static afx::ResourceModule module("SECEdit");
    // The initializer of a local static runs once, even with calls from several threads, so
    // repeated calls add no second set of templates. The dialogs go in before the module joins the
    // chain, so it is never searched half filled.
    static const bool added = [] {
        module.AddDialog(FindDialog());
        module.AddDialog(ReplaceDialog());
        module.AddDialog(ColorDialog());
        AfxAddResourceModule(&module);
        return true;
    }();
    (void)added;
}

} // namespace secedit
