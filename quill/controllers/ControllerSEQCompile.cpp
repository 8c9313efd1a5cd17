// The compile flow of a SEQ block: save, expand every link into its code,
// store the expanded code and the option, run the compile control, show its
// status text, and give the editor back as it was.
#include "quill/controllers/ControllerSEQ.h"

#include "platform/afx/File.h"
#include "platform/afx/WaitCursor.h"
#include "platform/hostsvc/CompileControl.h"
#include "quill/editing/QuillModel.h"
#include "quill/links/CompiledLines.h"
#include "platform/objsvc/Parameters.h"
#include "quill/document/QuillDoc.h"
#include "quill/document/TempFile.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"

using namespace quill;

namespace {

constexpr const char* kSource = "CtrlSEQ";
constexpr const char* kStatusParameter = "CompilationStatus";

std::string ModelText(SECEdit& model)
{
    std::string text;
    model.GetEditText(text);
    return text;
}

}  // namespace

void CControllerSEQ::OnCompile(const std::string& option)
{
    CQuillDoc* doc = GetDocument();
    SECEdit* model = GetEditModel();
    // Only a SEQ block compiles; the last clean compile mode shows no code of its own.
    if (doc == nullptr || model == nullptr || m_bLastCleanCompile || !IsSEQBlock())
        return;
    CCompileControl control;
    CWaitCursor wait;
    const bool wasExpanded = m_bExpandedMode;
    const SECEditLineCol expandedCaret = GetCaret();
    if (wasExpanded)
        ToggleExpandedMode();
    if (!MayChange())
        return;
    m_blockOid = doc->GetSEQBlockOid();
    // Only changes are saved: a save marks the block not compiled, and a
    // syntax check of unchanged code must leave a compiled block compiled.
    // Changes that cannot be saved are not compiled: they stay in the
    // editor, unsaved.
    if (doc->IsModified() && doc->OnFileSave() != S_OK)
        return;
    doc->SaveCaretPosition();
    const std::string shown = ModelText(*model);
    SetExpandedRendering(true);
    if (!ExpandAllLinks()) {
        ReportMessage(QUILL_HERE(kSource), IDS_EXPAND_ALL_FAILED_COMPILE);
        WriteInvalidTemplateLine(shown);
        RestoreAfterCompile(shown, wasExpanded, expandedCaret);
        return;
    }
    const std::string expanded = ModelText(*model);
    model->SetEditText(shown.c_str(), -1);
    RememberCompiledLines(shown, expanded);
    COidHandle<CpoSEQ> block;
    if (block.DeStringify(m_blockOid) != E_FAIL && block.NotNull()) {
        StoreExpandedText(expanded, option);
        const STCompilerStatusTag status = control.StartCompile(block);
        afx::AfxGetHostUi().CompileDiagnostics(m_blockOid, status.diagnostics);
        ShowCompileStatus();
    }
    RestoreAfterCompile(shown, wasExpanded, expandedCaret);
}

// The marks of the compile's lines go on the shown lines: a line of a link's
// generated code on the link's first line.
void CControllerSEQ::RememberCompiledLines(const std::string& shown, const std::string& expanded)
{
    auto* model = dynamic_cast<CQuillModel*>(GetEditModel());
    CQuillDoc* doc = GetDocument();
    if (model == nullptr || doc == nullptr)
        return;
    if (shown == expanded) {
        model->SetCompiledLines(std::nullopt);
        return;
    }
    model->SetCompiledLines(links::MapCompiledLines(shown, expanded, doc->GetExpandedCodeSpans()));
}

void CControllerSEQ::StoreExpandedText(const std::string& expanded, const std::string& option)
{
    COidHandle<CpoSEQ> block;
    block.DeStringify(m_blockOid);
    const bool done = RunTransaction(
        "CQuillControllerOnCompile", objsvc::TransMode::Write, QUILL_HERE(kSource), [&](CTransToken&) {
            block->SetFileParm(expanded, "ExpandedST");
            std::unique_ptr<CParameterFacadeCollection> pfc = GetPFCManager()->GetPFC(block, 0);
            CParameterFacade* parameter = pfc->LookupOrAdd("Compile_Option");
            parameter->SetTextValue(option, 1, 1, 0);
            parameter->Commit(1, 1, 1, 1);
            parameter->Release();
            pfc->Release();
        });
    if (!done)
        ReportMessage(QUILL_HERE(kSource), IDS_COMPILATION_FAILED);
}

// Reads the status parameter into its temporary file and shows it.
void CControllerSEQ::ShowCompileStatus()
{
    const std::string path = document::TempFilePath(kStatusParameter);
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite)) {
        ReportMessage(QUILL_HERE(kSource), IDS_STATUS_FILE_NOT_OPENED);
        return;
    }
    COidHandle<CpoSEQ> block;
    block.DeStringify(m_blockOid);
    std::string status;
    bool found = false;
    const bool done = RunTransaction("CQuillControllerOnCompileResult", objsvc::TransMode::Read, QUILL_HERE(kSource),
                                     [&](CTransToken&) { found = block->GetFileParm(status, kStatusParameter) == S_OK; });
    if (!done)
        ReportMessage(QUILL_HERE(kSource), IDS_COMPILATION_FAILED);
    if (done && found) {
        file.Write(status.data(), static_cast<UINT>(status.size()));
        file.SeekToBegin();
        writeToOutputWnd(file, IDS_COMPILE_START, IDS_COMPILE_END);
    }
    file.Close();
    CFile::Remove(path.c_str());
}

void CControllerSEQ::RestoreAfterCompile(const std::string& shown, bool wasExpanded, SECEditLineCol expandedCaret)
{
    CQuillDoc* doc = GetDocument();
    RestoreLinkForms();
    SetExpandedRendering(false);
    // The shown text was taken after the save, every link block in its own
    // form: putting it back restores the blocks as they were, without
    // reading every link again.
    GetEditModel()->SetEditText(shown.c_str(), -1);
    doc->RestoreCaretPosition();
    doc->SetModifiedFlag(FALSE);
    // The expanded view shows the same text again: the caret stays where
    // it stood in it.
    if (wasExpanded) {
        ToggleExpandedMode();
        if (m_bExpandedMode)
            MoveCaret(expandedCaret.nLine, expandedCaret.nCol, FALSE);
    }
}
