// The command table of the code controller: the commands every kind shares,
// their enable rules with the security manager's menu access, typing with
// the write check, the refusal of drops and the line-and-column pane.
#include "quill/editing/QuillController.h"

#include <functional>

#include "platform/afx/Clipboard.h"
#include "platform/afx/CmdUI.h"
#include "platform/edit/SECStatusBar.h"
#include "platform/objsvc/SecMgr.h"
#include "quill/document/QuillDoc.h"
#include "quill/editing/GoToDlg.h"
#include "quill/links/MarkerBytes.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/CommandIds.h"
#include "quill/resources/StringIds.h"
#include "quill/resources/StringTable.h"

#include <cstdio>

namespace {

// Both compile handlers call OnCompile, and this option string is all that tells a syntax check
// from a full compilation.
constexpr const char* kSyntaxCheckOption = "Production_SyntaxCheck";
constexpr const char* kCompilationOption = "Production_Compilation";

} // namespace

// ID_TOOLS_COMPILE shares both its handlers with ID_TOOLS_SYNTAX_CHECK_AND_COMPILE, so a change to
// either handler reaches both commands. Cut and Paste have only an enable rule here; running them
// is left to the base class's map and the rest of the command route.
BEGIN_MESSAGE_MAP(CQuillController, SECEditController)
    ON_COMMAND(ID_EDIT_FIND, OnEditFind)
    ON_UPDATE_COMMAND_UI(ID_EDIT_FIND, OnUpdateEditFind)
    ON_COMMAND(quill::ID_EDIT_FIND_REPLACE, OnEditFindReplace)
    ON_UPDATE_COMMAND_UI(quill::ID_EDIT_FIND_REPLACE, OnUpdateUnlessReadOnly)
    ON_COMMAND(quill::ID_EDIT_GOTO_LINE, OnGoToLine)
    ON_COMMAND(quill::ID_TOOLS_EDITOR_OPTIONS, OnEditorOptions)
    ON_UPDATE_COMMAND_UI(quill::ID_TOOLS_EDITOR_OPTIONS, OnUpdateUnlessReadOnly)
    ON_COMMAND(quill::ID_TOOLS_SYNTAX_CHECK, OnSyntaxCheck)
    ON_UPDATE_COMMAND_UI(quill::ID_TOOLS_SYNTAX_CHECK, OnUpdateSyntaxCheck)
    ON_COMMAND(quill::ID_TOOLS_SYNTAX_CHECK_AND_COMPILE, OnSyntaxCheckAndCompile)
    ON_UPDATE_COMMAND_UI(quill::ID_TOOLS_SYNTAX_CHECK_AND_COMPILE, OnUpdateSyntaxCheckAndCompile)
    ON_COMMAND(quill::ID_TOOLS_COMPILE, OnSyntaxCheckAndCompile)
    ON_UPDATE_COMMAND_UI(quill::ID_TOOLS_COMPILE, OnUpdateSyntaxCheckAndCompile)
    ON_COMMAND(quill::ID_EDIT_REMOVE_BOOKMARKS, OnRemoveAllBookmarks)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_UPDATE_COMMAND_UI(quill::ID_FILE_PRINT_EXPANDED, OnUpdatePrintExpanded)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_SETUP, OnUpdatePrintSetup)
    ON_UPDATE_COMMAND_UI(quill::ID_VIEW_EXPANDED, OnUpdateExpanded)
    ON_UPDATE_COMMAND_UI(quill::ID_VIEW_LAST_CLEAN_COMPILE, OnUpdateLastCleanCompile)
    ON_UPDATE_COMMAND_UI(quill::ID_TOOLS_SCOPE_PARAMETERS, OnUpdateScopeParameters)
    ON_UPDATE_COMMAND_UI(quill::ID_VIEW_SUBSTITUTION_MANAGER, OnUpdateSubstitutionQuestionManager)
    ON_UPDATE_COMMAND_UI(quill::ID_TOOLS_INSTANCE_WIZARD, OnUpdateInstanceWizard)
    ON_UPDATE_COMMAND_UI(quill::ID_INDICATOR_LINE_COL, OnUpdateLineCol)
    ON_WM_LBUTTONDOWN()
    ON_WM_CHAR()
