// Whether the desktop host can show windows: a display server is named in the
// environment, or a Qt platform is chosen explicitly.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vedra {

// Reads one environment variable; nothing when it is unset or empty.
using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;

bool HasDisplay(const EnvironmentReader& environment);
// vedra's exit status when there is none, so that scripts can tell it from a failure.
constexpr int kNoDisplayStatus = 3;
// The one line printed when there is none.
std::string NoDisplayMessage();

}  // namespace vedra
