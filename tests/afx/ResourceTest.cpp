// Resource lookups: the current module first, then the chain; loadable modules by name.
#include "platform/afx/AfxRes.h"
#include "platform/afx/Resources.h"

#include <gtest/gtest.h>

namespace {

TEST(Resources, CurrentModuleIsSearchedBeforeTheChain)
{
    afx::ResourceModule own("own");
    own.AddString(206, "File could not be opened ");
    own.AddString(1, "own one");
    afx::ResourceModule other("other");
    other.AddString(1, "other one");
    // This puts the module on the chain without making it current, which is why the current handle
    // is null again once the guard is gone.
    AfxAddResourceModule(&own);

    EXPECT_EQ(AfxLoadString(206), "File could not be opened ");
    EXPECT_EQ(AfxLoadString(1), "own one");
    {
        AfxResourceGuard guard(&other);
        EXPECT_EQ(AfxGetResourceHandle(), &other);
        // Both modules hold string 1, so the answer shows which one is asked first.
        EXPECT_EQ(AfxLoadString(1), "other one");
        EXPECT_EQ(AfxLoadString(206), "File could not be opened ") << "falls back to the chain";
    }
    EXPECT_EQ(AfxGetResourceHandle(), nullptr);
    {
        AfxResourceGuard nothing(nullptr);
        EXPECT_EQ(AfxGetResourceHandle(), nullptr);
    }
    // Starts out filled to show that a failed load clears the string.
    std::string missing = "x";
    EXPECT_FALSE(AfxLoadString(4711, missing));
    EXPECT_EQ(missing, "");
    // The chain was given the address of a local object, so it has to be taken off before the test
    // ends.
    AfxRemoveResourceModule(&own);
    EXPECT_EQ(AfxLoadString(206), "");
    EXPECT_EQ(AfxLoadString(AFX_IDS_ALLFILTER), "All Files (*.*)") << "the framework's own strings come last";
}

TEST(Resources, LoadableModulesOpenByNameWithoutRegardToCase)
{
    // The function builds the module when it is loaded; the registration itself lasts until the
    // unregister call below.
    afx::RegisterLoadableModule("QuillRes.ENU", [] {
        auto m = std::make_unique<afx::ResourceModule>("QuillRes.ENU");
        m->AddString(225, "Database action failed");
        return m;
    });
    HINSTANCE a = AfxLoadLibrary("quillres.enu");
    // The second load returns the same module and counts once more, so it takes two frees to
    // release it and the third one fails.
    HINSTANCE b = AfxLoadLibrary("QuillRes.ENU");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(*a->FindString(225), "Database action failed");
    EXPECT_EQ(AfxLoadLibrary("Missing.ENU"), nullptr);
    EXPECT_TRUE(AfxFreeLibrary(a));
    EXPECT_TRUE(AfxFreeLibrary(b));
    EXPECT_FALSE(AfxFreeLibrary(b)) << "already freed";
    afx::UnregisterLoadableModule("QuillRes.ENU");
    EXPECT_EQ(AfxLoadLibrary("QuillRes.ENU"), nullptr);
}

TEST(Resources, FormatStringsReplaceEveryMarker)
{
    afx::ResourceModule module("strings");
    module.AddString(1, "Save changes to %1?");
    module.AddString(2, "%1 and %2, %1 again");
    AfxResourceGuard guard(&module);
    std::string text;
    AfxFormatString1(text, 1, "B1");
    EXPECT_EQ(text, "Save changes to B1?");
    // The first value is itself a marker. Replacing %1 and then %2 over the whole text would give
    // "b and b, b again", so the text has to be filled in one pass.
    AfxFormatString2(text, 2, "%2", "b");
    EXPECT_EQ(text, "%2 and b, %2 again") << "a value that holds a marker is not expanded again";
}

}  // namespace
