// Insert ASCII File and Save As ASCII File: moving code between the editor
// and ordinary text files. An inserted file goes in at the caret after the
// checks its kind asks for; an exported file holds the code with every link
// as its generated code and no marker byte.
#include "quill/document/QuillDoc.h"

#include "platform/afx/CmdUI.h"
#include "platform/afx/Environment.h"
#include "platform/afx/File.h"
#include "platform/afx/FileDialog.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/Resources.h"
#include "platform/afx/WaitCursor.h"
#include "quill/document/AsciiText.h"
#include "quill/document/DocSource.h"
#include "quill/editing/QuillController.h"
#include "quill/editing/QuillView.h"
#include "quill/links/LinkMarkers.h"
#include "quill/links/MarkerBytes.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"
#include "quill/resources/StringTable.h"

using quill::document::kDocSource;

namespace {

constexpr const char* kInsertFilter = "Text Files (*.txt)|*.txt|Structured Text (*.s)|*.s||";
constexpr DWORD kMaxPath = 260;

bool HoldsLinkOrQuestion(const std::string& text)
{
    return text.find(quill::links::kLinkStart) != std::string::npos ||
           text.find(quill::links::kQuestionMarker) != std::string::npos;
}

// The folder part of a chosen path, its last separator included; "." for a
// bare file name.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

bool FolderExists(const std::string& path)
{
    SHFILEINFOA info{};
    return SHGetFileInfoA(FolderOf(path).c_str(), 0, &info, sizeof info, SHGFI_ATTRIBUTES) != 0;
}

} // namespace

void CQuillDoc::RemoveMarkers(std::string& text, bool linkMarkers)
{
    quill::document::RemoveMarkers(text, linkMarkers);
}

void CQuillDoc::OnUpdateInsertAsciiFile(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!IsReadOnly());
}

void CQuillDoc::OnInsertAsciiFile()
{
    CQuillView* view = GetCodeView();
    CQuillController* controller = view != nullptr ? view->GetQuillController() : nullptr;
    if (controller == nullptr || IsReadOnly())
        return;
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kInsertFilter);
    dialog.m_ofn.nFilterIndex = 1;
    dialog.m_ofn.nMaxFile = kMaxPath;
    if (dialog.DoModal() != IDOK)
        return;
    const std::string path = dialog.GetPathName();
    std::string bytes;
    if (!afx::ReadWholeFile(path, bytes)) {
        quill::ReportText(QUILL_HERE(kDocSource), quill::LoadString(quill::IDS_FILE_NOT_OPENED) + path);
        return;
    }
    CWaitCursor wait;
    const quill::document::FileContent content = quill::document::ReadFileContent(bytes);
    if (!AcceptsInsertedText(*controller, content.text))
        return;
    if (content.encoding == quill::document::FileEncoding::Utf8BeyondLatin1)
        quill::ReportMessage(QUILL_HERE(kDocSource), quill::IDS_ASCII_FILE_NOT_LATIN1);
    InsertAtCaret(*controller, content.text);
}

// The checks of the kind: a text object takes any text; a template only
// question markers of its own questions (which get connected); SEQ blocks
// and ST code no link or question marker. In code a marker byte outside a
// link record is refused as typing refuses it, and a SEQ block's header
// line takes nothing, as it takes no typing.
bool CQuillDoc::AcceptsInsertedText(CQuillController& controller, const std::string& text)
{
    if (!m_textObjectOid.empty())
        return true;
    if (!m_templateOid.empty()) {
        controller.SetClipboardText(text);
        std::vector<std::string> names;
        if (controller.CollectQuestionNames(names) > 0 && !controller.CheckQuestionNames(names)) {
            quill::ReportMessage(QUILL_HERE(kDocSource), quill::IDS_ASCII_FILE_QUESTIONS_INVALID);
            return false;
        }
        return AcceptsMarkerBytes(text);
    }
    if (!m_seqBlockOid.empty() && controller.GetCaretLine() == 0)
        return false;
    if (HoldsLinkOrQuestion(text)) {
        quill::ReportMessage(QUILL_HERE(kDocSource), quill::IDS_ASCII_FILE_HAS_MARKERS);
        return false;
    }
    return AcceptsMarkerBytes(text);
}

