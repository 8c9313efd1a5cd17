// The SEQ controller's menus, its enable rules, the last clean compile view
// mode, and the transfer of the block's syntax colour file.
#include "quill/controllers/ControllerSEQ.h"

#include "platform/afx/CmdUI.h"
#include "platform/afx/File.h"
#include "platform/afx/Menu.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/Wnd.h"
#include "platform/corvo/MenuAccess.h"
#include "quill/document/QuillDoc.h"
#include "quill/document/TempFile.h"
#include "quill/links/CompiledLines.h"
#include "quill/resources/CommandIds.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"
#include "quill/resources/StringTable.h"

#include <optional>
#include <string>

using namespace quill;

namespace {

constexpr const char* kSource = "CtrlSEQ";
constexpr const char* kLastCompiledSource = "LastCompiledSource";

// Appends the item `id` with its string-table text, when it has one.
void AppendItem(CMenu* menu, UINT id)
{
    const std::string text = LoadString(id);
    if (!text.empty())
        menu->AppendMenu(MF_STRING, id, text.c_str());
}

// The block's last clean source through its temporary file; nothing (after
// message 206) when the file cannot be opened. The file is removed when
// `remove` is set.
std::optional<std::string> ReadLastCompiledSource(CQuillDoc& doc, bool remove)
{
    CFile written;
    doc.GetFile(kLastCompiledSource, written);
    const std::string path = document::TempFilePath(kLastCompiledSource);
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead)) {
        ReportMessage(QUILL_HERE(kSource), IDS_FILE_NOT_OPENED);
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(file.GetLength()), '\0');
    text.resize(file.Read(text.data(), static_cast<UINT>(text.size())));
    file.Close();
    if (remove)
        CFile::Remove(path.c_str());
    return text;
}

}  // namespace

void CControllerSEQ::AddViewMenuItems(CMenu* pMenu)
{
    pMenu->AppendMenu(MF_SEPARATOR);
    AppendItem(pMenu, ID_VIEW_EXPANDED);
    AppendItem(pMenu, ID_VIEW_LAST_CLEAN_COMPILE);
    AppendItem(pMenu, ID_VIEW_EDIT_HERE);
    corvo::DisableMenuItems(GetObjectHandle(), pMenu);
}

void CControllerSEQ::AddToolsMenuItems(CMenu* pMenu)
{
    pMenu->AppendMenu(MF_SEPARATOR);
    AppendItem(pMenu, ID_TOOLS_SYNTAX_CHECK);
    AppendItem(pMenu, ID_TOOLS_SYNTAX_CHECK_AND_COMPILE);
    pMenu->AppendMenu(MF_SEPARATOR);
    AppendLinkItems(pMenu);
    corvo::DisableMenuItems(GetObjectHandle(), pMenu);
}

// Every link command is on the Tools menu; what the selected link allows is
// enabled (OnUpdateLinkCommand).
void CControllerSEQ::AppendLinkItems(CMenu* pMenu)
{
    for (UINT id : {ID_TOOLS_INSTANCE_WIZARD, ID_TOOLS_MODIFY_REFERENCE, ID_TOOLS_CONVERT_LINK, ID_TOOLS_EXPAND_COLLAPSE})
        AppendItem(pMenu, id);
}

// Modify needs a selected link whose template is valid; Convert and
// Expand/Collapse also the template's version the link was made with (the
// choice the context menu makes); none changes read-only code.
void CControllerSEQ::OnUpdateLinkCommand(CCmdUI* pCmdUI)
{
    const std::string oid = GetSelectedLinkOid(GetSelText());
    COidHandle<CpoSTReference> reference;
    bool enabled = !IsDocumentReadOnly() && !oid.empty() && SUCCEEDED(reference.DeStringify(oid))
                   && IsTemplateValid(reference, false);
    if (enabled && pCmdUI->m_nID != ID_TOOLS_MODIFY_REFERENCE)
        enabled = IsVersionSame(reference);
    pCmdUI->Enable(enabled);
}

void CControllerSEQ::OnUpdatePrintExpanded(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasMenuAccess(IDS_MENU_PRINT_EXPANDED));
}

void CControllerSEQ::OnUpdateExpanded(CCmdUI* pCmdUI)
{
    if (m_bLastCleanCompile) {
        pCmdUI->Enable(FALSE);
        return;
    }
    CControllerTRL::OnUpdateExpanded(pCmdUI);
}

void CControllerSEQ::OnUpdateLastCleanCompile(CCmdUI* pCmdUI)
{
    if (m_bExpandedMode) {
        pCmdUI->Enable(FALSE);
        return;
    }
    if (CQuillDoc* doc = GetDocument()) {
        if (std::optional<std::string> text = ReadLastCompiledSource(*doc, false))
            pCmdUI->Enable(!text->empty());
    }
    pCmdUI->SetCheck(m_bLastCleanCompile ? 1 : 0);
}

