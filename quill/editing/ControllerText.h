// The controller of text objects: plain text, without links or questions.
#pragma once

#include "quill/editing/QuillController.h"

class CControllerText : public CQuillController {
public:
    CControllerText() = default;
};
