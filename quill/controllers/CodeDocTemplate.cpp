#include "quill/controllers/CodeDocTemplate.h"

#include "platform/corvo/CorvoChildFrame.h"
#include "quill/controllers/KindControllers.h"
#include "quill/document/QuillDoc.h"
#include "quill/editing/QuillView.h"
#include "quill/resources/CommandIds.h"

namespace {

// The frame of one code view: the editor framework's child frame as it is.
class CCodeFrame : public CCorvoChildFrame {
    DECLARE_DYNCREATE(CCodeFrame)
};

IMPLEMENT_DYNCREATE(CCodeFrame, CCorvoChildFrame)

}  // namespace

namespace quill::controllers {

CMultiDocTemplate* NewCodeDocTemplate()
{
    InstallKindControllers();
    return new CMultiDocTemplate(IDR_QUILL_TEMPLATE, RUNTIME_CLASS(CQuillDoc), RUNTIME_CLASS(CCodeFrame),
                                 RUNTIME_CLASS(CQuillView));
}

}  // namespace quill::controllers