bool CQuillDoc::AcceptsMarkerBytes(const std::string& text) const
{
    const std::optional<quill::links::MarkerRule> rule = CodeMarkerRule();
    if (!rule || !quill::links::HasStrayMarkerBytes(text, *rule))
        return true;
    quill::ReportMessage(QUILL_HERE(kDocSource), quill::IDS_MARKER_BYTE_IN_CODE);
    return false;
}

// Inserts at the caret, leaving the selection in place. The locks of the
// first change come first: when one is refused nothing is inserted.
void CQuillDoc::InsertAtCaret(CQuillController& controller, const std::string& text)
{
    if (text.empty())
        return;
    SetModifiedFlag(TRUE);
    if (!IsModified())
        return;
    controller.Insert(controller.GetCaretLine(), controller.GetCaretCol(), text.c_str(),
                      static_cast<int>(text.size()), TRUE);
    SetModifiedFlag(TRUE);
}

// The path the user picks for the export, asked again while its folder does
// not exist; empty when the user cancels.
std::string CQuillDoc::AskExportPath()
{
    const std::string filter = AfxLoadString(AFX_IDS_ALLFILTER) + "|*.*||";
    CFileDialog dialog(FALSE, "txt", "*.*", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.c_str());
    dialog.m_ofn.lpstrTitle = "";
    dialog.m_ofn.nMaxFile = kMaxPath;
    for (;;) {
        if (dialog.DoModal() != IDOK)
            return {};
        const std::string path = dialog.GetPathName();
        if (FolderExists(path))
            return path;
        AfxMessageBox(path + quill::LoadString(quill::IDS_PATH_DOES_NOT_EXIST), MB_OK);
    }
}

// The code to export: the text as shown, or with every link as its
// generated code when links are shown in the normal mode (which the
// expanded view gives, and is left again). Nothing after message 33628 when
// the expanded view was not entered.
std::optional<std::string> CQuillDoc::ExportText(CQuillController& controller)
{
    std::string text;
    m_model->GetEditText(text);
    if (m_references.Size() == 0 || controller.IsExpandedMode())
        return text;
    // The last clean compile's source is shown read-only and has nothing to
    // save: its links are rendered in place, and the mode stays.
    if (controller.IsLastCleanCompileMode()) {
        std::optional<std::string> expanded = controller.ShownTextExpanded();
        if (!expanded)
            quill::ReportMessage(QUILL_HERE(kDocSource), quill::IDS_EXPORT_EXPAND_FAILED);
        return expanded;
    }
    controller.ToggleExpandedMode();
    if (!controller.IsExpandedMode()) {
        quill::ReportMessage(QUILL_HERE(kDocSource), quill::IDS_EXPORT_EXPAND_FAILED);
        return std::nullopt;
    }
    m_model->GetEditText(text);
    controller.ToggleExpandedMode();
    return text;
}

void CQuillDoc::OnSaveAsAscii()
{
    CQuillView* view = GetCodeView();
    CQuillController* controller = view != nullptr ? view->GetQuillController() : nullptr;
    if (controller == nullptr)
        return;
    const std::string path = AskExportPath();
    if (path.empty())
        return;
    CWaitCursor wait;
    const int caretLine = controller->GetCaretLine();
    const int caretCol = controller->GetCaretCol();
    std::optional<std::string> text = ExportText(*controller);
    if (!text)
        return;
    RemoveMarkers(*text, true);
    RemoveMarkers(*text, false);
    if (!afx::ReplaceWholeFile(path, *text))
        quill::ReportText(QUILL_HERE(kDocSource), quill::LoadString(quill::IDS_ASCII_FILE_NOT_WRITTEN) + path);
    controller->MoveCaret(caretLine, caretCol, TRUE);
}
