// Stored link records and question markers as code text holds them, for
// tests that write code with links and questions straight into the database.
#pragma once

#include "platform/objsvc/Oid.h"

#include <string>

namespace testsupport {

// The stored link record of a reference: link start, identifier, ";SHORT;"
// or ";LONG;", link end.
std::string StoredLink(const std::string& oid, bool shortForm);
std::string StoredLink(const COidStruct& reference, bool shortForm);

// A substitution-question marker around `token` (a question's identifier in
// stored code, its name in shown code).
std::string QuestionMarker(const std::string& token);
std::string QuestionMarker(const COidHandleBase& question);

}  // namespace testsupport
