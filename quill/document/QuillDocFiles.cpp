// The SEQ block's file parameters as temporary files, and the jump from an
// output-window message to the line it names.
#include "quill/document/QuillDoc.h"

#include "platform/afx/File.h"
#include "quill/document/DocSource.h"
#include "quill/document/MessageLine.h"
#include "quill/document/TempFile.h"
#include "quill/editing/QuillController.h"
#include "quill/editing/QuillView.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"

using quill::document::kDocSource;

void CQuillDoc::GetFile(const std::string& fileName, CFile& file)
{
    if (!file.OpenTemp(quill::document::TempFilePath(fileName).c_str())) {
        quill::ReportMessage(QUILL_HERE(kDocSource), quill::IDS_FILE_NOT_OPENED);
        return;
    }
    if (!m_seqBlockOid.empty()) {
        std::string bytes;
        if (ReadFileParameter(fileName, bytes))
            file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    }
    file.Close();
}

// The bytes of the SEQ block's file parameter `fileName`; false after a
// message when the block cannot be read.
bool CQuillDoc::ReadFileParameter(const std::string& fileName, std::string& bytes)
{
    COidHandle<CpoST> block;
    if (block.DeStringify(m_seqBlockOid) == E_FAIL) {
        quill::ReportMessage(QUILL_HERE(kDocSource), quill::IDS_DATABASE_ACTION_FAILED);
        return false;
    }
    return quill::RunTransaction("CQuillDocGetFile", objsvc::TransMode::Read, quill::IDS_OPEN_FILE_FAILED,
                                 QUILL_HERE(kDocSource), [&](CTransToken&) {
                                     bytes.clear();
                                     block->GetFileParm(bytes, fileName);
                                 });
}

namespace {

// Selects the picked line, the caret at its start, and shows it.
void SelectPickedLine(CQuillController& controller, int line)
{
    controller.MoveCaret(line, 0);
    controller.ClearSelection();
    const int shown = controller.GetCaretLine();
    controller.SelectLineRange(shown, shown);
    // The caret stays on the line picked, at the start of its selection.
    if (SECEditLineColPair selection; controller.GetSelection(selection, FALSE))
        controller.SetSelection({selection.end, selection.start});
    controller.InvalidateLines(shown, shown);
    controller.MakeCaretVisible();
}

}  // namespace

void CQuillDoc::GoToMessageLine(const char* lpszMessage)
{
    CQuillView* view = GetCodeView();
    auto* controller = view != nullptr ? dynamic_cast<CQuillController*>(view->GetController()) : nullptr;
    if (controller == nullptr)
        return;
    const std::optional<int> named = quill::document::MessageLineIndex(lpszMessage != nullptr ? lpszMessage : "");
    // A line that names no line of the code (the compile's first and last
    // lines) only brings the editor forward.
    if (!named) {
        view->SetFocus();
        return;
    }
    const int line = *named;
    // The line counts in the code with every link expanded. A pick never
    // saves nor asks: the last clean compile mode is left (nothing to save
    // there), and the expanded view is shown when the block has links and no
    // unsaved changes. Without links the shown text is that code itself;
    // with unsaved changes the caret goes to the line of the text shown.
    if (controller->IsLastCleanCompileMode())
        controller->ToggleLastCleanCompileMode();
    if (!controller->IsExpandedMode())
        controller->ShowExpandedForMessage();
    SelectPickedLine(*controller, line);
    view->SetFocus();
}

void CQuillDoc::GoToShownLine(int line)
{
    CQuillView* view = GetCodeView();
    auto* controller = view != nullptr ? dynamic_cast<CQuillController*>(view->GetController()) : nullptr;
    if (controller == nullptr)
        return;
    // The line counts in the normal view, with the links as their blocks.
    if (controller->IsLastCleanCompileMode())
        controller->ToggleLastCleanCompileMode();
    if (controller->IsExpandedMode())
        controller->ToggleExpandedMode();
    SelectPickedLine(*controller, line);
    view->SetFocus();
}
