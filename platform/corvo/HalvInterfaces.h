// The host application interfaces an editor reaches through the editor
// framework: the host application (IHalvCorvo), its output window
// (IHalvOutputWindow), the editor manager, and the editor object itself.
#pragma once

#include "platform/base/Com.h"

#include <string>
#include <vector>

class CMDIFrameWnd;

struct IHalvOutputWindow : IUnknown {
    virtual HRESULT AddTab(BSTR tabName, long position) = 0;
    virtual HRESULT ClearTab(BSTR tabName) = 0;
    virtual HRESULT SelectTab(BSTR tabName) = 0;
    // One line on a tab; target names the object the line leads to, editorName
    // the editor that opens it.
    virtual HRESULT AddMessage(BSTR tabName, BSTR text, long number, BSTR target, BSTR editorName, BSTR extra) = 0;
};

// A toolbar an editor defines for its frames.
struct HalvToolbar {
    UINT controlId = 0;
    UINT style = 0;
    UINT resourceId = 0;
    std::string name;
    std::vector<UINT> buttons;
};

struct IHalvCorvo : IUnknown {
    virtual HRESULT GetOutputWindow(IHalvOutputWindow** ppOutput) = 0;
    virtual HRESULT GetMainFrame(CMDIFrameWnd** ppFrame) = 0;
    // Opens an object (a host path ending in its identifier string) in the editor named.
    virtual HRESULT OpenObject(const char* objectPath, const char* editorName) = 0;
    virtual HRESULT CloseObject(const char* objectPath) = 0;
    virtual HRESULT GetUserName(BSTR* pName) = 0;
    virtual HRESULT ShowHelp(UINT helpId) = 0;
    virtual HRESULT GetApplicationTitle(BSTR* pTitle) = 0;
    // Tells the host the resource id under which an editor's resources are found.
    virtual HRESULT AnnounceResources(UINT resourceId) = 0;
    virtual HRESULT DefineToolbar(const HalvToolbar& toolbar) = 0;
};

struct IHalvEditorManager : IUnknown {
    virtual HRESULT EditorClosed(IUnknown* pEditor) = 0;
};

struct IHalvEditor : IUnknown {
    virtual HRESULT InitEditor(IHalvCorvo* pCorvo, IHalvEditorManager* pManager, int flags) = 0;
};

extern const IID IID_IHalvOutputWindow;
extern const IID IID_IHalvCorvo;
extern const IID IID_IHalvEditorManager;
extern const IID IID_IHalvEditor;
