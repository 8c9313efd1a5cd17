// Creating the schema of a new configuration database and checking that of
// an existing one.
#pragma once

#include <string>

#include "platform/objsvc/StoreFormat.h"
#include "platform/objsvc/sqlite/Statement.h"

namespace objsvc::sqlite {


// Creates every table of an empty database and gives `creator` full rights.
void CreateSchema(Connection& db, const std::string& creator);

// Checks an existing file before anything is written to it; throws
// DatabaseError when it is no configuration database or has a newer schema.
// A file that passes gets the indexes that older programs did not make.
void CheckSchema(Connection& db, const std::string& path);

}  // namespace objsvc::sqlite
