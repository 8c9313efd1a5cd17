// Opening a configuration database for a command.
#pragma once

#include <functional>
#include <string>

#include "platform/objsvc/Store.h"

namespace cli {

// Opens the configuration database at `path`, which must exist, makes it the
// current store and runs `work` on it. Every failure ends the command with a
// CommandError that names `path`.
void WithConfiguration(const std::string& path, const std::function<void(objsvc::Store& store)>& work);

}  // namespace cli
