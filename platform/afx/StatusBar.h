// CStatusBar: the panes of a frame's status bar, each with a command id, a style,
// a width and a text. Every change reaches the host UI.
#pragma once

#include "platform/afx/CmdUI.h"
#include "platform/afx/Wnd.h"

#include <string>
#include <vector>

constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_OWNERDRAW = 0x1000;
constexpr UINT SBPS_DISABLED = 0x04000000;
constexpr UINT SBPS_STRETCH = 0x08000000;
constexpr UINT ID_SEPARATOR = 0;

class CStatusBar : public CWnd {
public:
    // Makes one pane per id; a pane's first text is the string resource of its id,
    // and its width that text's width.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    // The index of the pane with the id, or -1.
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    BOOL SetPaneText(int nIndex, const char* lpszNewText, BOOL bUpdate = TRUE);
    std::string GetPaneText(int nIndex) const;
    // Runs the update rule of every pane against target.
    void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

private:
    struct Pane {
        UINT id = 0;
        UINT style = SBPS_NORMAL;
        int width = 0;
        std::string text;
    };
    bool Valid(int nIndex) const { return nIndex >= 0 && nIndex < GetCount(); }
    void Changed(int nIndex);

    std::vector<Pane> m_panes;
};

// The CCmdUI of one status bar pane: text and enable state go to the pane.
class CStatusCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetText(const char* lpszText) override;
};
