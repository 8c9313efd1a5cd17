// The code controller's exchanges with the world outside the text: the
// Editor Options command and the write-back of the language configuration
// into the object, and reading the clipboard for the paste handlers.
#include "quill/editing/QuillController.h"

#include "platform/afx/Clipboard.h"
#include "platform/afx/File.h"
#include "platform/edit/SECEditLangConfigIni.h"
#include "quill/document/QuillDoc.h"
#include "quill/editing/OptionsDlg.h"
#include "quill/editing/QuillModel.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"
#include "quill/resources/StringTable.h"

#include <cstring>

namespace {

// `pattern` with its first "%s" replaced by `value`.
std::string FormatWith(std::string pattern, const std::string& value)
{
    const auto at = pattern.find("%s");
    if (at != std::string::npos)
        pattern.replace(at, 2, value);
    return pattern;
}

} // namespace

// Runs the Editor Options dialog on the code model; after OK the model's
// configuration goes to the configuration file and from there into the
// object. Text objects keep their colouring switch as it is.
void CQuillController::OnEditorOptions()
{
    auto* model = dynamic_cast<CQuillModel*>(GetEditModel());
    if (model == nullptr)
        return;
    CQuillDoc* doc = GetDocument();
    const bool mayChangeColoring = doc == nullptr || doc->GetTextObjectOid().empty();
    COptionsDlg dialog(model, mayChangeColoring, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    SECEditLangConfigIniWriter writer(m_configFile);
    if (writer.Write(*model->GetLangPtr()) == 0) {
        quill::ReportText(QUILL_HERE("QuillController"),
                          FormatWith(quill::LoadString(quill::IDS_LANGUAGE_WRITE_FAILED), m_configFile));
        return;
    }
    WriteInCorrectConfig();
}

void CQuillController::WriteInCorrectConfig()
{
    std::string bytes;
    if (!afx::ReadWholeFile(m_configFile, bytes)) {
        quill::ReportMessage(QUILL_HERE("QuillController"), quill::IDS_CONFIG_READ_FAILED);
        return;
    }
    CMemFile file(1024);
    file.Attach(std::move(bytes));
    quill::RunTransaction("WriteInCorrectConfig", objsvc::TransMode::Write, quill::IDS_CONFIG_SWAP_FAILED,
                          QUILL_HERE("QuillController"),
                          [&](CTransToken&) { TransferSyntaxColorFile(file, 2); });
}

HRESULT CQuillController::ReadClipboardText()
{
    if (!OpenClipboard(GetWindow()))
        return E_FAIL;
    const UINT format =
        m_linkClipboardFormat != 0 && IsClipboardFormatAvailable(m_linkClipboardFormat) ? m_linkClipboardFormat : CF_TEXT;
    HGLOBAL data = GetClipboardData(format);
    if (data == nullptr) {
        CloseClipboard();
        return E_FAIL;
    }
    const auto* bytes = static_cast<const char*>(GlobalLock(data));
    const std::size_t size = GlobalSize(data);
    m_clipboardText.assign(bytes, bytes != nullptr ? strnlen(bytes, size) : 0);
    GlobalUnlock(data);
    CloseClipboard();
    return S_OK;
}
