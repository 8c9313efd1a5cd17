/*
 * Connects an editor's frame with the host when its window is created, and reads an editor's
 * version from a frame that has no window. The host comes from the frame's own GetCorvoApplication
 * hook, and resources are announced before toolbars are created.
 */
#include "platform/corvo/CorvoChildFrame.h"

#include "platform/afx/DocTemplate.h"
#include "platform/corvo/HalvEditor.h"

#include <memory>

IMPLEMENT_DYNAMIC(CCorvoChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CCorvoChildFrame, CMDIChildWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

int CCorvoChildFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The base class goes first; its -1 makes creation fail before any hook has run.
    if (CMDIChildWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Without a host the hooks are skipped and creation still succeeds.
    if (IHalvCorvo* corvo = GetCorvoApplication()) {
        AnnounceResources(corvo);
        CreateToolbars(corvo);
    }
    return 0;
}

HRESULT CCorvoChildFrame::DefineToolbar(IHalvCorvo* pCorvo, UINT controlId, UINT style, UINT resourceId,
                                        const std::string& name, const UINT* buttons, int count)
{
    if (pCorvo == nullptr)
        return E_POINTER;
    HalvToolbar toolbar{controlId, style, resourceId, name, {}};
    // A null array or a count of zero or less still defines the toolbar, with no buttons.
    if (buttons != nullptr && count > 0)
        toolbar.buttons.assign(buttons, buttons + count);
    return pCorvo->DefineToolbar(toolbar);
}

std::string corvo::EditorVersion(CHalvEditor& editor)
{
    CDocTemplate* docTemplate = editor.GetDocTemplate();
    const CRuntimeClass* frameClass = docTemplate != nullptr ? docTemplate->GetFrameClass() : nullptr;
    std::unique_ptr<CObject> frame(frameClass != nullptr ? frameClass->CreateObject() : nullptr);
    // The cast gives null both for a missing frame and for one of another class, so each ends in
    // an empty version. The unique_ptr deletes the temporary frame on return.
    auto* corvoFrame = dynamic_cast<CCorvoChildFrame*>(frame.get());
    return corvoFrame != nullptr ? corvoFrame->GetEditorVersion() : std::string();
}
