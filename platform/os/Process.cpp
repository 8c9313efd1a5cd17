#include "platform/os/Process.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace os {

std::int64_t ProcessId() { return static_cast<std::int64_t>(getpid()); }

std::string HostName()
{
    char name[256] = {};
    gethostname(name, sizeof name - 1);
    return name;
}

bool ProcessHasEnded(std::int64_t pid) { return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

std::string ExecutablePath()
{
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof path)
        return {};
    return std::string(path, static_cast<std::size_t>(n));
}

}  // namespace os
