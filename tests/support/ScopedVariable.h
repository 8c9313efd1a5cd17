// An environment variable set or cleared for a scope: the value it had before
// (or its absence) comes back when the guard goes. ScopedVariable("TEMP", dir)
// sends the temporary files of what runs inside the scope to `dir`.
#pragma once

#include <optional>
#include <string>

namespace testsupport {

class ScopedVariable {
public:
    // Keeps the variable as it is, to be restored later.
    explicit ScopedVariable(std::string name);
    // Sets the variable to `value` for the scope.
    ScopedVariable(std::string name, const std::string& value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

    void Set(const std::string& value);
    void Unset();

private:
    std::string m_name;
    std::optional<std::string> m_before;
};

}  // namespace testsupport
