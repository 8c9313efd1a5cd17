// The controller of ST template code.
#pragma once

#include "quill/editing/ControllerTRL.h"

class CControllerTemplate : public CControllerTRL {
public:
    CControllerTemplate() = default;
};
