// The host application object that a host hands to its editors: it answers
// IHalvCorvo and gives an output window that reaches the host UI. The hosts
// make one and pass it to each editor's InitEditor.
#pragma once

#include "platform/corvo/HalvInterfaces.h"

#include <functional>
#include <string>
#include <vector>

namespace corvo {

class HostApplication : public IHalvCorvo {
public:
    // Opens an object path in the named editor; answers S_OK or a failure.
    using ObjectOpener = std::function<HRESULT(const std::string& path, const std::string& editorName)>;

    explicit HostApplication(CMDIFrameWnd* mainFrame = nullptr);
    ~HostApplication() override;

    void SetObjectOpener(ObjectOpener opener) { m_opener = std::move(opener); }
    void SetMainFrame(CMDIFrameWnd* mainFrame) { m_mainFrame = mainFrame; }
    const std::vector<UINT>& AnnouncedResources() const { return m_resources; }
    const std::vector<HalvToolbar>& Toolbars() const { return m_toolbars; }

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT GetOutputWindow(IHalvOutputWindow** ppOutput) override;
    HRESULT GetMainFrame(CMDIFrameWnd** ppFrame) override;
    HRESULT OpenObject(const char* objectPath, const char* editorName) override;
    HRESULT CloseObject(const char* objectPath) override;
    HRESULT GetUserName(BSTR* pName) override;
    HRESULT ShowHelp(UINT helpId) override;
    HRESULT GetApplicationTitle(BSTR* pTitle) override;
    HRESULT AnnounceResources(UINT resourceId) override;
    HRESULT DefineToolbar(const HalvToolbar& toolbar) override;

private:
    // The output window: each call goes to the host UI as it is.
    class OutputWindow : public IHalvOutputWindow {
    public:
        explicit OutputWindow(HostApplication& owner) : m_owner(owner) {}
        HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
        ULONG AddRef() override { return m_owner.AddRef(); }
        ULONG Release() override { return m_owner.Release(); }
        HRESULT AddTab(BSTR tabName, long position) override;
        HRESULT ClearTab(BSTR tabName) override;
        HRESULT SelectTab(BSTR tabName) override;
        HRESULT AddMessage(BSTR tabName, BSTR text, long number, BSTR target, BSTR editorName, BSTR extra) override;

    private:
        HostApplication& m_owner;
    };

    // The object lives as long as its host keeps it; the count only tracks the editors' references.
    com::RefCount m_refs;
    OutputWindow m_output{*this};
    CMDIFrameWnd* m_mainFrame;
    ObjectOpener m_opener;
    std::vector<UINT> m_resources;
    std::vector<HalvToolbar> m_toolbars;
};

}  // namespace corvo
