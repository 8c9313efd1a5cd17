// The component as the host loads it: its shared library opened by path and
// reached only through its exported entry points.
#include "tests/quill/component/LoadedComponent.h"

#include "host/cli/demo/DemoDocument.h"
#include "platform/afx/Resources.h"
#include "platform/corvo/CorvoChildFrame.h"
#include "platform/corvo/HalvEditor.h"
#include "platform/corvo/HostApplication.h"
#include "platform/hostsvc/ExecImageVersion.h"
#include "platform/objsvc/ObjectServices.h"
#include "platform/objsvc/snapshot/SnapshotIO.h"
#include "tests/objsvc/TestDb.h"
#include "tests/support/ScopedVariable.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quill::component::testing {
namespace {

// The class identifier the component answers to.
constexpr CLSID kQuillClsid = {0x5E0C2B71, 0x93A4, 0x4D6E, {0xB1, 0xF8, 0x27, 0xC4, 0xD9, 0xA0, 0x6E, 0x35}};

// Drives the component through its exported functions alone: a class object gives a factory, the
// factory gives editors, and canUnloadNow tells whether anything is still held. The fixture's
// tests share one loaded library, since LoadedComponent::Open keeps a single instance for the
// process. A test must therefore release every factory, editor and lock it took, or the S_OK
// checks of a later test fail. The last test reads the version from the library file without
// loading it.
class ComponentLibraryTest : public ::testing::Test {
protected:
    LoadedComponent& component = LoadedComponent::Open(QUILL_EDITOR_LIBRARY);
    const EntryPoints& entries = component.Entries();

    IClassFactory* GetFactory()
    {
        void* factory = nullptr;
        EXPECT_EQ(entries.getClassObject(kQuillClsid, IID_IClassFactory, &factory), S_OK);
        // The caller owns the reference and has to release it; a refusal is only recorded here, so
        // callers that need the factory assert on it.
        return static_cast<IClassFactory*>(factory);
    }

    static IHalvEditor* CreateEditor(IClassFactory* factory)
    {
        void* editor = nullptr;
        EXPECT_EQ(factory->CreateInstance(nullptr, IID_IHalvEditor, &editor), S_OK);
        return static_cast<IHalvEditor*>(editor);
    }
};

TEST_F(ComponentLibraryTest, StartsWithItsResourceModuleAndShowsNothing)
{
    ASSERT_NE(component.Handle(), nullptr);
    EXPECT_TRUE(component.Host().MessageBoxes().empty());
    // This load is paired with the AfxFreeLibrary below, so the component's own hold on the module
    // stays as it was.
    HINSTANCE module = AfxLoadLibrary("QuillRes.ENU");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->FileName(), "QuillRes.ENU");
    EXPECT_EQ(*module->FindString(225), "Database action failed");
    AfxFreeLibrary(module);
}

TEST_F(ComponentLibraryTest, RefusesOtherClassIdentifiersWithANullPointer)
{
    CLSID other = kQuillClsid;
    // Changes only the last byte, 0x35 to 0x34, so a comparison that stops short of the full
    // identifier would be caught.
    other.Data4[7] ^= 0x01;
    // Starts as a non-null pointer, so that the null found afterwards must have been written by
    // the refused call.
    void* sentinel = this;
    EXPECT_EQ(entries.getClassObject(other, IID_IClassFactory, &sentinel), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(sentinel, nullptr);
    EXPECT_EQ(entries.canUnloadNow(), S_OK);
}

TEST_F(ComponentLibraryTest, UnloadsOnlyWithoutFactoriesEditorsOrLocks)
{
    ASSERT_EQ(entries.canUnloadNow(), S_OK);
    IClassFactory* first = GetFactory();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(entries.canUnloadNow(), S_FALSE);
    IHalvEditor* editor = CreateEditor(first);
    ASSERT_NE(editor, nullptr);
    // With the factory gone, the editor alone has to keep the library loaded.
    first->Release();
    EXPECT_EQ(entries.canUnloadNow(), S_FALSE) << "an editor is alive";

    IClassFactory* second = GetFactory();
    IHalvEditor* another = CreateEditor(second);
    EXPECT_NE(another, editor);
    // The lock must outlast the factory it was set through: once both editors are released too, it
    // is all that is left to give S_FALSE.
    second->LockServer(TRUE);
    second->Release();
    editor->Release();
    another->Release();
    EXPECT_EQ(entries.canUnloadNow(), S_FALSE) << "the server is locked";

    // The lock belongs to the server and not to one factory, so a new factory can take it back.
    // That factory counts as well until it is released.
    IClassFactory* third = GetFactory();
    third->LockServer(FALSE);
    third->Release();
    EXPECT_EQ(entries.canUnloadNow(), S_OK);
}

TEST_F(ComponentLibraryTest, RegistersInTheUserConfigurationFolderAndUnregisters)
{
    testsupport::TempFolder folder("quill-registration");
    const std::filesystem::path& config = folder.path();
    // Has to be set before registering, so that the entry is written below the temporary folder
    // and not in the user's own configuration.
    testsupport::ScopedVariable xdg("XDG_CONFIG_HOME", config.string());

    ASSERT_EQ(entries.registerServer(), S_OK);
    std::filesystem::path file = config / "vedra" / "editors" / "{5E0C2B71-93A4-4D6E-B1F8-27C4D9A06E35}.editor";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "clsid={5E0C2B71-93A4-4D6E-B1F8-27C4D9A06E35}\nname=Quill Editor\nlibrary=" +
                              std::string(QUILL_EDITOR_LIBRARY) + "\n");

    EXPECT_EQ(entries.unregisterServer(), S_OK);
    EXPECT_FALSE(std::filesystem::exists(file));
    // Removing an entry that is already gone is no error: S_FALSE is still a success code.
    EXPECT_EQ(entries.unregisterServer(), S_FALSE);
}

