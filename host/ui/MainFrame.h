// The configurator's main frame: the MDI frame with the commands the host itself
// answers in every editor's menu, Close All and Exit.
#pragma once

#include "platform/afx/DocView.h"

namespace hostui {

constexpr UINT ID_WINDOW_CLOSE_ALL = 33019;

class MainFrame : public CMDIFrameWnd {
public:
    // Closes every child frame as its close box does; stops at the first the user keeps open.
    BOOL CloseAllFrames();
    bool ExitRequested() const { return m_exitRequested; }

    void OnWindowCloseAll() { CloseAllFrames(); }
    // Exit closes every frame; the host ends when all of them went.
    void OnAppExit() { m_exitRequested = CloseAllFrames() != FALSE; }

    DECLARE_MESSAGE_MAP()

private:
    bool m_exitRequested = false;
};

}  // namespace hostui
