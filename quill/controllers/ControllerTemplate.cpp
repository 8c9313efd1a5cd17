#include "quill/controllers/ControllerTemplate.h"

#include "platform/afx/File.h"
#include "quill/document/QuillDoc.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"

// The template's own colour file.
int CControllerTemplate::TransferSyntaxColorFile(CMemFile& file, int direction)
{
    COidHandle<CpoSTTemplate> templ;
    if (templ.DeStringify(m_objectOid) == E_FAIL || templ.IsNull()) {
        quill::ReportMessage(QUILL_HERE("CtrlTemplate"), quill::IDS_DATABASE_ACTION_FAILED);
        return E_FAIL;
    }
    if (direction == 1) {
        std::string bytes;
        templ->GetSyntaxColorFile(bytes);
        file.Attach(std::move(bytes));
    } else if (direction == 2) {
        templ->SetSyntaxColorFile(file.Data());
    }
    return S_OK;
}
