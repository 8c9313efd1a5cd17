// CCorvoChildFrame: the frame of one open object in the host's main window. The
// framework calls its hooks when the frame is made: the editor announces its
// resources and defines its toolbars with the host application.
#pragma once

#include "platform/afx/DocView.h"
#include "platform/corvo/HalvInterfaces.h"

#include <string>
#include <vector>

class CHalvEditor;

class CCorvoChildFrame : public CMDIChildWnd {
    DECLARE_DYNAMIC(CCorvoChildFrame)
public:
    // The framework's part of WM_CREATE: the frame's view, then the hooks below.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);

    virtual void AnnounceResources(IHalvCorvo* pCorvo) {}
    virtual void CreateToolbars(IHalvCorvo* pCorvo) {}
    virtual void GetToolbarInfo(std::vector<std::string>& names, std::vector<std::vector<UINT>>& buttonLists,
                                std::vector<int>& counts) {}
    virtual HINSTANCE GetResourceHandle() { return nullptr; }
    virtual IHalvCorvo* GetCorvoApplication() { return nullptr; }
    virtual IHalvOutputWindow* GetOutputWindow(const char* name) { return nullptr; }
    virtual void ReleaseOutputWindow() {}
    virtual UINT GetResourceID() { return 0; }
    virtual CHalvEditor* GetHalvEditor() { return nullptr; }
    virtual std::string GetEditorDescription() { return {}; }
    virtual std::string GetEditorVersion() { return {}; }

    // Defines a toolbar of the frame's editor with the host.
    static HRESULT DefineToolbar(IHalvCorvo* pCorvo, UINT controlId, UINT style, UINT resourceId,
                                 const std::string& name, const UINT* buttons, int count);

    DECLARE_MESSAGE_MAP()
};

namespace corvo {

// The version an editor's frames report (GetEditorVersion), asked of a frame
// object of its template's frame class that has no window; empty when the
// editor has no such frame class.
std::string EditorVersion(CHalvEditor& editor);

}  // namespace corvo
