// The link-handling layer of the controllers of ST code, SEQ blocks and ST
// templates: the code these kinds show may hold template reference links.
#pragma once

#include "quill/editing/QuillController.h"

class CControllerTRL : public CQuillController {
public:
    CControllerTRL() = default;
};
