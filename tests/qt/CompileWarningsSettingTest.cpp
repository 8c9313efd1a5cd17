// The desktop host's setting for the compile's warnings, as the user writes
// it in the settings file.
#include "host/qt/RememberedState.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Writes the lines as the settings file in a temporary state folder, then returns what the host
// reads from it. The open is checked with EXPECT because ASSERT needs a function that returns
// void.
afx::CompileWarnings Read(const std::string& lines)
{
    testsupport::TempFolder state;
    // Set before FilePath is asked for, so that the path lies in the temporary folder.
    testsupport::ScopedVariable home("XDG_STATE_HOME", state.path().string());
    const QString path = vedra::RememberedState::FilePath();
    // QFile creates no missing folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lines.c_str());
    // Closing flushes the text before it is read back.
    file.close();
    return vedra::RememberedState::CompileWarnings();
}

TEST(CompileWarningsSetting, RaisesWarningsAndListsTheCodesTurnedOff)
{
    // Codes may be parted by commas, blanks or both and come back in upper case: "W3002, w3004"
    // gives W3002 and W3004.
    const struct {
        const char* file;
        bool asErrors;
        std::vector<std::string> off;
    } cases[] = {
        {"", false, {}},
        {"[compile]\nwarningsAsErrors=true\n", true, {}},
        {"[compile]\ndisabledWarnings=W3002, w3004\n", false, {"W3002", "W3004"}},
        {"[compile]\ndisabledWarnings=\"W3002 W3009,W3011\"\nwarningsAsErrors=false\n", false,
         {"W3002", "W3009", "W3011"}},
    };
    for (const auto& c : cases) {
        const afx::CompileWarnings warnings = Read(c.file);
        EXPECT_EQ(warnings.asErrors, c.asErrors) << c.file;
        EXPECT_EQ(warnings.off, c.off) << c.file;
    }
}

}  // namespace
