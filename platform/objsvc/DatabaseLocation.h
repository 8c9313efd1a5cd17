// Where a configuration database is, read once: a server's connection string
// (a "postgresql://" URI or "service=NAME") or a file path. The open hands
// this one value down instead of asking the text again.
#pragma once

#include <string>

namespace objsvc {

class DatabaseLocation {
public:
    explicit DatabaseLocation(std::string text);

    bool IsServer() const { return m_server; }
    // The location as given: a file path, or what the server connection is made with.
    const std::string& Text() const { return m_text; }
    // The location as messages may show it: a server URI without its password.
    const std::string& Shown() const { return m_shown; }

private:
    std::string m_text;
    std::string m_shown;
    bool m_server = false;
};

}  // namespace objsvc