void CControllerSEQ::OnUpdateSyntaxCheck(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsSEQBlock() && MayCompile());
}

void CControllerSEQ::OnUpdateSyntaxCheckAndCompile(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsSEQBlock() && MayCompile() && HasMenuAccess(IDS_MENU_SYNTAX_CHECK_AND_COMPILE));
}

void CControllerSEQ::ToggleLastCleanCompileMode()
{
    if (m_bLastCleanCompile)
        LeaveLastCleanCompileMode();
    else
        EnterLastCleanCompileMode();
}

void CControllerSEQ::OnEditHere()
{
    SECEdit* model = GetEditModel();
    if (!m_bLastCleanCompile || model == nullptr) {
        CControllerTRL::OnEditHere();
        return;
    }
    std::string source;
    model->GetEditText(source);
    const SECEditLineCol caret = GetCaret();
    LeaveLastCleanCompileMode();
    if (m_bLastCleanCompile)
        return;
    // The source shows links as blocks, as the code does: the line of the
    // code that holds the caret line's text. A source kept as expanded code
    // is looked for in the code as it compiles now, then shown.
    std::string code;
    model->GetEditText(code);
    if (const int line = links::MatchingLine(source, caret.nLine, code); line >= 0) {
        PlaceCaretFrom({}, false, {line, caret.nCol});
        return;
    }
    const secedit::CheckedText compiled = model->GetCheckedText();
    const int line = links::MatchingLine(source, caret.nLine, compiled.text);
    PlaceCaretFrom(compiled.lines, compiled.mapped && line >= 0, {line >= 0 ? line : caret.nLine, caret.nCol});
}

void CControllerSEQ::EnterLastCleanCompileMode()
{
    CQuillDoc* doc = GetDocument();
    if (doc == nullptr || m_bExpandedMode)
        return;
    doc->SaveCaretPosition();
    SECEdit* model = GetEditModel();
    if (model != nullptr && model->IsModified()
        && AfxMessageBox(LoadString(IDS_SAVE_BEFORE_LAST_CLEAN_COMPILE), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    // Only changes are saved: a save marks the block not compiled, which a
    // look at its last clean compile must not do. Changes that cannot be
    // saved stay in the editor: the mode would hide them.
    if (doc->IsModified() && doc->OnFileSave() != S_OK)
        return;
    GetWindowText(m_lastCleanSavedText);
    m_bLastCleanCompile = true;
    const std::string text = ReadLastCompiledSource(*doc, true).value_or(std::string());
    SetWindowText(text.c_str());
    doc->ConvertLinks(false);
    doc->SetReadOnly(TRUE);
    if (model != nullptr)
        model->SetModified(FALSE);
    if (CWnd* window = GetWindow())
        window->Invalidate(FALSE);
}

void CControllerSEQ::LeaveLastCleanCompileMode()
{
    CQuillDoc* doc = GetDocument();
    m_bLastCleanCompile = false;
    if (doc == nullptr)
        return;
    COidHandle<CpoPObject> object;
    bool readOnly = false;
    RunTransaction("GetReadOnly", objsvc::TransMode::Read, QUILL_HERE(kSource), [&](CTransToken&) {
        if (SUCCEEDED(object.DeStringify(m_objectOid.empty() ? doc->GetObjectOid() : m_objectOid)))
            readOnly = object.NotNull() && object->IsReadOnly() != FALSE;
    });
    if (!readOnly)
        doc->SetReadOnly(FALSE);
    SetWindowText(m_lastCleanSavedText.c_str());
    doc->RefreshObjectNames();
    doc->RestoreCaretPosition();
    if (SECEdit* model = GetEditModel())
        model->SetModified(FALSE);
    if (CWnd* window = GetWindow())
        window->Invalidate(FALSE);
}

// The SEQ block's own colour file; ST code (opened without a block) keeps
// its colour file on its code object.
int CControllerSEQ::TransferSyntaxColorFile(CMemFile& file, int direction)
{
    CQuillDoc* doc = GetDocument();
    const std::string oid = !m_objectOid.empty() ? m_objectOid : doc != nullptr ? doc->GetObjectOid() : std::string();
    COidHandle<CpoST> block;
    if (block.DeStringify(oid) == E_FAIL || block.IsNull()) {
        ReportMessage(QUILL_HERE(kSource), IDS_DATABASE_ACTION_FAILED);
        return E_FAIL;
    }
    if (direction == 1) {
        std::string bytes;
        block->GetSyntaxColorFile(bytes);
        file.Attach(std::move(bytes));
    } else if (direction == 2) {
        block->SetSyntaxColorFile(file.Data());
    }
    return S_OK;
}
