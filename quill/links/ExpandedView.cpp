// Entering and leaving the expanded view mode.
#include "quill/links/ExpandedView.h"

#include "platform/afx/MessageBox.h"
#include "platform/edit/SECEditController.h"
#include "platform/objsvc/Objects.h"
#include "platform/objsvc/Rights.h"
#include "platform/objsvc/SecMgr.h"
#include "quill/links/LinkChecks.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"
#include "quill/resources/StringTable.h"

namespace quill::links {
namespace {

constexpr const char* kSource = "CtrlTRL";

void ShowUnmodified(SECEditController& editor, LinkDocument& document)
{
    if (SECEdit* model = editor.GetEditModel())
        model->SetModified(FALSE);
    document.Redraw();
}

// Shows every link as its code, read-only, remembering the text shown.
void Show(SECEditController& editor, LinkDocument& document, ExpandedViewState state)
{
    state.expanded = true;
    editor.GetWindowText(state.savedText);
    document.SetExpandedRendering(true);
    document.RebuildLinksAfresh();
    document.SetExpandedRendering(false);
    document.SetReadOnly(true);
    ShowUnmodified(editor, document);
}

void Enter(SECEditController& editor, LinkDocument& document, ExpandedViewState state)
{
    if (document.References().Empty()) {
        ReportMessage(QUILL_HERE(kSource), IDS_NO_LINKS_FOR_EXPANDED);
        return;
    }
    const bool modified = document.IsModified();
    if (modified && AfxMessageBox(LoadString(IDS_SAVE_BEFORE_EXPANDED), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    document.SaveCaretPosition();
    if (!CheckAllLinks(document.References()))
        return;
    // Only changes are saved (a save marks a SEQ block not compiled, which
    // a look at the expanded code must not do); changes that could not be
    // saved would be taken for saved ones once the mode is left.
    if (modified && !document.Save())
        return;
    Show(editor, document, state);
}

// Whether the edited object is read-only to this user: the object itself
// is read-only or the user may not write it (read transaction
// "GetReadOnly"); read-only too when it cannot be read. Leaving the expanded
// view gives back no more than opening the object gave.
bool ObjectIsReadOnly(const std::string& oid)
{
    COidHandle<CpoPObject> object;
    object.DeStringify(oid);
    bool readOnly = true;
    RunTransaction("GetReadOnly", objsvc::TransMode::Read, QUILL_HERE(kSource), [&](CTransToken&) {
        readOnly = object->IsReadOnly() != FALSE
                   || CSecMgr::GetInstance()->ValidateAccess(objsvc::kRightWrite, object, 0) != S_OK;
    });
    return readOnly;
}

void Leave(SECEditController& editor, LinkDocument& document, ExpandedViewState state)
{
    state.expanded = false;
    if (!ObjectIsReadOnly(document.CodeObjectOid()))
        document.SetReadOnly(false);
    document.RefreshObjectNames();
    if (SECEdit* model = editor.GetEditModel())
        model->SetEditText(state.savedText);
    document.ConvertLinks(true);
    document.ConvertLinks(false);
    document.RestoreCaretPosition();
    ShowUnmodified(editor, document);
}

} // namespace

bool ShowUnchangedTextExpanded(SECEditController& editor, LinkDocument& document, ExpandedViewState state)
{
    if (state.expanded || document.References().Empty() || document.IsModified())
        return false;
    document.SaveCaretPosition();
    if (!CheckAllLinks(document.References()))
        return false;
    Show(editor, document, state);
    return true;
}

void ToggleExpandedView(SECEditController& editor, LinkDocument& document, ExpandedViewState state)
{
    if (state.expanded)
        Leave(editor, document, state);
    else
        Enter(editor, document, state);
}

} // namespace quill::links
