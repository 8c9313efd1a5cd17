/*
 * Looks up named settings in layers: values set by the program, then the environment, then the
 * caller's default. One mutex guards the shared map of program values; the environment is read
 * after it is released. CurrentUser and DebugEnabled build on GetSetting, so a value set later
 * takes effect at their next call.
 */
#include "platform/objsvc/Settings.h"

#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/os/Environment.h"

namespace objsvc {
namespace {

std::mutex& SettingsMutex()
{
    static std::mutex m;
    return m;
}

std::map<std::string, std::string>& Overrides()
{
    static std::map<std::string, std::string> values;
    return values;
}

}  // namespace

void SetSetting(const std::string& name, const std::string& value)
{
    std::lock_guard lock(SettingsMutex());
    Overrides()[name] = value;
}

void ClearSetting(const std::string& name)
{
    std::lock_guard lock(SettingsMutex());
    Overrides().erase(name);
}

std::string GetSetting(const std::string& name, const std::string& fallback)
{
    {
        std::lock_guard lock(SettingsMutex());
        auto it = Overrides().find(name);
        // A value set to the empty text still counts as set and hides the environment.
        if (it != Overrides().end())
            return it->second;
    }
    return os::VariableOr("QUILL_" + name, fallback);
}

int GetIntSetting(const std::string& name, int fallback)
{
    const std::string text = GetSetting(name, "");
    if (text.empty())
        return fallback;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number: "200" gives 200, while "200ms" stops at the m and gives the
    // fallback.
    return *end == '\0' ? static_cast<int>(value) : fallback;
}

std::string CurrentUser()
{
    // Asked at each call and before the account lookup, which is therefore not made while a USER
    // setting is present.
    std::string user = GetSetting("USER", "");
    if (!user.empty())
        return user;
    // The login of the process: looked up in the user directory (which may
    // be on the network) once.
    static const std::string account = os::AccountName();
    if (!account.empty())
        return account;
    return os::VariableOr("USER", "user");
}

}  // namespace objsvc

bool DebugEnabled()
{
    return objsvc::GetSetting("DEBUG", "0") == "1";
}
