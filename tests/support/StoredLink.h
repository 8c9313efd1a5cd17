// Stored link records as code text holds them, for tests that write code
// with links straight into the database.
#pragma once

#include "platform/objsvc/Oid.h"

#include <string>

namespace testsupport {

// The stored link record of a reference: link start, identifier, ";SHORT;"
// or ";LONG;", link end.
std::string StoredLink(const std::string& oid, bool shortForm);
std::string StoredLink(const COidStruct& reference, bool shortForm);

}  // namespace testsupport
