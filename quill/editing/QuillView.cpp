#include "quill/editing/QuillView.h"

#include "platform/afx/File.h"
#include "platform/edit/SECEditLangConfig.h"
#include "platform/edit/SECEditLangConfigIni.h"
#include "quill/document/QuillDoc.h"
#include "quill/document/TempFile.h"
#include "quill/links/LinkMarkers.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"
#include "quill/editing/ControllerText.h"
#include "quill/seq/ControllerSEQ.h"
#include "quill/templates/ControllerTemplate.h"

IMPLEMENT_DYNCREATE(CQuillView, CCorvoViewEdit)

BEGIN_MESSAGE_MAP(CQuillView, CCorvoViewEdit)
    ON_WM_CREATE()
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrintDirect)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

namespace {

constexpr const char* kViewSource = "QuillView";
// The language of a stored configuration too short to name one.
constexpr const char* kDefaultLanguage = "SFC";

// The language a stored syntax colour file names: its bytes 1 to 4 without
// trailing white space.
std::string LanguageOf(const std::string& colourFile)
{
    if (colourFile.size() < 5)
        return kDefaultLanguage;
    return std::string(quill::links::TrimRight(std::string_view(colourFile).substr(1, 4)));
}

// A new controller for a kind the document sends.
CQuillController* NewKindController(int kind)
{
    switch (kind) {
    case kKindSTTemplate: return new CControllerTemplate;
    case kKindTextObject: return new CControllerText;
    default: return new CControllerSEQ;
    }
}

}  // namespace

CQuillDoc* CQuillView::GetQuillDocument() const
{
    return dynamic_cast<CQuillDoc*>(GetDocument());
}

int CQuillView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    CView::OnCreate(lpCreateStruct);
    if (CQuillDoc* doc = GetQuillDocument())
        AttachModel(doc->GetModel());
    return SECEditView::OnCreate(lpCreateStruct);
}

void CQuillView::SetObjectKind(int kind, const std::string& oid)
{
    m_objectKind = kind;
    m_objectOid = oid;
    SetOwnsController(TRUE);
    MvcViewport::OnCreate(this);
}

BOOL CQuillView::CreateController()
{
    CQuillController* controller = NewKindController(m_objectKind);
    if (m_objectKind != kKindSTCode)
        controller->SetObjectOid(m_objectOid);
    AttachController(controller, TRUE);
    if (m_objectKind != kKindSTCode) {
        ReadInCorrectConfig();
        SECEditLangConfigIniReader reader(controller->GetConfigFile());
        SECEditLangConfigIniWriter writer(controller->GetConfigFile());
        SECEditLangConfig::RegisterLanguage(controller->GetLanguageName().c_str(), &reader, &writer);
    }
    return GetController() != nullptr;
}

void CQuillView::ReadInCorrectConfig()
{
    auto* controller = dynamic_cast<CQuillController*>(GetController());
    if (controller == nullptr)
        return;
    CMemFile stored(1024);
    quill::RunTransaction("ReadInCorrectConfig", objsvc::TransMode::Read, quill::IDS_CONFIG_SWAP_FAILED,
                          QUILL_HERE(kViewSource), [&](CTransToken&) {
                              stored.SetLength(0);
                              controller->TransferSyntaxColorFile(stored, 1);
                          });
    const std::string& bytes = stored.Data();
    controller->SetLanguageName(LanguageOf(bytes));
    controller->SetConfigFile(quill::document::TempFilePath(controller->GetLanguageName()));
    CFile file;
    if (!file.Open(controller->GetConfigFile().c_str(), CFile::modeCreate | CFile::modeWrite)) {
        quill::ReportMessage(QUILL_HERE(kViewSource), quill::IDS_CONFIG_WRITE_FAILED);
        return;
    }
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.Close();
}

SECEdit* CQuillView::GetModel() const
{
    if (CQuillDoc* doc = GetQuillDocument())
        return doc->GetModel();
    return SECEditViewport::GetModel();
}

COidHandle<CpoPObject> CQuillView::GetObjectHandle() const
{
    COidHandle<CpoPObject> handle;
    if (CQuillDoc* doc = GetQuillDocument())
        handle.DeStringify(doc->GetObjectOid());
    return handle;
}

void CQuillView::OnUpdate(SECEdit* model, const SECEditUpdate& update)
{
    CQuillDoc* doc = GetQuillDocument();
    if (doc != nullptr && doc->IsSaving())
        return;
    SECEditViewport::OnUpdate(model, update);
}
