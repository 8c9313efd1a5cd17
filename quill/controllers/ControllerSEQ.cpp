// The SEQ controller's context menu: the link commands the selection allows.
#include "quill/controllers/ControllerSEQ.h"

#include "platform/afx/Menu.h"
#include "platform/afx/Resources.h"
#include "platform/afx/Wnd.h"
#include "platform/corvo/MenuAccess.h"
#include "quill/editing/QuillView.h"
#include "quill/resources/CommandIds.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"

using namespace quill;

BEGIN_MESSAGE_MAP(CControllerSEQ, CControllerTRL)
    ON_WM_RBUTTONUP()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

void CControllerSEQ::OnRButtonUp(UINT, CPoint point)
{
    if (IsCaretOnLinkLine())
        return;
    OnContextMenu(GetWindow(), point);
}

UINT CControllerSEQ::ContextMenuResource() const
{
    const std::string oid = GetSelectedLinkOid(GetSelText());
    COidHandle<CpoSTReference> reference;
    if (oid.empty() || FAILED(reference.DeStringify(oid)))
        return IDR_SEQ_CONTEXT_NO_LINK;
    if (!IsTemplateValid(reference, false)) {
        ReportMessage(QUILL_HERE("CtrlSEQ"), IDS_TEMPLATE_INVALID, kLevelTemplate);
        return IDR_SEQ_CONTEXT_INVALID;
    }
    if (!IsVersionSame(reference)) {
        ReportMessage(QUILL_HERE("CtrlSEQ"), IDS_TEMPLATE_MODIFIED, kLevelTemplate);
        return IDR_SEQ_CONTEXT_OTHER_VERSION;
    }
    return IDR_SEQ_CONTEXT_VALID;
}

void CControllerSEQ::OnContextMenu(CWnd*, CPoint point)
{
    if (IsCaretOnLinkLine())
        return;
    const UINT resource = ContextMenuResource();
    CWnd* window = GetWindow();
    if (window == nullptr)
        return;
    window->ClientToScreen(&point);
    CMenu menu;
    AfxResourceGuard frameResources(FrameResources());
    if (!menu.LoadMenu(resource))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return;
    const UINT linkState = IsDocumentReadOnly() ? MF_GRAYED : MF_ENABLED;
    for (UINT id : {ID_TOOLS_INSTANCE_WIZARD, ID_TOOLS_MODIFY_REFERENCE, ID_TOOLS_CONVERT_LINK,
                    ID_TOOLS_RESERVED_LINK_ITEM})
        popup->EnableMenuItem(id, MF_BYCOMMAND | linkState);
    popup->EnableMenuItem(ID_TOOLS_EXPAND_COLLAPSE, MF_BYCOMMAND | MF_ENABLED);
    corvo::DisableMenuItems(GetObjectHandle(), popup);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, window);
}
