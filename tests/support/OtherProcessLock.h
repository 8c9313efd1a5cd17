// Another process on the same database file that locks one object for
// editing and holds the lock until it is told to release it, told to end, or
// destroyed (it then ends without releasing, as a crashed editor would).
#pragma once

#include <string>
#include <sys/types.h>

namespace testsupport {

class OtherProcessLock {
public:
    // Starts the process and waits until it has tried to take the lock.
    OtherProcessLock(const std::string& databasePath, const std::string& oid);
    ~OtherProcessLock();
    OtherProcessLock(const OtherProcessLock&) = delete;
    OtherProcessLock& operator=(const OtherProcessLock&) = delete;

    // Whether the process holds the lock.
    bool Locked() const { return m_answer == 'L'; }
    // Whether the lock was refused (someone else holds it).
    bool Refused() const { return m_answer == 'R'; }

    // Has the process release its lock; true once it says it did.
    bool Release();
    // Has the process end without releasing, and waits for it.
    void End();

private:
    [[noreturn]] void RunChild(const std::string& databasePath, const std::string& oid);
    char Read();
    void Tell(char order);

    int m_toChild[2] = {-1, -1};
    int m_toParent[2] = {-1, -1};
    pid_t m_pid = -1;
    char m_answer = '?';
};

}  // namespace testsupport
