// The code view's reading of the object's language configuration: the
// stored syntax colour file is copied unchanged into the language file of
// the "TEMP" directory, which the editing component reads the language from.
#include "quill/editing/QuillView.h"

#include "platform/afx/File.h"
#include "quill/editing/LanguageFile.h"
#include "quill/editing/QuillController.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"

void CQuillView::ReadInCorrectConfig()
{
    CQuillController* controller = GetQuillController();
    if (controller == nullptr)
        return;
    CMemFile file(1024);
    quill::RunTransaction("ReadInCorrectConfig", objsvc::TransMode::Read, quill::IDS_CONFIG_SWAP_FAILED,
                          QUILL_HERE("QuillView"),
                          [&](CTransToken&) {
                              file.SetLength(0);
                              controller->TransferSyntaxColorFile(file, 1);
                          });
    const std::string bytes = file.Data();
    controller->SetLanguageName(quill::LanguageNameOf(bytes));
    controller->SetConfigFile(quill::LanguageFilePath(controller->GetLanguageName()));
    if (!afx::WriteTempFile(controller->GetConfigFile(), bytes))
        quill::ReportMessage(QUILL_HERE("QuillView"), quill::IDS_CONFIG_WRITE_FAILED);
}
