/*
 * Forks a child that opens the database itself, tries to lock one object and reports the outcome
 * as a single byte. Two pipes carry everything: orders go down one, answers come back on the
 * other. The constructor blocks until the first answer, so the lock state is settled once it
 * returns.
 */
#include "tests/support/OtherProcessLock.h"

#include "platform/objsvc/ObjectServices.h"

#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {
namespace {

constexpr char kRelease = 'u';
constexpr char kEnd = 'x';

HRESULT LockForEditing(const std::string& oid, const void* owner)
{
    COidHandle<CpoPObject> handle;
    handle.DeStringify(oid);
    // Stays a failure if the transaction never runs the body, so the caller then reports a
    // refusal.
    HRESULT hr = E_FAIL;
    objsvc::RunTransaction("OtherProcessLock", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("OtherProcessLock"),
                           [&](CTransToken&) { hr = CVersionSystem::GetInstance()->LockObject(handle, owner, 1, 0, 0); });
    return hr;
}

}  // namespace

OtherProcessLock::OtherProcessLock(const std::string& databasePath, const std::string& oid)
{
    if (pipe(m_toChild) != 0 || pipe(m_toParent) != 0)
        throw std::runtime_error("cannot make the pipes to the other process");
    m_pid = fork();
    if (m_pid == 0)
        RunChild(databasePath, oid);
    // Dropping the child's ends lets Read meet end of file, not block, if the child dies.
    close(m_toChild[0]);
    close(m_toParent[1]);
    m_answer = Read();
}

OtherProcessLock::~OtherProcessLock()
{
    // Must come before waitpid: closing the pipe ends the child's wait for an order, so it can
    // exit.
    close(m_toChild[1]);
    close(m_toParent[0]);
    if (m_pid > 0)
        waitpid(m_pid, nullptr, 0);
}

bool OtherProcessLock::Release()
{
    Tell(kRelease);
    return Read() == 'U';
}

void OtherProcessLock::End()
{
    Tell(kEnd);
    waitpid(m_pid, nullptr, 0);
    // Keeps the destructor from waiting for the same child again.
    m_pid = -1;
}

char OtherProcessLock::Read()
{
    char c = 0;
    return read(m_toParent[0], &c, 1) == 1 ? c : '?';
}

void OtherProcessLock::Tell(char order) { (void)!write(m_toChild[1], &order, 1); }

// Answers 'L' (locked), 'R' (refused) or 'F' (failed), then waits for an
// order; releases on kRelease and answers 'U'.
void OtherProcessLock::RunChild(const std::string& databasePath, const std::string& oid)
{
    close(m_toChild[1]);
    close(m_toParent[0]);
    // Its address identifies the lock's owner, so locking and unlocking must pass the same one.
    static int owner = 0;
    char answer = 'F';
    try {
        auto store = objsvc::Store::Open(databasePath, objsvc::OpenMode::Existing);
        store->MakeCurrent();
        answer = LockForEditing(oid, &owner) == S_OK ? 'L' : 'R';
        (void)!write(m_toParent[1], &answer, 1);
        char order = 0;
        if (read(m_toChild[0], &order, 1) == 1 && order == kRelease) {
            CpoMiniLocksMngr::GetInstance()->EditorMiniUnLock(&owner);
            (void)!write(m_toParent[1], "U", 1);
        }
    } catch (...) {
        (void)!write(m_toParent[1], &answer, 1);
    }
    // Skips the exit handlers and stream buffers inherited from the test process.
    _exit(0);
}

}  // namespace testsupport
