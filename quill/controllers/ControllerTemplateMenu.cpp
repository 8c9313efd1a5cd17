// The template controller's context menu: the link commands the selected
// link allows, Substitution Question... and the "Substitution List..."
// submenu of the template's questions, whose entries insert a marker.
#include "quill/controllers/ControllerTemplate.h"

#include "platform/afx/Menu.h"
#include "platform/afx/Wnd.h"
#include "platform/corvo/MenuAccess.h"
#include "quill/document/QuillDoc.h"
#include "quill/resources/CommandIds.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"

using namespace quill;

namespace {

// Runs the template editor's context menu from right click to executed command. OnRButtonUp hands
// over to OnContextMenu, which picks a menu resource by the selected link, adapts the loaded popup
// to the document and tracks it. The tracking flags make the call return the chosen id instead of
// posting WM_COMMAND, so RunContextCommand has to dispatch it. Ids it doesn't name end in
// InsertSubstitutionEntry.
constexpr UINT kTrackFlags = TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON;

} // namespace

void CControllerTemplate::OnRButtonUp(UINT, CPoint point)
{
    if (RefusesContextMenu())
        return;
    OnContextMenu(GetWindow(), point);
}

UINT CControllerTemplate::ContextMenuResource() const
{
    // The initialiser is positional and its four fields are all UINT, so swapped ids would still
    // compile and show the wrong menu.
    return ChooseLinkContextMenu({IDR_TEMPLATE_CONTEXT_NO_LINK, IDR_TEMPLATE_CONTEXT_INVALID, IDR_TEMPLATE_CONTEXT_OTHER_VERSION,
                                  IDR_TEMPLATE_CONTEXT_VALID});
}

void CControllerTemplate::OnContextMenu(CWnd*, CPoint point)
{
    CQuillDoc* doc = GetDocument();
    CWnd* window = GetWindow();
    // Checked again because the message map also routes WM_CONTEXTMENU here, bypassing
    // OnRButtonUp.
    if (RefusesContextMenu() || doc == nullptr || window == nullptr)
        return;
    const UINT resource = ContextMenuResource();
    window->ClientToScreen(&point);
    CMenu menu;
    CMenu* popup = LoadContextMenu(menu, resource);
    if (popup == nullptr)
        return;
    doc->BuildSubstitutionMenu(popup);
    for (UINT id : {ID_TOOLS_INSTANCE_WIZARD, ID_TOOLS_MODIFY_REFERENCE, ID_TOOLS_CONVERT_LINK,
                    ID_TOOLS_RESERVED_LINK_ITEM, ID_TOOLS_EXPAND_COLLAPSE})
        popup->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED);
    popup->EnableMenuItem(ID_VIEW_SUBSTITUTION_QUESTION, MF_BYCOMMAND | (IsDocumentReadOnly() ? MF_GRAYED : MF_ENABLED));
    UpdateClipboardItems(popup);
    AddOpenTemplateItem(popup);
    // Comes after the items are added, so that they are covered too.
    corvo::DisableMenuItems(GetObjectHandle(), popup);
    window->SetForegroundWindow();
    const UINT command = static_cast<UINT>(popup->TrackPopupMenu(kTrackFlags, point.x, point.y, window));
    // The command is a plain id by now, so the menu can go before a handler runs.
    menu.DestroyMenu();
    RunContextCommand(command);
}

void CControllerTemplate::RunContextCommand(UINT command)
{
    switch (command) {
    // TrackPopupMenu returns 0 when the user dismisses the menu.
    case 0: return;
    case ID_TOOLS_INSTANCE_WIZARD: OnInstanceWizard(); return;
    case ID_TOOLS_MODIFY_REFERENCE: OnModifyTemplateReference(); return;
    case ID_TOOLS_CONVERT_LINK: OnConvertLinkToCode(); return;
    case ID_TOOLS_EXPAND_COLLAPSE: OnExpandCollapseTemplate(); return;
    case ID_VIEW_SUBSTITUTION_QUESTION: OnSubstitutionQuestion(); return;
    // Needs its own case, or default would take the id for a substitution entry.
    case ID_TOOLS_RESERVED_LINK_ITEM: return;
    case ID_TOOLS_OPEN_TEMPLATE: OnOpenTemplate(); return;
    case ID_EDIT_CUT:
    case ID_EDIT_COPY:
    case ID_EDIT_PASTE:
    case ID_EDIT_SELECT_ALL: AfxExecuteCommand(this, command); return;
    default: InsertSubstitutionEntry(command); return;
    }
}

void CControllerTemplate::InsertSubstitutionEntry(std::size_t index)
{
    CQuillDoc* doc = GetDocument();
    std::string oid;
    std::string name;
    if (doc == nullptr || doc->GetSubstitutionEntry(index, oid, name) != S_OK)
        return;
    COidHandleBase question;
    COidHandleBase codeObject;
    // Both identifiers are parsed first, so E_FAIL from either leaves no connection and no marker.
    if (question.DeStringify(oid) == E_FAIL || codeObject.DeStringify(doc->GetObjectOid()) == E_FAIL)
        return;
    ConnectQuestion(codeObject, question);
    InsertMarker(GetCaretLine(), GetCaretCol(), name);
}
