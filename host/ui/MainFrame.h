// The configurator's main frame: the MDI frame with the commands the host itself
// answers in every editor's menu, Close All and Exit, and the host's own View
// item Live Check (off at the start; the command switches it).
#pragma once

#include "platform/afx/CmdUI.h"
#include "platform/afx/DocView.h"

#include <string>

namespace hostui {

constexpr UINT ID_WINDOW_CLOSE_ALL = 33019;
constexpr UINT ID_VIEW_LIVE_CHECK = 33030;

class MainFrame : public CMDIFrameWnd {
public:
    // Closes every child frame as its close box does; stops at the first the user keeps open.
    BOOL CloseAllFrames();
    bool ExitRequested() const { return m_exitRequested; }

    void OnWindowCloseAll() { CloseAllFrames(); }
    // Window > New Window: one more window on the active document, made by
    // its document template, so that its view follows the same text.
    void OnWindowNew();
    void OnUpdateWindowNew(CCmdUI* pCmdUI);
    // Exit closes every frame; the host ends when all of them went.
    void OnAppExit() { m_exitRequested = CloseAllFrames() != FALSE; }
    void OnViewLiveCheck() { m_liveCheck = !m_liveCheck; }
    void OnUpdateViewLiveCheck(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_liveCheck ? 1 : 0); }
    bool LiveCheckEnabled() const { return m_liveCheck; }

    // Adds the host's items to the menu bar's popup titled `title`, after the
    // editor has filled it, with their current state.
    void AddHostItems(CMenu& popup, const std::string& title) const;

    DECLARE_MESSAGE_MAP()

private:
    bool m_exitRequested = false;
    bool m_liveCheck = false;
};

}  // namespace hostui
