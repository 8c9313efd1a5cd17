// The template controller's command table, its enable rules and menus, the
// typing rules and mouse selection over question markers, and the syntax
// colour file of the template.
#include "quill/controllers/ControllerTemplate.h"

#include "platform/afx/CmdUI.h"
#include "platform/afx/File.h"
#include "platform/afx/Menu.h"
#include "platform/corvo/MenuAccess.h"
#include "platform/objsvc/SecMgr.h"
#include "quill/resources/CommandIds.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"
#include "quill/resources/StringTable.h"

using namespace quill;

BEGIN_MESSAGE_MAP(CControllerTemplate, CControllerTRL)
    ON_COMMAND(ID_EDIT_PASTE, PasteQuestions)
    ON_COMMAND(ID_VIEW_SUBSTITUTION_QUESTION, OnSubstitutionQuestion)
    ON_COMMAND(ID_VIEW_SUBSTITUTION_MANAGER, OnSubstitutionQuestionManager)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SUBSTITUTION_MANAGER, OnUpdateSubstitutionQuestionManager)
    ON_COMMAND(ID_TOOLS_MODIFY_REFERENCE, OnModifyTemplateReference)
    ON_COMMAND(ID_TOOLS_INSTANCE_WIZARD, OnInstanceWizard)
    ON_UPDATE_COMMAND_UI(ID_TOOLS_SYNTAX_CHECK, OnUpdateSyntaxCheck)
    ON_UPDATE_COMMAND_UI(ID_TOOLS_SYNTAX_CHECK_AND_COMPILE, OnUpdateSyntaxCheckAndCompile)
    ON_UPDATE_COMMAND_UI(ID_TOOLS_COMPILE, OnUpdateSyntaxCheckAndCompile)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_EXPANDED, OnUpdatePrintExpanded)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
    ON_WM_CONTEXTMENU()
    ON_WM_CHAR()
END_MESSAGE_MAP()

namespace {

// Appends the item of command `id` when its string-table text is not empty.
void AppendCommand(CMenu* menu, UINT id)
{
    const std::string text = LoadString(id);
    if (!text.empty())
        menu->AppendMenu(MF_STRING, id, text.c_str());
}

} // namespace

void CControllerTemplate::AddViewMenuItems(CMenu* pMenu)
{
    if (pMenu == nullptr)
        return;
    pMenu->AppendMenu(MF_SEPARATOR);
    AppendCommand(pMenu, ID_VIEW_SUBSTITUTION_QUESTION);
    AppendCommand(pMenu, ID_VIEW_SUBSTITUTION_MANAGER);
    corvo::DisableMenuItems(GetObjectHandle(), pMenu);
}

void CControllerTemplate::AddToolsMenuItems(CMenu* pMenu)
{
    if (pMenu != nullptr && !IsCaretOnLinkLine())
        corvo::DisableMenuItems(GetObjectHandle(), pMenu);
}

// Each rule answers on its own, so that a further condition (a right of the
// user) joins it in one place.
void CControllerTemplate::OnUpdateSubstitutionQuestionManager(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!IsDocumentReadOnly());
}

void CControllerTemplate::OnUpdateSyntaxCheck(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
void CControllerTemplate::OnUpdateSyntaxCheckAndCompile(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
void CControllerTemplate::OnUpdatePrintExpanded(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

int CControllerTemplate::TransferSyntaxColorFile(CMemFile& file, int direction)
{
    COidHandle<CpoSTTemplate> templ;
    const HRESULT parsed = templ.DeStringify(GetTemplateOid());
    if (parsed == E_FAIL) {
        ReportMessage(QUILL_HERE("CtrlTemplate"), IDS_DATABASE_ACTION_FAILED);
        return E_FAIL;
    }
    if (direction == 1) {
        std::string bytes;
        templ->GetSyntaxColorFile(bytes);
        file.Attach(std::move(bytes));
    } else if (direction == 2) {
        templ->SetSyntaxColorFile(file.Data());
    }
    return parsed;
}

// A click into a marker selects it whole; a drag touching one is widened
// over it; without either, the link lines get the same treatment.
void CControllerTemplate::OnLButtonDown(UINT nFlags, CPoint point)
{
    CControllerTRL::OnLButtonDown(nFlags, point);
    SECEditLineColPair selection;
    if (GetSelection(selection, FALSE))
        return;
    for (bool linkCheck : {false, true}) {
        if (SelectionTouchesProtected(linkCheck)) {
            ExtendSelectionOverProtected(linkCheck);
            return;
        }
        if (IsCaretProtected(linkCheck)) {
            SelectProtectedAtCaret(linkCheck);
            return;
        }
    }
}

void CControllerTemplate::OnLButtonUp(UINT nFlags, CPoint point)
{
    CControllerTRL::OnLButtonUp(nFlags, point);
    if (SelectionTouchesProtected(false))
        ExtendSelectionOverProtected(false);
    else if (IsCaretProtected(false))
        SelectProtectedAtCaret(false);
}

// A character never lands inside a marker, nor overwrites its opening byte.
void CControllerTemplate::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (CSecMgr::GetInstance()->ValidateAccess("Write", GetObjectHandle(), 0) != 0)
        return;
    if (IsCaretInQuestionMarker())
        return;
    SECEdit* model = GetEditModel();
    if (model != nullptr && model->GetOverStrike() && IsProtected(GetCaretLine(), GetCaretCol() + 1, false))
        return;
    CQuillController::OnChar(nChar, nRepCnt, nFlags);
}
