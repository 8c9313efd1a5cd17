// A viewport: the part of a window that shows a model and passes what the
// window receives (messages, commands) to its controller. The viewport may
// own its controller, in which case it destroys it when it goes or when a
// new controller takes its place.
#pragma once

#include "platform/afx/MessageMap.h"

class CWnd;
class SECEditController;

class MvcViewport {
public:
    MvcViewport() = default;
    MvcViewport(const MvcViewport&) = delete;
    MvcViewport& operator=(const MvcViewport&) = delete;
    virtual ~MvcViewport();

    // The creation step: remembers the window and makes the controller.
    // Answers whether the viewport has a controller afterwards.
    virtual BOOL OnCreate(CWnd* pWnd);
    // Makes the controller; the base makes none.
    virtual BOOL CreateController();

    SECEditController* GetController() const { return m_pController; }
    // Puts a controller in place; the one there before is destroyed when owned.
    void SetController(SECEditController* pController, BOOL bOwn = TRUE);
    // Whether the viewport destroys its controller.
    void SetOwnsController(BOOL bOwn) { m_bOwnsController = bOwn; }
    BOOL OwnsController() const { return m_bOwnsController; }
    CWnd* GetViewportWindow() const { return m_pWnd; }

    // Passes a command, a window message or a message before translation to
    // the controller; each answers whether the controller took it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL PreTranslateMessage(MSG* pMsg);

private:
    CWnd* m_pWnd = nullptr;
    SECEditController* m_pController = nullptr;
    BOOL m_bOwnsController = TRUE;
};
