// The host's TEMP: provided from the system's temporary folder when unset,
// never replacing the user's own.
#include "host/ui/TempEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Keeps an environment variable's value and puts it back.
class SavedVariable {
public:
    explicit SavedVariable(const char* name) : m_name(name)
    {
        if (const char* value = std::getenv(name))
            m_value = value;
    }
    ~SavedVariable()
    {
        if (m_value)
            setenv(m_name, m_value->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_value;
};

TEST(TempEnvironment, AnUnsetTempBecomesTheSystemTemporaryFolder)
{
    SavedVariable temp("TEMP"), tmpdir("TMPDIR");
    unsetenv("TEMP");
    setenv("TMPDIR", "/var/tmp/", 1);
    hostui::ProvideTempDirectory();
    EXPECT_STREQ(std::getenv("TEMP"), "/var/tmp");

    setenv("TEMP", "", 1);
    unsetenv("TMPDIR");
    hostui::ProvideTempDirectory();
    EXPECT_STREQ(std::getenv("TEMP"), "/tmp");

    setenv("TEMP", "/home/user/scratch", 1);
    hostui::ProvideTempDirectory();
    EXPECT_STREQ(std::getenv("TEMP"), "/home/user/scratch");
}

}  // namespace
