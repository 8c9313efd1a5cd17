// This process and others on this machine: ids, the machine's name, whether a
// process still runs, the program's own file.
#pragma once

#include <cstdint>
#include <string>

namespace os {

std::int64_t ProcessId();
// The machine's host name; empty when the system does not say.
std::string HostName();
// Whether no process with this id runs on this machine any more.
bool ProcessHasEnded(std::int64_t pid);
// When the process `pid` of this machine started, in the system's clock ticks
// since the machine booted; 0 when no such process runs or the system does not
// say. Together with the id it tells a process apart from a later one that
// was given the same id.
std::int64_t ProcessStartTime(std::int64_t pid);
// The path of the running program's file; empty when the system does not say.
std::string ExecutablePath();

}  // namespace os
