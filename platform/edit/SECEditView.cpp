/*
 * Joins the edit viewport to the CView framework by deciding which of the two sees a message, key
 * or command first. Drawing and printing take their content from the viewport and its model, and
 * focus changes reset the controller's input state.
 */
#include "platform/edit/SECEditView.h"

#include "platform/edit/SECEdit.h"
#include "platform/edit/SECEditController.h"
#include "platform/edit/SECEditFindReplace.h"

IMPLEMENT_DYNAMIC(SECEditView, CView)

BEGIN_MESSAGE_MAP(SECEditView, CView)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void SECEditView::AttachModel(SECEdit* pModel)
{
    SetModel(pModel);
    if (pModel)
        pModel->Init();
}

// Returning -1 from WM_CREATE makes the creation of the window fail.
int SECEditView::OnCreate(LPCREATESTRUCT)
{
    return SECEditViewport::OnCreate(this) ? 0 : -1;
}

BOOL SECEditView::PreTranslateMessage(MSG* pMsg)
{
    return SECEditViewport::PreTranslateMessage(pMsg) || CView::PreTranslateMessage(pMsg);
}

BOOL SECEditView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_PAINT) {
        std::unique_ptr<CDC> dc = GetDC();
        OnDraw(dc.get());
        return TRUE;
    }
    // These three go straight to CView, whose routing leads to OnCreate and OnCmdMsg; the viewport
    // gets first refusal on the rest.
    if (message != WM_CREATE && message != WM_COMMAND && message != WM_NOTIFY
        && SECEditViewport::OnWndMsg(message, wParam, lParam, pResult))
        return TRUE;
    return CView::OnWndMsg(message, wParam, lParam, pResult);
}

// The order is the reverse of OnWndMsg: the viewport sees only the commands that CView's routing
// leaves unhandled.
BOOL SECEditView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)
           || SECEditViewport::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void SECEditView::OnDraw(CDC* pDC)
{
    Draw(pDC);
}

std::string SECEditView::GetPrintText()
{
    std::string text;
    if (GetModel())
        GetModel()->GetEditText(text);
    return text;
}

void SECEditView::OnSetFocus(CWnd*)
{
    if (SECEditController* controller = GetController())
        controller->ResetInputState();
    Invalidate(FALSE);
}

// The find dialog is hidden unless the focus went to the dialog itself.
void SECEditView::OnKillFocus(CWnd* pNewWnd)
{
    if (SECEditController* controller = GetController()) {
        controller->ResetInputState();
        const SECEditFindReplaceState& state = SECEditController::GetFindReplaceState();
        CWnd* dialog = state.pDialog;
        // The focus usually lands on a control inside the dialog, so the top-level parent is
        // compared too. A null pNewWnd counts as leaving and hides the dialog.
        const bool toDialog = dialog != nullptr && pNewWnd != nullptr &&
                              (pNewWnd == dialog || pNewWnd->GetTopLevelParent() == dialog);
        if (!toDialog)
            controller->HideFindReplaceDlg();
    }
    Invalidate(FALSE);
}
