// The PostgreSQL storage backend: a configuration shared by a team on a
// database server, named by a "postgresql://" URI or a "service=NAME"
// connection service. libpq's password file, service file and environment
// carry the credentials; none is ever part of a message.
#pragma once

#include <memory>
#include <string>

#include "platform/objsvc/Backend.h"
#include "platform/objsvc/Store.h"

namespace objsvc::postgres {

// Whether `location` names a server database rather than a file.
bool IsServerLocation(const std::string& location);

// `location` as it may be shown: a URI without its password.
std::string ShownLocation(const std::string& location);

// Connects and opens or creates the configuration in the database's schema;
// throws DatabaseError with a one-line reason.
std::unique_ptr<Backend> OpenBackend(const std::string& location, OpenMode mode);

}  // namespace objsvc::postgres
