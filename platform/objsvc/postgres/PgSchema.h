// Creating the tables of a new configuration in a PostgreSQL database and
// checking those of an existing one.
#pragma once

#include <string>

#include "platform/objsvc/Store.h"
#include "platform/objsvc/postgres/PgConnection.h"

namespace objsvc::postgres {

// Creates the tables when the database has none (Create, CreateOrOpen) or
// checks that they are a configuration of a schema this program reads
// (Existing, CreateOrOpen); throws DatabaseError otherwise. The connection's
// login creates a new configuration and holds every right on it.
void PrepareSchema(PgConnection& db, OpenMode mode);

}  // namespace objsvc::postgres
