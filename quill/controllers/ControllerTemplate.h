// The controller of ST template code.
#pragma once

#include "quill/controllers/ControllerTRL.h"

class CControllerTemplate : public CControllerTRL {
public:
    CControllerTemplate() = default;

    // The wizard and link changes of template code use the wizard's template option.
    void OnInstanceWizard() override { InsertInstance(0); }
    void OnModifyTemplateReference() override { ModifyLink(0); }
    // Direction 1 reads the template's syntax colour file into `file`, 2 stores it.
    int TransferSyntaxColorFile(CMemFile& file, int direction) override;
};
