#include <gtest/gtest.h>

#include "platform/objsvc/ObjectServices.h"
#include "TestDb.h"
#include "tests/support/OtherProcessLock.h"

namespace {

namespace snap = objsvc::snapshot;

class LocksTest : public objsvc::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        object = objsvc::CreateObject(snap::kClassSTCode, "ST_CODE", "C1", kFlagInstance, {});
    }

    HRESULT Lock(const void* owner) { return CVersionSystem::GetInstance()->LockObject(object, owner, 1, 0, 0); }

    COidHandle<CpoPObject> object;
    int documentA = 0;
    int documentB = 0;
};

TEST_F(LocksTest, TwoOwnersCannotBothTakeAnObject)
{
    EXPECT_EQ(Lock(&documentA), S_OK);
    EXPECT_EQ(Lock(&documentA), S_OK);  // again by the same owner
    EXPECT_EQ(Lock(&documentB), OBJSVC_S_REFUSED);
    EXPECT_EQ(CVersionSystem::GetInstance()->LockObject(object, &documentB, 0, 1, 0), OBJSVC_S_REFUSED);

    CpoMiniLocksMngr* locks = CpoMiniLocksMngr::GetInstance();
    locks->SetReleaseScope(2);
    EXPECT_EQ(locks->EditorMiniUnLock(&documentB), S_OK);  // holds nothing: no effect
    EXPECT_EQ(Lock(&documentB), OBJSVC_S_REFUSED);
    EXPECT_EQ(locks->EditorMiniUnLock(&documentA), S_OK);
    EXPECT_EQ(Lock(&documentB), S_OK);
}

TEST_F(LocksTest, ReadOnlyObjectsAreNotTakenForChange)
{
    object->SetReadOnly(true);
    EXPECT_EQ(Lock(&documentA), OBJSVC_S_REFUSED);
    EXPECT_EQ(object->CanDelete(), OBJSVC_S_REFUSED);
}

TEST_F(LocksTest, VersionInfoKeepsAssociatedObjects)
{
    const auto other = objsvc::CreateObject(snap::kClassSEQ, "MON", "S1", kFlagInstance, {});
    EXPECT_TRUE(CVersionSystem::GetInstance()->IsEnabled());
    ASSERT_TRUE(object->IsVersionable());
    EXPECT_EQ(object->GetVersionInfo().AddAssociatedObject(other), S_OK);
    EXPECT_EQ(object->GetVersionInfo().AddAssociatedObject(other), S_OK);
    const auto associated = object->GetVersionInfo().GetAssociatedObjects();
    ASSERT_EQ(associated.size(), 1u);
    EXPECT_EQ(associated[0], other);
}

TEST_F(LocksTest, ALockOfAnotherProcessIsSeenAndReleased)
{
    testsupport::OtherProcessLock other(path, object.Stringify());
    ASSERT_TRUE(other.Locked());
    EXPECT_EQ(Lock(&documentA), OBJSVC_S_REFUSED);
    EXPECT_EQ(object->CanDelete(), OBJSVC_S_REFUSED);
    EXPECT_EQ(object->GetConnectionParam(kCnxQuestions).MayConnect(
                  objsvc::CreateObject(snap::kClassQuestion, "", "Q", 0, {})->GetConnectionParam(kCnxCode)),
              OBJSVC_S_REFUSED);
    ASSERT_TRUE(other.Release());
    EXPECT_EQ(Lock(&documentA), S_OK);
}

TEST_F(LocksTest, ALockLeftByAProcessThatEndedIsDropped)
{
    {
        testsupport::OtherProcessLock other(path, object.Stringify());
        ASSERT_TRUE(other.Locked());
        other.End();
    }
    EXPECT_EQ(Lock(&documentA), S_OK);
}

TEST_F(LocksTest, AnotherProcessIsRefusedWhileThisOneHoldsTheLock)
{
    ASSERT_EQ(Lock(&documentA), S_OK);
    testsupport::OtherProcessLock other(path, object.Stringify());
    EXPECT_TRUE(other.Refused());
}

}  // namespace
