#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/objsvc/ObjectServices.h"
#include "platform/os/Process.h"
#include "TestDb.h"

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

// A second process on the same file: it locks the object, says so on a
// pipe, and waits for a byte before it releases (or just ends, when told 'x').
class OtherProcess {
public:
    OtherProcess(const std::string& path, const std::string& oid)
    {
        if (pipe(toChild_) != 0 || pipe(toParent_) != 0)
            throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0)
            RunChild(path, oid);
        close(toChild_[0]);
        close(toParent_[1]);
    }
    ~OtherProcess()
    {
        close(toChild_[1]);
        close(toParent_[0]);
        if (pid_ > 0)
            waitpid(pid_, nullptr, 0);
    }

    char Read()
    {
        char c = 0;
        return read(toParent_[0], &c, 1) == 1 ? c : '?';
    }
    void Tell(char c) { (void)!write(toChild_[1], &c, 1); }
    void Wait()
    {
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    [[noreturn]] void RunChild(const std::string& path, const std::string& oid)
    {
        char result = 'F';
        try {
            auto store = objsvc::Store::Open(path, objsvc::OpenMode::Existing);
            store->MakeCurrent();
            COidHandleBase handle;
            handle.DeStringify(oid);
            static int owner = 0;
            result = CVersionSystem::GetInstance()->LockObject(handle, &owner, 1, 0, 0) == S_OK ? 'L' : 'R';
            (void)!write(toParent_[1], &result, 1);
            char order = 0;
            (void)!read(toChild_[0], &order, 1);
            if (order == 'u') {
                CpoMiniLocksMngr::GetInstance()->EditorMiniUnLock(&owner);
                (void)!write(toParent_[1], "U", 1);
            }
        } catch (...) {
            (void)!write(toParent_[1], &result, 1);
        }
        _exit(0);
    }

    int toChild_[2] = {-1, -1};
    int toParent_[2] = {-1, -1};
    pid_t pid_ = -1;
};

TEST_F(LocksTest, ALockOfAnotherProcessIsSeenAndReleased)
{
    OtherProcess other(path, object.Stringify());
    ASSERT_EQ(other.Read(), 'L');
    EXPECT_EQ(Lock(&documentA), OBJSVC_S_REFUSED);
    EXPECT_EQ(object->CanDelete(), OBJSVC_S_REFUSED);
    EXPECT_EQ(object->GetConnectionParam(kCnxQuestions).MayConnect(
                  objsvc::CreateObject(snap::kClassQuestion, "", "Q", 0, {})->GetConnectionParam(kCnxCode)),
              OBJSVC_S_REFUSED);
    other.Tell('u');
    ASSERT_EQ(other.Read(), 'U');
    EXPECT_EQ(Lock(&documentA), S_OK);
}

TEST_F(LocksTest, ALockLeftByAProcessThatEndedIsDropped)
{
    {
        OtherProcess other(path, object.Stringify());
        ASSERT_EQ(other.Read(), 'L');
        other.Tell('x');
        other.Wait();
    }
    EXPECT_EQ(Lock(&documentA), S_OK);
}

TEST_F(LocksTest, AnotherProcessIsRefusedWhileThisOneHoldsTheLock)
{
    ASSERT_EQ(Lock(&documentA), S_OK);
    OtherProcess other(path, object.Stringify());
    EXPECT_EQ(other.Read(), 'R');
    other.Tell('x');
}

// A lock row as another connection left it: which of them still hold.
TEST_F(LocksTest, ALockIsStaleOnlyWhenItsProcessOnThisMachineIsGone)
{
    const std::int64_t self = os::ProcessId();
    const std::int64_t started = os::ProcessStartTime(self);
    ASSERT_NE(started, 0);
    pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    waitpid(ended, nullptr, 0);
    const struct {
        const char* what;
        std::int64_t pid;
        std::string host;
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
        objsvc::CurrentStore().Db().PutLock({object.GetOid().Value(), "other-connection:0x1", c.pid, c.host, "ann", c.started});
        EXPECT_EQ(Lock(&documentA), c.holds ? OBJSVC_S_REFUSED : S_OK) << c.what;
        const std::optional<objsvc::LockHolder> holder = objsvc::LockHolderOf(object, &documentA);
        EXPECT_EQ(holder.has_value(), c.holds) << c.what;
        if (holder) {
            EXPECT_EQ(holder->user + "@" + holder->host, "ann@" + c.host);
        }
        CpoMiniLocksMngr::GetInstance()->EditorMiniUnLock(&documentA);
        objsvc::CurrentStore().Db().DeleteLock(object.GetOid().Value());
    }
}

}  // namespace