END_MESSAGE_MAP()

void CQuillController::OnEditFind()
{
    m_nFindRequest = 1;
    ShowFindReplaceDlg(TRUE);
}

void CQuillController::OnEditFindReplace()
{
    m_nFindRequest = 1;
    ShowFindReplaceDlg(FALSE);
}

void CQuillController::OnGoToLine()
{
    CGoToDlg dialog(this, nullptr);
    dialog.DoModal();
}

void CQuillController::OnSyntaxCheck()
{
    OnCompile(kSyntaxCheckOption);
}

void CQuillController::OnSyntaxCheckAndCompile()
{
    OnCompile(kCompilationOption);
}

void CQuillController::OnRemoveAllBookmarks()
{
    // Without a model there is nothing to clear and the command does nothing. Only the bookmark
    // flag is removed; other flags on the lines stay.
    if (SECEdit* model = GetEditModel())
        model->DeleteAllItemDataFlag(SECEDIT_BOOKMARKS);
}

void CQuillController::OnUpdateEditFind(CCmdUI* pCmdUI)
{
    // Searching changes no text, so Find stays available in a read-only document, while the
    // replace command goes through OnUpdateUnlessReadOnly.
    pCmdUI->Enable(TRUE);
}

void CQuillController::OnUpdateUnlessReadOnly(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!IsDocumentReadOnly());
}

// The security manager is asked by the menu text loaded for textId, not by the command's number,
// so the string resource is part of the access key. Access starts at 0: a call that leaves it
// untouched counts as a refusal.
bool CQuillController::HasMenuAccess(UINT textId) const
{
    int access = 0;
    CSecMgr::GetInstance()->GetMenuAccess(GetObjectHandle(), quill::LoadString(textId), access);
    return access != 0;
}

void CQuillController::OnUpdateEditCut(CCmdUI* pCmdUI)
{
    // The local conditions come first, so the security manager is asked only when there is a
    // selection that could be cut.
    if (IsDocumentReadOnly() || GetSelText().empty()) {
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->Enable(HasMenuAccess(quill::IDS_MENU_CUT));
}

// In the code of an ST template a link may not be pasted: Paste is offered
// only while the clipboard holds no link payload.
void CQuillController::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    if (IsDocumentReadOnly() || !HasMenuAccess(quill::IDS_MENU_PASTE)) {
        pCmdUI->Enable(FALSE);
        return;
    }
    CQuillDoc* doc = GetDocument();
    // Only template code needs a look at the clipboard; for other documents, or with no document,
    // the two checks above already decide.
    if (doc == nullptr || doc->IsTemplateCode() == 0) {
        pCmdUI->Enable(TRUE);
        return;
    }
    // Opening fails while another window holds the clipboard. Paste is then greyed, because its
    // content cannot be judged, until a later update gets through.
    if (!OpenClipboard(GetWindow())) {
        pCmdUI->Enable(FALSE);
        return;
    }
    // Plain text lying beside a link payload does not help, since ReadClipboardText prefers the
    // link format when both are present. The clipboard must be closed again on this path, or other
    // programs could not open it.
    pCmdUI->Enable(!IsClipboardFormatAvailable(m_linkClipboardFormat));
    CloseClipboard();
}

void CQuillController::OnUpdatePrintSetup(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasMenuAccess(quill::IDS_MENU_PRINT_SETUP));
}

