// The child frame: its creation with the component's resource module current,
// the hooks it answers for the editor framework, and the editor's version.
#include "quill/component/ChildFrame.h"
#include "quill/component/ComponentState.h"
#include "quill/component/MyHalvEditor.h"
#include "quill/component/MyHalvEditorFactory.h"

#include "host/ui/ScriptedHostUi.h"
#include "platform/corvo/HostApplication.h"
#include "quill/resources/ResourceModule.h"

#include <gtest/gtest.h>

namespace quill::component {
namespace {

// A host application that notes which resource module was current when the
// frame announced its resources and defined its toolbar.
class WatchingHost : public corvo::HostApplication {
public:
    // Both overrides note the handle during the call, as it is put back afterwards, and then pass
    // the call on so that the base class still records it for the test.
    HRESULT AnnounceResources(UINT resourceId) override
    {
        currentAtAnnounce = AfxGetResourceHandle();
        return HostApplication::AnnounceResources(resourceId);
    }
    HRESULT DefineToolbar(const HalvToolbar& toolbar) override
    {
        currentAtToolbar = AfxGetResourceHandle();
        return HostApplication::DefineToolbar(toolbar);
    }
    // Stays null unless the call arrives while a module is current.
    HINSTANCE currentAtAnnounce = nullptr;
    HINSTANCE currentAtToolbar = nullptr;
};

class ChildFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file is registered before it is loaded by name, and the module is in the process
        // state before a test creates a frame. The factory can go at once, since the editor lives
        // on its own reference.
        RegisterResourceModuleFile();
        ProcessState().resourceModule = AfxLoadLibrary(kResourceModuleFileName);
        auto* factory = new CMyHalvEditorFactory;
        editor = static_cast<CMyHalvEditor*>(factory->CreateEditor());
        factory->Release();
        editor->InitEditor(&host, nullptr, 0);
    }
    void TearDown() override
    {
        // The editor goes before the module is freed. The handle is then cleared because the
        // process state outlives the fixture, and the next test must not find a freed module
        // there.
        editor->Release();
        AfxFreeLibrary(ProcessState().resourceModule);
        ProcessState().resourceModule = nullptr;
    }

    hostui::ScriptedHostUi ui;
    WatchingHost host;
    // Holds the one reference that TearDown gives back.
    CMyHalvEditor* editor = nullptr;
};

TEST_F(ChildFrameTest, CreatesInsideTheResourceGuardAndAnnouncesItsResourcesAndToolbar)
{
    CChildFrame frame;
    ASSERT_TRUE(frame.LoadFrame(160));
    // No module was current before LoadFrame, so the handle put back is null.
    EXPECT_EQ(AfxGetResourceHandle(), nullptr) << "the guard puts the previous handle back";
    EXPECT_EQ(host.currentAtAnnounce, ProcessState().resourceModule);
    EXPECT_EQ(host.currentAtToolbar, ProcessState().resourceModule);
    EXPECT_EQ(host.AnnouncedResources(), std::vector<UINT>{160});
    ASSERT_EQ(host.Toolbars().size(), 1u);
    const HalvToolbar& toolbar = host.Toolbars()[0];
    EXPECT_EQ(toolbar.controlId, 0xE805u);
    EXPECT_EQ(toolbar.style, 0u);
    EXPECT_EQ(toolbar.resourceId, 160u);
    EXPECT_EQ(toolbar.buttons, (std::vector<UINT>{59413, 57664}));

    std::vector<std::string> names;
    std::vector<std::vector<UINT>> buttonLists;
    std::vector<int> counts;
    // The three lists run in parallel, one entry for each toolbar. Here a single toolbar has an
    // empty name, two button ids and the count 2.
    frame.GetToolbarInfo(names, buttonLists, counts);
    EXPECT_EQ(names, std::vector<std::string>{""});
    EXPECT_EQ(buttonLists, (std::vector<std::vector<UINT>>{{59413, 57664}}));
    EXPECT_EQ(counts, std::vector<int>{2});

    EXPECT_EQ(frame.GetResourceHandle(), ProcessState().resourceModule);
    // The frame was never given the host or the editor directly; it finds both through the editor
    // that SetUp created and initialised.
    EXPECT_EQ(frame.GetCorvoApplication(), &host);
    EXPECT_EQ(frame.GetHalvEditor(), editor);
    EXPECT_EQ(frame.GetEditorDescription(), "");
    // The window is asked for and then released before the frame is destroyed.
    EXPECT_NE(frame.GetOutputWindow("Compile"), nullptr);
    frame.ReleaseOutputWindow();
    frame.DestroyWindow();
}

TEST_F(ChildFrameTest, EditorVersionIsTheLibraryFilesOwn)
{
    CChildFrame frame;
    afx::ResourceModule library(QUILL_EDITOR_LIBRARY);
    afx::ResourceModule missing("/nonexistent/libquill_editor.so");
    // Runs the same question against the built library and against a path that does not exist,
    // where the answer is an empty text and not a failure. The frame stays the same, so the
    // version must be looked up anew at each call.
    for (auto [module, expected] : {std::pair{&library, QUILL_PROJECT_VERSION}, std::pair{&missing, ""}}) {
        ProcessState().extensionModule.hModule = module;
        EXPECT_EQ(frame.GetEditorVersion(), expected) << module->FileName();
    }
    // Both modules are local to this test, so the pointer in the process state must not outlast
    // them.
    ProcessState().extensionModule.hModule = nullptr;
}

TEST_F(ChildFrameTest, EditorFreesTheFrameworksResourceModuleWhenItEnds)
{
    auto* factory = new CMyHalvEditorFactory;
    CHalvEditor* other = factory->CreateEditor();
    factory->Release();
    // The handle passes to the editor here: the test never frees it itself, and leaves that to the
    // final Release.
    other->SetResourceModule(AfxLoadLibrary(kResourceModuleFileName));
    ASSERT_NE(other->GetResourceModule(), nullptr);
    other->Release();
    // The fixture's editor has no module of its own, so the handle belonged to the other editor
    // alone.
    EXPECT_EQ(editor->GetResourceModule(), nullptr);
}

}  // namespace
}  // namespace quill::component
