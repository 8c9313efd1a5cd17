/*
 * Checks who may take an object for change, within one process and between several. An owner is
 * identified by an address alone, so the tests pass the addresses of two integers in place of
 * documents. Requests go through LockObject, and EditorMiniUnLock gives a lock back. Locks are
 * also kept as rows in the shared database, which is how another process is seen to hold one. The
 * last test writes such rows itself to show which still count once their process may be gone.
 */
#include <gtest/gtest.h>

#include "platform/objsvc/ObjectServices.h"
#include "platform/os/Process.h"
#include "TestDb.h"
#include "tests/support/OtherProcessLock.h"

namespace {

namespace snap = objsvc::snapshot;

class LocksTest : public objsvc::test::DbTest {
protected:
    void SetUp() override
    {
        // The base fixture has to run first, because creating the object needs its store.
        DbTest::SetUp();
        object = objsvc::CreateObject(snap::kClassSTCode, "ST_CODE", "C1", kFlagInstance, {});
    }

    // Asks for the object on behalf of owner; the result is S_OK or the refusal code, and asking
    // again as the same owner succeeds.
    HRESULT Lock(const void* owner) { return CVersionSystem::GetInstance()->LockObject(object, owner, 1, 0, 0); }

    COidHandle<CpoPObject> object;
    // Only the addresses of these two matter, as distinct owners; their values are never read.
    int documentA = 0;
    int documentB = 0;
};

TEST_F(LocksTest, TwoOwnersCannotBothTakeAnObject)
{
    EXPECT_EQ(Lock(&documentA), S_OK);
    EXPECT_EQ(Lock(&documentA), S_OK);  // again by the same owner
    EXPECT_EQ(Lock(&documentB), OBJSVC_S_REFUSED);
    // The other combination of flags is refused as well while the first owner holds the object.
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
    // Adding the same object twice succeeds both times but stores it once, as the size check
    // shows.
    EXPECT_EQ(object->GetVersionInfo().AddAssociatedObject(other), S_OK);
    EXPECT_EQ(object->GetVersionInfo().AddAssociatedObject(other), S_OK);
    const auto associated = object->GetVersionInfo().GetAssociatedObjects();
    ASSERT_EQ(associated.size(), 1u);
    EXPECT_EQ(associated[0], other);
}

TEST_F(LocksTest, ALockOfAnotherProcessIsSeenAndReleased)
{
    // The helper process opens the same database file and locks the same object, so the refusals
    // below come from its lock and not from this process.
    testsupport::OtherProcessLock other(path, object.Stringify());
    ASSERT_TRUE(other.Locked());
    EXPECT_EQ(Lock(&documentA), OBJSVC_S_REFUSED);
    EXPECT_EQ(object->CanDelete(), OBJSVC_S_REFUSED);
    // Linking a question to the locked object counts as a change to it and is refused too.
    EXPECT_EQ(object->GetConnectionParam(kCnxQuestions).MayConnect(
                  objsvc::CreateObject(snap::kClassQuestion, "", "Q", 0, {})->GetConnectionParam(kCnxCode)),
              OBJSVC_S_REFUSED);
    ASSERT_TRUE(other.Release());
    EXPECT_EQ(Lock(&documentA), S_OK);
}

TEST_F(LocksTest, ALockLeftByAProcessThatEndedIsDropped)
{
    {
        // End stops the process without a release, so its lock is left behind and Lock has to find
        // out that the holder is gone.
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

// A lock row as another connection left it: which of them still hold.
TEST_F(LocksTest, ALockIsStaleOnlyWhenItsProcessOnThisMachineIsGone)
{
    const std::int64_t self = os::ProcessId();
    const std::int64_t started = os::ProcessStartTime(self);
    ASSERT_NE(started, 0);
    // The child exits at once, and waitpid collects it, so its id no longer belongs to a process
    // when the cases below use it.
    pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    waitpid(ended, nullptr, 0);
    const struct {
        const char* what;
        std::int64_t pid;
        std::string host;
        // The start time tells apart two processes that were given the same id one after the
        // other; 0 means it is not known, and then a live process is enough for the lock to hold.
        std::int64_t started;
        bool holds;
    } kCases[] = {
        {"a live process", self, os::HostName(), started, true},
        {"a live process of unknown start", self, os::HostName(), 0, true},
        {"a process that ended", ended, os::HostName(), 0, false},
        {"a later process given the same id", self, os::HostName(), started + 1, false},
        {"a process of another workstation", ended, "elsewhere.example", 0, true},
    };
    for (const auto& c : kCases) {
        // Writes the row directly, as if another connection had left it. A start time one above
        // the real one makes the lock stale, while a row from another host holds, because its
        // process cannot be looked up here.
        objsvc::CurrentStore().Db().PutLock({object.GetOid().Value(), "other-connection:0x1", c.pid, c.host, "ann", c.started});
        EXPECT_EQ(Lock(&documentA), c.holds ? OBJSVC_S_REFUSED : S_OK) << c.what;
        // Asks for a holder other than documentA. In the stale cases documentA has just taken the
        // lock itself, so the result is empty.
        const std::optional<objsvc::LockHolder> holder = objsvc::LockHolderOf(object, &documentA);
        EXPECT_EQ(holder.has_value(), c.holds) << c.what;
        if (holder) {
            EXPECT_EQ(holder->user + "@" + holder->host, "ann@" + c.host);
        }
        // Clears both the lock that documentA may have got and the row, so that each case starts
        // with a free object.
        CpoMiniLocksMngr::GetInstance()->EditorMiniUnLock(&documentA);
        objsvc::CurrentStore().Db().DeleteLock(object.GetOid().Value());
    }
}

}  // namespace
