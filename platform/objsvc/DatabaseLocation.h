// Where a configuration database is, read once: a server's connection string
// (a "postgresql://" URI or "service=NAME") or a file path. The open hands
// this one value down instead of asking the text again.
#pragma once

#include <string>

namespace objsvc {

class DatabaseLocation {
public:
    explicit DatabaseLocation(std::string text);

    bool IsServer() const { return server_; }
    // The location as given: a file path, or what the server connection is made with.
    const std::string& Text() const { return text_; }
    // The location as messages may show it: a server URI without its password.
    const std::string& Shown() const { return shown_; }

private:
    std::string text_;
    std::string shown_;
    bool server_ = false;
};

}  // namespace objsvc
