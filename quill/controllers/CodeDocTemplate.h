// The document template that joins the code document, a child frame and the
// code view under the component's template resources, with the view making
// the controllers of the code object kinds.
#pragma once

#include "platform/afx/DocTemplate.h"

namespace quill::controllers {

// A new template (owned by the caller, or by the application it is added to).
CMultiDocTemplate* NewCodeDocTemplate();

}  // namespace quill::controllers
