/*
 * Answers questions about processes from system calls and from /proc, turning a failed lookup into
 * an empty string or 0.
 */
#include "platform/os/Process.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace os {

std::int64_t ProcessId() { return static_cast<std::int64_t>(getpid()); }

std::string HostName()
{
    char name[256] = {};
    // The last byte is left out and stays zero, so a name cut short is still terminated.
    gethostname(name, sizeof name - 1);
    return name;
}

// Signal 0 is never delivered, it only tests the id. A refusal for lack of permission means the
// process exists, so only ESRCH counts as ended.
bool ProcessHasEnded(std::int64_t pid) { return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

std::int64_t ProcessStartTime(std::int64_t pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%lld/stat", static_cast<long long>(pid));
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr)
        return 0;
    char line[1024] = {};
    const std::size_t n = std::fread(line, 1, sizeof line - 1, file);
    std::fclose(file);
    line[n] = '\0';
    // The program name (field 2) may hold spaces and parentheses: the fields
    // after it start at its last ')'. The start time is field 22.
    const char* at = std::strrchr(line, ')');
    if (at == nullptr)
        return 0;
    // Each round moves to the space before the next field: 20 rounds lead from the end of field 2
    // to the space before field 22.
    for (int field = 2; field < 22 && at != nullptr; ++field)
        at = std::strchr(at + 1, ' ');
    return at != nullptr ? std::strtoll(at + 1, nullptr, 10) : 0;
}

std::string ExecutablePath()
{
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path);
    // readlink adds no terminator and cuts silently, so a result that fills the buffer may be
    // incomplete and is refused.
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof path)
        return {};
    return std::string(path, static_cast<std::size_t>(n));
}

}  // namespace os
