#include "quill/editing/QuillController.h"

#include "platform/edit/SECEditViewport.h"
#include "quill/editing/QuillModel.h"

CQuillDoc* CQuillController::GetDocument() const
{
    auto* model = dynamic_cast<CQuillModel*>(GetEditModel());
    return model != nullptr ? model->GetDocument() : nullptr;
}
