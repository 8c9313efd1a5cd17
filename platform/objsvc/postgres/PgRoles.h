// The rights of a configuration on a server are the server's own: a read
// role and a write role per configuration (the write role holds the read
// role), granted the privileges on the configuration's tables, and a
// function that only a login who may write can call to give other logins
// either role or take it away. A client that skips the editor's checks
// therefore still cannot write what its login may not.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/objsvc/postgres/PgConnection.h"
#include "platform/objsvc/snapshot/Snapshot.h"

namespace objsvc::postgres {

// Makes the roles of the configuration in the current schema, grants them
// its tables and makes the function that changes rights. Needs a login that
// may create roles; inside the caller's transaction.
void CreateRoles(PgConnection& db);
// The same for a configuration made before it had roles, when this login
// owns it; nothing otherwise.
void CreateMissingRoles(PgConnection& db);

// The rights `login` holds on the configuration, read from the server's
// privileges (its owner and the server's superusers hold every right);
// nullopt when the login holds none or the server has no such login.
std::optional<std::vector<std::string>> LoginRights(PgConnection& db, const std::string& login);
// Every login that may read the configuration, with its rights.
std::vector<snapshot::User> LoginsWithRights(PgConnection& db);
// Gives `login` the write role, the read role or neither; the server refuses
// a login that may not write itself and a login that does not exist.
void GrantRights(PgConnection& db, const std::string& login, const std::vector<std::string>& rights);
// Whether the connection's own login may change the configuration.
bool MayWrite(PgConnection& db);

}  // namespace objsvc::postgres
