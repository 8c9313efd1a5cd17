// A demo configuration database (a file in a temporary directory, which is
// also the "TEMP" directory, or a fresh schema on the test server) and a way
// to run quill script sessions on it, catching what they print.
#pragma once

#include "host/cli/commands/CommandLine.h"
#include "platform/objsvc/Settings.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace quill::test {

class ScriptFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = testsupport::FreshDatabase(dir, "demo.db");
        ASSERT_EQ(cli::RunCommandLine({"demo", db}), 0);
    }
    void TearDown() override { objsvc::ClearSetting("USER"); }
    // Runs `script`; its status. What it printed is in out and err.
    int Run(const std::string& script)
    {
        const std::string file = dir.File("session.qs");
        std::ofstream(file, std::ios::binary) << script;
        return RunCommand({"script", db, file});
    }
    // Runs one quill command line; its status, with what it printed in out and err.
    int RunCommand(const std::vector<std::string>& arguments)
    {
        std::ostringstream outText, errText;
        std::streambuf* outBefore = std::cout.rdbuf(outText.rdbuf());
        std::streambuf* errBefore = std::cerr.rdbuf(errText.rdbuf());
        const int status = cli::RunCommandLine(arguments);
        std::cout.rdbuf(outBefore);
        std::cerr.rdbuf(errBefore);
        out = outText.str();
        err = errText.str();
        return status;
    }
    bool Printed(const std::string& text) const { return out.find(text) != std::string::npos; }
    // From here on the sessions run as a user who may only read: the demo's
    // "viewer" on a database file; on a server, a login granted the right to
    // read, whose own statements the server refuses too.
    void BecomeReader()
    {
        if (!testsupport::OnServer()) {
            objsvc::SetSetting("USER", "viewer");
            return;
        }
        const std::string login = "viewer_" + std::to_string(getpid());
        const std::string location = testsupport::ServerLogin(db, login);
        ASSERT_EQ(RunCommand({"grant", db, login, "read"}), 0) << err;
        db = location;
    }

    testsupport::TempFolder dir;
    testsupport::ScopedVariable temp{"TEMP", dir.File("")};
    std::string db;
    std::string out, err;
};

} // namespace quill::test
