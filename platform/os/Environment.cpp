/*
 * Wraps the C environment calls and the user database in std::string results, keeping a variable
 * that is unset apart from one that is set to an empty value.
 */
#include "platform/os/Environment.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace os {

std::optional<std::string> Variable(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    if (value == nullptr)
        return std::nullopt;
    return std::string(value);
}

std::string VariableOr(const std::string& name, const std::string& fallback)
{
    // A variable set to an empty value gives that empty value, not the fallback.
    return Variable(name).value_or(fallback);
}

void SetVariable(const std::string& name, const std::string& value) { setenv(name.c_str(), value.c_str(), 1); }


std::string AccountName()
{
    const passwd* pw = getpwuid(geteuid());
    return pw != nullptr && pw->pw_name != nullptr ? pw->pw_name : "";
}

}  // namespace os
