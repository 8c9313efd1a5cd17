// The process environment: reading and setting variables, the login name.
#pragma once

#include <optional>
#include <string>

namespace os {

// The variable's value; nothing when it is not set.
std::optional<std::string> Variable(const std::string& name);
// The variable's value; empty when it is not set.
std::string VariableOr(const std::string& name, const std::string& fallback = {});
void SetVariable(const std::string& name, const std::string& value);

// The login name of the process's effective user from the user database;
// empty when it has none there.
std::string AccountName();

}  // namespace os
