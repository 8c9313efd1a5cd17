// Loading an editor component through its exported entry points.
#include "host/ui/ComponentLibrary.h"

#include <gtest/gtest.h>

namespace {

TEST(ComponentLibrary, EntryPointsAreFoundAndCalled)
{
    std::string error;
    auto library = hostui::ComponentLibrary::Load(TEST_COMPONENT_PATH, error);
    ASSERT_NE(library, nullptr) << error;
    CLSID known{0x42, 0, 0, {}};
    CLSID other{0x43, 0, 0, {}};
    // out starts as its own address, so the nullptr check below proves that the component cleared
    // it rather than that it was never set.
    void* out = &out;
    EXPECT_EQ(library->GetClassObject(known, IID_IClassFactory, &out), E_NOINTERFACE);
    // The component answers E_NOINTERFACE for 0x42 and CLASS_E_CLASSNOTAVAILABLE for others, so
    // the two codes show that the class id arrived intact.
    EXPECT_EQ(library->ClassObjectEntry()(other, IID_IClassFactory, &out), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(library->RegisterServer(), S_OK);
    // The component counts registrations and may unload only at zero, so this answer depends on
    // the RegisterServer call before it.
    EXPECT_EQ(library->CanUnloadNow(), S_FALSE);
    EXPECT_EQ(library->UnregisterServer(), S_OK);
    EXPECT_EQ(library->CanUnloadNow(), S_OK);
}

TEST(ComponentLibrary, FailuresSayWhy)
{
    std::string error;
    EXPECT_EQ(hostui::ComponentLibrary::Load("/no/such/libquill.so", error), nullptr);
    EXPECT_NE(error.find("cannot load /no/such/libquill.so"), std::string::npos) << error;
    EXPECT_EQ(hostui::ComponentLibrary::Load(TEST_NOT_A_COMPONENT_PATH, error), nullptr);
    EXPECT_NE(error.find("not an editor component"), std::string::npos) << error;
}

}  // namespace
