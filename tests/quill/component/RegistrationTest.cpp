// Where the editor's registration is kept and what it holds.
#include "quill/component/ComponentIds.h"
#include "platform/hostsvc/EditorRegistry.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace quill::component {
namespace {

using namespace hostsvc;

// Runs the registry functions against a temporary HOME and XDG_CONFIG_HOME, so that entries land
// in a folder of the test's own. The tests first settle which folder is used, then write, read,
// list and remove entries in it. The order of the members matters: root refers to the path inside
// folder, and home is built from root.
class RegistrationTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(root / "home"); }

    testsupport::TempFolder folder{"quill-reg"};
    const std::filesystem::path& root = folder.path();
    testsupport::ScopedVariable home{"HOME", (root / "home").string()};
    testsupport::ScopedVariable xdg{"XDG_CONFIG_HOME"};
};

TEST_F(RegistrationTest, FolderFollowsXdgConfigHomeWhenAbsoluteElseHome)
{
    struct Case {
        const char* xdg;  // null: unset
        std::filesystem::path expected;
    };
    // A relative XDG_CONFIG_HOME counts as unset and falls back to HOME. The absolute folder need
    // not exist, as only its name is worked out.
    const Case cases[] = {
        {nullptr, root / "home/.config/vedra/editors"},
        {"relative/config", root / "home/.config/vedra/editors"},
        {"/abs/config", "/abs/config/vedra/editors"},
    };
    for (const Case& c : cases) {
        // Each case sets or unsets the variable itself, so no value carries over from the case
        // before.
        if (c.xdg != nullptr)
            xdg.Set(c.xdg);
        else
            xdg.Unset();
        EXPECT_EQ(RegistrationFolder(), c.expected.string()) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST_F(RegistrationTest, RoundTripAndRemovalOnlyByItsOwnName)
{
    xdg.Set((root / "config").string());
    EXPECT_FALSE(ReadRegistration(CLSID_QuillEditor));
    // Also creates the folders below config; the two streams further down rely on that, because an
    // ofstream creates no directories.
    ASSERT_TRUE(WriteRegistration(CLSID_QuillEditor, kEditorName, "/opt/quill/libquill_editor.so"));
    std::optional<EditorRegistration> entry = ReadRegistration(CLSID_QuillEditor);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->clsid, "{5E0C2B71-93A4-4D6E-B1F8-27C4D9A06E35}");
    EXPECT_EQ(entry->name, "Quill Editor");
    EXPECT_EQ(entry->library, "/opt/quill/libquill_editor.so");

    // A host lists whole registrations only: not a file of another name, nor one without a library.
    std::ofstream(root / "config/vedra/editors/{00000000-0000-0000-0000-000000000001}.editor")
        << "clsid={00000000-0000-0000-0000-000000000001}\nname=Half\n";
    // Holds all three fields, so only its file name can keep it off the list.
    std::ofstream(root / "config/vedra/editors/notes.txt") << "clsid=x\nname=y\nlibrary=z\n";
    std::vector<EditorRegistration> listed = ListRegistrations();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name, "Quill Editor");

    // Removal needs the matching name as well as the class identifier; a mismatch leaves the entry
    // in place.
    EXPECT_FALSE(RemoveRegistration(CLSID_QuillEditor, "Another Editor"));
    EXPECT_TRUE(ReadRegistration(CLSID_QuillEditor));
    EXPECT_TRUE(RemoveRegistration(CLSID_QuillEditor, kEditorName));
    EXPECT_FALSE(ReadRegistration(CLSID_QuillEditor));
    EXPECT_FALSE(RemoveRegistration(CLSID_QuillEditor, kEditorName));
}

TEST_F(RegistrationTest, RefusesValuesThatWouldBreakTheLayout)
{
    xdg.Set((root / "config").string());
    // Written as it stands, the line break would end the library line early and add a second name
    // line to the file.
    EXPECT_FALSE(WriteRegistration(CLSID_QuillEditor, kEditorName, "/tmp/x.so\nname=Evil"));
    EXPECT_FALSE(ReadRegistration(CLSID_QuillEditor));
}

}  // namespace
}  // namespace quill::component
