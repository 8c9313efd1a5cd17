// The controller of SEQ blocks, also used for ST code.
#pragma once

#include "quill/editing/ControllerTRL.h"

class CControllerSEQ : public CControllerTRL {
public:
    CControllerSEQ() = default;

    // The wizard and link changes of SEQ code use the wizard's SEQ option.
    void OnInstanceWizard() override { InsertInstance(1); }
    void OnModifyTemplateReference() override { ModifyLink(1); }
};
