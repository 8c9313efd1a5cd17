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

}  // namespace testsupport