// This rule and the similar ones below ignore the document's state. MFC searches a derived class's
// message map first, so a derived controller can answer with a rule of its own.
void CQuillController::OnUpdatePrintExpanded(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
void CQuillController::OnUpdateExpanded(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
void CQuillController::OnUpdateLastCleanCompile(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
void CQuillController::OnUpdateScopeParameters(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
void CQuillController::OnUpdateSyntaxCheck(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
void CQuillController::OnUpdateSyntaxCheckAndCompile(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
void CQuillController::OnUpdateSubstitutionQuestionManager(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

void CQuillController::OnUpdateInstanceWizard(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!IsDocumentReadOnly());
}

// Shows the caret's position and fits the pane to the text's width in the
// status bar's font.
void CQuillController::OnUpdateLineCol(CCmdUI* pCmdUI)
{
    char text[64];
    std::snprintf(text, sizeof text, "Ln %d, Col %d", GetCaretLine() + GetLineNumberBase(),
                  GetCaretCol() + GetLineNumberBase());
    pCmdUI->SetText(text);
    // The update may come from something other than this status bar class; then the text is set
    // and no pane is resized.
    auto* bar = dynamic_cast<SECStatusBar*>(pCmdUI->m_pOther);
    if (bar == nullptr)
        return;
    const int index = bar->CommandToIndex(quill::ID_INDICATOR_LINE_COL);
    if (index >= 0)
        bar->SetPaneInfo(index, quill::ID_INDICATOR_LINE_COL, SBPS_NORMAL, bar->TextWidth(text));
}

void CQuillController::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // An editor kept read-only because another held the object looks again:
    // a holder that died leaves no notice of its end.
    CQuillDoc* doc = GetDocument();
    if (doc != nullptr && doc->IsReadOnlyByLock() && doc->IsHolderGone()) {
        // The lock state must end before MayChange is asked below, so that the key that found the
        // holder gone is judged by the new state. OnOwnObjectModified makes the same recovery when
        // a change notice arrives.
        doc->EndReadOnlyByLock();
        doc->RefreshObjectNames();
        doc->CatchUpWithHolder();
    }
    if (!MayChange()) {
        TellWhyReadOnly();
        return;
    }
    // With no document or no marker rule, no character is refused at this step.
    const auto rule = doc != nullptr ? doc->CodeMarkerRule() : std::nullopt;
    if (rule && quill::links::IsRefusedTypedByte(static_cast<char>(nChar), *rule)) {
        quill::ReportMessage(QUILL_HERE("QuillController"), quill::IDS_MARKER_BYTE_IN_CODE);
        return;
    }
    KeepPlaceIfRefused([&] {
        SECEditController::OnChar(nChar, nRepCnt, nFlags);
        // The base OnChar returns nothing; TRUE only satisfies the callback's signature, and the
        // result is dropped.
        return TRUE;
    });
}

BOOL CQuillController::Delete()
{
    return KeepPlaceIfRefused([this] { return SECEditController::Delete(); });
}

BOOL CQuillController::DeleteBack()
{
    return KeepPlaceIfRefused([this] { return SECEditController::DeleteBack(); });
}

// A change the document refuses (another editor holds the object) is taken
// back out of the text; the caret and selection go back with it, so that the
// keys after the holder lets go land where this one would have.
BOOL CQuillController::KeepPlaceIfRefused(const std::function<BOOL()>& change)
{
    CQuillDoc* doc = GetDocument();
    SECEditLineColPair selection;
    // The selection has to be read before the change runs, because the change itself moves the
    // caret.
    GetSelection(selection, TRUE);
    const bool wasReadOnly = doc != nullptr && doc->IsReadOnly();
    const BOOL result = change();
    // A refusal is recognised by the document turning read-only during the change. If typing at
    // column 7 moves the caret to 8 and is then refused, the caret returns to 7. A document that
    // was read-only beforehand shows no such turn, and its selection is left alone.
    if (doc != nullptr && !wasReadOnly && doc->IsReadOnly())
        SetSelection(selection);
    return result;
}

DROPEFFECT CQuillController::OnDragOver(COleDataObject*, DWORD, CPoint)
{
    // Reporting no effect during the drag makes OLE show the no-drop cursor; OnDrop refuses as
    // well, should a drop still arrive.
    return DROPEFFECT_NONE;
}

BOOL CQuillController::OnDrop(COleDataObject*, DROPEFFECT, CPoint)
{
    return FALSE;
}

CPoint CQuillController::LineColToPoint(const SECEditLineCol& position, CDC* pDC)
{
    SECEditLineCol converted = position;
    if (converted.nLine > GetLineCount() - 1)
        converted.nLine /= 2;
    return SECEditController::LineColToPoint(converted, pDC);
}
