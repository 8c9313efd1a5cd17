// Folders for a process's temporary files that nobody else can look into.
#pragma once

#include <optional>
#include <string>

namespace os {

// A new folder inside `parent` under a random name, readable and writable by
// this user alone, that is removed with everything in it when the process
// that made it ends; the same folder for every call with the same `parent`
// while it exists. Nothing when it cannot be made.
std::optional<std::string> PrivateFolderIn(const std::string& parent);

}  // namespace os
