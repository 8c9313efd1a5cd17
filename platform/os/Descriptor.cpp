/*
 * Waits until a descriptor can be read or written, or until a time in milliseconds has run out.
 */
#include "platform/os/Descriptor.h"

#include <poll.h>

#include <cerrno>
#include <algorithm>
#include <chrono>

namespace os {

namespace {

bool WaitFor(int descriptor, short events, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Worked out anew after each signal: of 500 ms with 200 gone, about 300 remain.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd entry{descriptor, events, 0};
        const int ready = poll(&entry, 1, static_cast<int>(std::max<long long>(0, left.count())));
        if (ready > 0)
            return true;
        // A timeout answers false; a poll error other than an interruption answers true.
        if (ready == 0 || errno != EINTR)
            return ready != 0;
    }
}

}  // namespace

bool WaitReadable(int descriptor, int timeoutMs)
{
    return WaitFor(descriptor, POLLIN, timeoutMs);
}

bool WaitWritable(int descriptor, int timeoutMs)
{
    return WaitFor(descriptor, POLLOUT, timeoutMs);
}

}  // namespace os
