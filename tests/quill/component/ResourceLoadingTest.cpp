// Loading the resource module by name, the message when it is missing, and
// the guard that makes it current.
#include "quill/component/HandleResources.h"
#include "quill/component/SetResourceHandle.h"

#include "host/ui/ScriptedHostUi.h"
#include "platform/afx/MessageBox.h"
#include "quill/resources/ResourceModule.h"

#include <gtest/gtest.h>

namespace {

// Follows a resource module from its registration under a file name, through loading by
// CHandleResources, to CSetResourceHandle making one current. The scripted UI records the message
// boxes, so a test can count what the user was told. Registered modules and the current handle
// outlive a test, so each test undoes what it set.
TEST(HandleResources, LoadsTheLanguageFileOfABaseNameAndFreesItAtTheEnd)
{
    hostui::ScriptedHostUi ui;
    quill::RegisterResourceModuleFile();
    HINSTANCE module = nullptr;
    {
        CHandleResources loader;
        module = loader.Load("QuillRes");
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(loader.ModuleName(), "QuillRes.ENU");
        EXPECT_EQ(loader.Module(), module);
        // A balanced load and free: it proves the module is loaded and leaves the loader's own
        // hold untouched.
        EXPECT_EQ(AfxFreeLibrary(AfxLoadLibrary("QuillRes.ENU")), TRUE) << "still loaded while the loader lives";
    }
    EXPECT_EQ(AfxFreeLibrary(module), FALSE) << "the loader freed it";
    EXPECT_TRUE(ui.MessageBoxes().empty());
    afx::UnregisterLoadableModule("QuillRes.ENU");
}

TEST(HandleResources, MissingFileIsToldOnceWithItsNameAndEmptyNameLoadsNothing)
{
    hostui::ScriptedHostUi ui;
    struct Case {
        const char* name;
        const char* told;  // null: nothing shown
    };
    // A name without an extension gets .ENU, so "QuillRes" is reported as QuillRes.ENU, while
    // "Other.DEU" keeps its own.
    const Case cases[] = {
        {"", nullptr},
        {"QuillRes", "HandleResources(): LoadLibrary FAILED=QuillRes.ENU"},
        {"Other.DEU", "HandleResources(): LoadLibrary FAILED=Other.DEU"},
    };
    for (const Case& c : cases) {
        // The cases share one UI, so the boxes of the case before must go or the count would be
        // off.
        ui.ClearRecords();
        CHandleResources loader;
        EXPECT_EQ(loader.Load(c.name), nullptr) << c.name;
        ASSERT_EQ(ui.MessageBoxes().size(), c.told != nullptr ? 1u : 0u) << c.name;
        if (c.told != nullptr) {
            EXPECT_EQ(ui.MessageBoxes()[0].text, c.told);
            EXPECT_EQ(ui.MessageBoxes()[0].type & MB_TYPEMASK, MB_OK);
        }
    }
}

TEST(SetResourceHandle, MakesAModuleCurrentForItsLifetimeAndANullOneChangesNothing)
{
    afx::ResourceModule outer("outer"), inner("inner");
    AfxSetResourceHandle(&outer);
    {
        CSetResourceHandle guard(&inner);
        EXPECT_EQ(AfxGetResourceHandle(), &inner);
        // Ends before guard does, in reverse order of declaration, and the outer module must still
        // come back after both.
        CSetResourceHandle none(nullptr);
        EXPECT_EQ(AfxGetResourceHandle(), &inner);
    }
    EXPECT_EQ(AfxGetResourceHandle(), &outer);
    // The handle points to a local module, so it is cleared before that module is destroyed.
    AfxSetResourceHandle(nullptr);
}

}  // namespace
