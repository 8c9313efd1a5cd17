// The host's TEMP: provided from the system's temporary folder when unset,
// never replacing the user's own.
#include "host/ui/TempEnvironment.h"
#include "tests/support/ScopedVariable.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(TempEnvironment, AnUnsetTempBecomesTheSystemTemporaryFolder)
{
    testsupport::ScopedVariable temp("TEMP"), tmpdir("TMPDIR");
    temp.Unset();
    tmpdir.Set("/var/tmp/");
    hostui::ProvideTempDirectory();
    EXPECT_STREQ(std::getenv("TEMP"), "/var/tmp");

    temp.Set("");
    tmpdir.Unset();
    hostui::ProvideTempDirectory();
    EXPECT_STREQ(std::getenv("TEMP"), "/tmp");

    temp.Set("/home/user/scratch");
    hostui::ProvideTempDirectory();
    EXPECT_STREQ(std::getenv("TEMP"), "/home/user/scratch");
}

}  // namespace
