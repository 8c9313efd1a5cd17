// The database a test works on: a file in the test's folder, or, when
// QUILL_TEST_DATABASE (a server URI) or QUILL_TEST_DATABASE_FILE (a file
// holding one) is set, a fresh schema of its own on that server.
#pragma once

#include <string>

#include "tests/support/TempFolder.h"

namespace testsupport {

// Whether the tests run against a database server.
bool OnServer();

// The location of a new, empty database for one test.
std::string FreshDatabase(const TempFolder& dir, const std::string& file = "config.db");

// Runs `sql` on a connection of its own to the server database `location`,
// as a client of another program would; throws std::runtime_error with the
// server's message when it fails.
void RunOnServer(const std::string& location, const std::string& sql);

// The first value of the first row that `sql` answers on the server
// `location` (empty when it answers no row); throws as RunOnServer does.
std::string QueryOnServer(const std::string& location, const std::string& sql);

// A login of the server `location` names (made when the server has none of
// that name; no right on any configuration), and `location` with that login
// in place of its own.
std::string ServerLogin(const std::string& location, const std::string& login);

}  // namespace testsupport
