// The edit view: a window that is also the viewport of its model. Window
// messages go to the viewport (and so to the controller) first, commands go
// to the window's own table first and then to the controller.
#pragma once

#include "platform/afx/DocView.h"
#include "platform/edit/SECEditViewport.h"

class SECEditView : public CView, public SECEditViewport {
    DECLARE_DYNAMIC(SECEditView)
public:
    SECEditView() = default;

    // Both notifications keep their own meaning: the document's and the model's.
    using CView::OnUpdate;
    using SECEditViewport::OnUpdate;

    // Shows `pModel` (not owned) and initialises it.
    void AttachModel(SECEdit* pModel);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Draws the view into pDC (what painting and printing do).
    void OnDraw(CDC* pDC) override;
    // The model's whole text.
    std::string GetPrintText() override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);

    DECLARE_MESSAGE_MAP()
};
