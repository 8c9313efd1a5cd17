/*
 * Turns a code object's kind into a new controller and hands that function to the code view, which
 * can then make controllers without knowing their concrete classes.
 */
#include "quill/controllers/KindControllers.h"

#include "quill/controllers/ControllerSEQ.h"
#include "quill/controllers/ControllerTemplate.h"
#include "quill/controllers/ControllerText.h"
#include "quill/editing/KindControllerMaker.h"
#include "quill/editing/QuillView.h"

namespace quill::controllers {

CQuillController* NewKindController(int kind)
{
    switch (kind) {
    case kKindSTTemplate: return new CControllerTemplate;
    case kKindTextObject: return new CControllerText;
    // A kind without a case of its own, even an unknown number, ends here, so the caller gets a
    // controller for every value.
    default: return new CControllerSEQ;
    }
}

void InstallKindControllers() { SetKindControllerMaker(&NewKindController); }

} // namespace quill::controllers
