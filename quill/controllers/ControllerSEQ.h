// The controller of SEQ blocks, also used for ST code.
#pragma once

#include "quill/controllers/ControllerTRL.h"

class CWnd;

class CControllerSEQ : public CControllerTRL {
public:
    CControllerSEQ() = default;

    // The wizard and link changes of SEQ code use the wizard's SEQ option.
    void OnInstanceWizard() override { InsertInstance(1); }
    void OnModifyTemplateReference() override { ModifyLink(1); }

    // A right click off the link lines opens the context menu at its point.
    void OnRButtonUp(UINT nFlags, CPoint point);
    // The link commands as a popup menu at the client point `point`; the
    // picked command reaches the command table. None on a link line.
    void OnContextMenu(CWnd* pWnd, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    // The context menu resource for the selected link, after the message of
    // a link that may not be modified.
    UINT ContextMenuResource() const;
};
