// CChildFrame: the frame of one code view in the host's main window. It is
// made by the document template; it creates itself with the component's
// resource module current and answers the editor framework's hooks with the
// current editor and the component's resources.
#pragma once

#include "platform/corvo/CorvoChildFrame.h"

#include <string>
#include <vector>

class CChildFrame : public CCorvoChildFrame {
    DECLARE_DYNCREATE(CChildFrame)
public:
    CChildFrame();

    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = 0, CWnd* pParentWnd = nullptr,
                   CCreateContext* pContext = nullptr) override;
    // WM_CREATE: the framework's creation inside the resource guard; 0, or -1 when it failed.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);

    void AnnounceResources(IHalvCorvo* pCorvo) override;
    void CreateToolbars(IHalvCorvo* pCorvo) override;
    void GetToolbarInfo(std::vector<std::string>& names, std::vector<std::vector<UINT>>& buttonLists,
                        std::vector<int>& counts) override;
    HINSTANCE GetResourceHandle() override;
    IHalvCorvo* GetCorvoApplication() override;
    IHalvOutputWindow* GetOutputWindow(const char* name) override;
    void ReleaseOutputWindow() override;
    UINT GetResourceID() override;
    CHalvEditor* GetHalvEditor() override;
    std::string GetEditorDescription() override;
    // The version of the component's own library file; empty when it cannot be read.
    std::string GetEditorVersion() override;

    // The control id of the frame's toolbar.
    static constexpr UINT kToolbarControlId = 0xE805;

    DECLARE_MESSAGE_MAP()

private:
    std::string m_toolbarName;
    std::vector<UINT> m_toolbarButtons;  // command ids, in the order the toolbar shows them
    int m_toolbarButtonCount;            // the size of m_toolbarButtons
};
