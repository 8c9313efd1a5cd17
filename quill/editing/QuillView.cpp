#include "quill/editing/QuillView.h"

#include "quill/document/QuillDoc.h"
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
    return GetController() != nullptr;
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
