/*
 * Checks the rights that the security manager grants when the user is named by a setting. A test
 * acts as the creator of the database while the setting is clear and as another user once it is
 * set, then asks about plain access, single menu items or a whole menu. Viewer may not change
 * rights, so a grant that is to succeed is made with the setting clear. The manager is one shared
 * object whose answers depend on the setting and on the current store.
 */
#include <gtest/gtest.h>

#include "platform/objsvc/ObjectServices.h"
#include "TestDb.h"

namespace {

namespace snap = objsvc::snapshot;

class FakeMenu : public objsvc::IMenuItems {
public:
    // items_ must stay declared before enabled_: members are set in that order, and enabled_ takes
    // its size from items_ after the move. Every item starts enabled.
    explicit FakeMenu(std::vector<std::string> items) : items_(std::move(items)), enabled_(items_.size(), true) {}
    int GetItemCount() const override { return static_cast<int>(items_.size()); }
    std::string GetItemText(int index) const override { return items_[index]; }
    void EnableItem(int index, bool enabled) override { enabled_[index] = enabled; }
    std::vector<bool> Enabled() const { return enabled_; }

private:
    std::vector<std::string> items_;
    std::vector<bool> enabled_;
};

class RightsTest : public objsvc::test::DbTest {
protected:
    void SetUp() override
    {
        if (testsupport::OnServer())
            GTEST_SKIP() << "users named by the USER setting; on a server the user is the login (ServerRightsTest)";
        DbTest::SetUp();
        object = objsvc::CreateObject(snap::kClassSTCode, "ST_CODE", "C1", kFlagInstance, {});
        ASSERT_EQ(security->SetUserRights("viewer", {"Read"}), S_OK);
    }
    void TearDown() override
    {
        // The setting outlives a test and would name the user of the next one.
        objsvc::ClearSetting("USER");
        DbTest::TearDown();
    }

    int Access(const std::string& item)
    {
        // Starts at a value that is neither yes (1) nor no (0), so an answer never given fails the
        // comparison.
        int access = -1;
        EXPECT_EQ(security->GetMenuAccess(object, item, access), S_OK);
        return access;
    }

    CSecMgr* security = CSecMgr::GetInstance();
    COidHandle<CpoPObject> object;
};

TEST_F(RightsTest, TheCreatorHoldsEveryRight)
{
    EXPECT_EQ(security->ValidateAccess("Write", object, 0), S_OK);
    EXPECT_EQ(Access("Cu&t\tCtrl+X"), 1);
    EXPECT_EQ(Access("Syntax Check and Compile..."), 1);
    // Nobody writes a read-only object.
    object->SetReadOnly(true);
    EXPECT_EQ(security->ValidateAccess("Write", object, 0), OBJSVC_E_ACCESSDENIED);
    EXPECT_EQ(security->ValidateAccess("Read", object, 0), S_OK);
    EXPECT_EQ(Access("Paste"), 0);
}

TEST_F(RightsTest, AReadOnlyUserMayLookButNotChange)
{
    objsvc::SetSetting("USER", "viewer");
    EXPECT_EQ(security->ValidateAccess("Write", object, 0), OBJSVC_E_ACCESSDENIED);
    EXPECT_EQ(security->ValidateAccess("Read", object, 0), S_OK);
    EXPECT_EQ(Access("Cut"), 0);
    EXPECT_EQ(Access("Paste"), 0);
    EXPECT_EQ(Access("Syntax Check and Compile..."), 0);
    EXPECT_EQ(Access("Print Setup..."), 1);
    EXPECT_EQ(Access("Print Expanded..."), 1);

    // Undo and Paste would change the object and end up disabled; the ampersand and the shortcut
    // after the tab do not hide what they are. Copy, Find and the item with empty text stay
    // enabled.
    FakeMenu menu({"&Undo\tCtrl+Z", "", "&Copy\tCtrl+C", "&Paste\tCtrl+V", "&Find...\tCtrl+F"});
    EXPECT_EQ(security->DisableMenuItems(object, menu), S_OK);
    EXPECT_EQ(menu.Enabled(), (std::vector<bool>{false, true, true, false, true}));

    // Managing users needs the right to change.
    EXPECT_EQ(security->SetUserRights("viewer", {"Read", "Write"}), OBJSVC_E_ACCESSDENIED);
}

TEST_F(RightsTest, AnUnknownUserMayDoNothing)
{
    objsvc::SetSetting("USER", "stranger");
    EXPECT_EQ(security->ValidateAccess("Read", object, 0), OBJSVC_E_ACCESSDENIED);
    EXPECT_EQ(Access("Print Setup..."), 0);
}

// Rights are read once and kept between keys; a change by another connection
// to the file (as another process makes it) or by this one, and a change
// rolled back, are seen at the next check.
TEST_F(RightsTest, KeptRightsFollowChangesByThisAndOtherConnections)
{
    objsvc::SetSetting("USER", "viewer");
    EXPECT_EQ(security->ValidateAccess("Write", object, 0), OBJSVC_E_ACCESSDENIED);
    auto other = objsvc::Store::Open(path, objsvc::OpenMode::Existing);
    {
        // Makes the second connection the current one for this block. The grant is made as
        // creator, since viewer may not change rights.
        objsvc::StoreScope scope(*other);
        objsvc::ClearSetting("USER");
        ASSERT_EQ(security->SetUserRights("viewer", {"Read", "Write"}), S_OK);
        objsvc::SetSetting("USER", "viewer");
    }
    EXPECT_EQ(security->ValidateAccess("Write", object, 0), S_OK);

    objsvc::ClearSetting("USER");
    ASSERT_EQ(security->SetUserRights("viewer", {"Read"}), S_OK);
    objsvc::SetSetting("USER", "viewer");
    EXPECT_EQ(security->ValidateAccess("Write", object, 0), OBJSVC_E_ACCESSDENIED);

    objsvc::ClearSetting("USER");
    objsvc::RunTransaction("grant", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("RightsTest"),
                           [&](CTransToken& token) {
                               ASSERT_EQ(security->SetUserRights("viewer", {"Read", "Write"}), S_OK);
                               // The setting is not part of the transaction: after the abort the
                               // user is still viewer, now without the grant.
                               objsvc::SetSetting("USER", "viewer");
                               EXPECT_EQ(security->ValidateAccess("Write", object, 0), S_OK);
                               token.Abort();
                           });
    EXPECT_EQ(security->ValidateAccess("Write", object, 0), OBJSVC_E_ACCESSDENIED);
}

TEST_F(RightsTest, NothingIsGrantedWithoutADatabase)
{
    objsvc::Store::SetCurrent(nullptr);
    EXPECT_EQ(security->ValidateAccess("Read", COidHandleBase(), 0), OBJSVC_E_ACCESSDENIED);
    // Puts the fixture's store back before the teardown.
    store->MakeCurrent();
}

}  // namespace
