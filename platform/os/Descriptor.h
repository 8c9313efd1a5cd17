// Waiting on a descriptor that another library opened (a network socket).
#pragma once

namespace os {

// Waits until `descriptor` can be read without blocking, at most
// `timeoutMs` milliseconds; false when the time ran out first. A wait
// interrupted by a signal goes on for the time that is left.
bool WaitReadable(int descriptor, int timeoutMs);
// The same for writing.
bool WaitWritable(int descriptor, int timeoutMs);

}  // namespace os
