// The controller of SEQ blocks, also used for ST code.
#pragma once

#include "quill/editing/ControllerTRL.h"

class CControllerSEQ : public CControllerTRL {
public:
    CControllerSEQ() = default;
};