TEST_F(ComponentLibraryTest, OpensAnObjectInItsChildFrameThatAnswersWithTheLastEditor)
{
    testsupport::TempFolder dir;
    std::string path = dir.File("config.db");
    objsvc::snapshot::ImportSnapshot(path, demo::DemoSnapshot(objsvc::CurrentUser()));
    auto store = objsvc::Store::Open(path, objsvc::OpenMode::Existing);
    // The store has to be current before the editor opens an object by its path.
    store->MakeCurrent();
    CMDIFrameWnd mainFrame;
    ASSERT_TRUE(mainFrame.Create(nullptr, "Vedra", 0, CRect(0, 0, 800, 600), nullptr, 1));
    AfxSetMainWnd(&mainFrame);
    corvo::HostApplication host(&mainFrame);

    IClassFactory* first = GetFactory();
    // This editor is kept alive to the end, so that the frame has two candidates and the check on
    // GetHalvEditor tells the later one from the earlier.
    IHalvEditor* earlier = CreateEditor(first);
    IClassFactory* second = GetFactory();
    auto* editor = static_cast<CHalvEditor*>(CreateEditor(second));
    first->Release();
    second->Release();
    ASSERT_EQ(editor->InitEditor(&host, nullptr, 0), S_OK);

    CDocument* doc = editor->OpenObject("Plant\\Area\\1-000-0000-00000011");
    ASSERT_NE(doc, nullptr);
    POSITION pos = doc->GetFirstViewPosition();
    CView* view = doc->GetNextView(pos);
    ASSERT_NE(view, nullptr);
    // The cast works on a class the test shares with the library; the frame's own class is known
    // here only by its runtime name.
    auto* frame = dynamic_cast<CCorvoChildFrame*>(view->GetParentFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_STREQ(frame->GetRuntimeClass()->m_lpszClassName, "CChildFrame");
    EXPECT_EQ(frame->GetHalvEditor(), editor);
    EXPECT_EQ(frame->GetCorvoApplication(), &host);
    EXPECT_EQ(frame->GetEditorVersion(), QUILL_PROJECT_VERSION);
    EXPECT_EQ(host.AnnouncedResources(), std::vector<UINT>{160});
    ASSERT_EQ(host.Toolbars().size(), 1u);
    EXPECT_EQ(host.Toolbars()[0].buttons, (std::vector<UINT>{59413, 57664}));
    EXPECT_TRUE(component.Host().MessageBoxes().empty());

    // The document closes while its editor, host and store still exist. The main window pointer is
    // cleared before the local mainFrame goes out of scope, and both editors must be released
    // before the library can report S_OK.
    doc->OnCloseDocument();
    AfxSetMainWnd(nullptr);
    earlier->Release();
    editor->Release();
    EXPECT_EQ(entries.canUnloadNow(), S_OK);
}

TEST(ComponentVersion, LibraryFileCarriesTheProjectVersion)
{
    std::string version = CExecImageVersion(QUILL_EDITOR_LIBRARY).GetFileVersion();
    std::vector<std::string> parts = CExecImageVersion::ParseVersionString(version);
    // Stops here on an empty list, because front() on one is undefined. A version such as "1.0.0
    // (x86_64)" gives "1.0.0" as its first part.
    ASSERT_FALSE(parts.empty()) << version;
    EXPECT_EQ(parts.front(), QUILL_PROJECT_VERSION);
}

}  // namespace
}  // namespace quill::component::testing
