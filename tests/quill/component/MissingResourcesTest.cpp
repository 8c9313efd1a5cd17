// The component's library started without its resource module beside it: the
// user is told once, and every message still comes from the component's own
// string table.
#include "tests/quill/component/LoadedComponent.h"

#include "platform/afx/MessageBox.h"
#include "platform/afx/Resources.h"
#include "quill/resources/StringTable.h"

#include <filesystem>

namespace quill::component::testing {
namespace {

// A copy of the library in a folder of its own, without the resource module.
std::string LonelyLibraryCopy()
{
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("quill-lonely-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::path copy = folder / std::filesystem::path(QUILL_EDITOR_LIBRARY).filename();
    std::filesystem::copy_file(QUILL_EDITOR_LIBRARY, copy, std::filesystem::copy_options::overwrite_existing);
    return copy.string();
}

class MissingResourcesTest : public ::testing::Test {
protected:
    static void TearDownTestSuite() { std::filesystem::remove_all(std::filesystem::path(Component().Path()).parent_path()); }
    static LoadedComponent& Component()
    {
        static const std::string path = LonelyLibraryCopy();
        return LoadedComponent::Open(path);
    }
};

TEST_F(MissingResourcesTest, ToldOnceWithTheFileName)
{
    ASSERT_NE(Component().Handle(), nullptr);
    const auto& boxes = Component().Host().MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "HandleResources(): LoadLibrary FAILED=QuillRes.ENU");
    EXPECT_EQ(boxes[0].type & MB_TYPEMASK, MB_OK);
}

TEST_F(MissingResourcesTest, EveryMessageStillLoads)
{
    ASSERT_NE(Component().Handle(), nullptr);
    ASSERT_EQ(AfxGetResourceHandle(), nullptr);
    for (const StringEntry& entry : StringTableEntries()) {
        std::string text;
        ASSERT_TRUE(AfxLoadString(entry.id, text)) << entry.id;
        EXPECT_EQ(text, entry.text) << entry.id;
    }
    EXPECT_EQ(Component().Host().MessageBoxes().size(), 1u);
}

}  // namespace
}  // namespace quill::component::testing
