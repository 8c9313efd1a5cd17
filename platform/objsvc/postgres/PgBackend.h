// The PostgreSQL storage backend: a configuration shared by a team on a
// database server, named by a "postgresql://" URI or a "service=NAME"
// connection service. libpq's password file, service file and environment
// carry the credentials; none is ever part of a message.
#pragma once

#include <memory>
#include <string>

#include "platform/objsvc/Backend.h"
#include "platform/objsvc/DatabaseLocation.h"
#include "platform/objsvc/Store.h"

namespace objsvc::postgres {

// Connects and opens or creates the configuration in the database's schema;
// throws DatabaseError with a one-line reason.
std::unique_ptr<Backend> OpenBackend(const DatabaseLocation& location, OpenMode mode);

}  // namespace objsvc::postgres
