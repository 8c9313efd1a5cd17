/*
 * Opens a configuration on a PostgreSQL server: it connects, prepares the schema, then hands the
 * connection over to the storage object, which is built last because it works on that schema.
 * Store failures while connecting or building the storage leave as DatabaseError.
 */
#include "platform/objsvc/postgres/PgBackend.h"

#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/Settings.h"
#include "platform/objsvc/postgres/PgSchema.h"
#include "platform/objsvc/postgres/PgStorage.h"

namespace objsvc::postgres {

bool IsServerLocation(const std::string& location)
{
    return location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0 ||
           location.rfind("service=", 0) == 0;
}

std::string ShownLocation(const std::string& location)
{
    const std::size_t scheme = location.find("://");
    if (scheme == std::string::npos)
        return location;
    std::string shown = location;
    const std::size_t start = scheme + 3;
    const std::size_t at = shown.find('@', start);
    const std::size_t end = shown.find_first_of("/?", start);
    if (at != std::string::npos && (end == std::string::npos || at < end)) {
        const std::size_t colon = shown.find(':', start);
        if (colon != std::string::npos && colon < at)
            shown.erase(colon, at - colon);
    }
    const std::size_t query = shown.find('?');
    if (query != std::string::npos && shown.find("password=", query) != std::string::npos)
        shown.erase(query);
    return shown;
}

std::unique_ptr<Backend> OpenBackend(const std::string& location, OpenMode mode)
{
    const std::string shown = ShownLocation(location);
    std::unique_ptr<PgConnection> db;
    try {
        db = std::make_unique<PgConnection>(location, shown);
    } catch (const CObjectStoreException& e) {
        throw DatabaseError(e.what());
    }
    PrepareSchema(*db, mode, CurrentUser());
    try {
        return std::make_unique<PgStorage>(std::move(db));
    } catch (const CObjectStoreException& e) {
        // The connect failure above already begins with the shown location; here it has to be
        // added.
        throw DatabaseError(shown + ": " + e.what());
    }
}

}  // namespace objsvc::postgres
