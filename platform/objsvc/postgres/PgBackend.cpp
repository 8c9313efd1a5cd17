#include "platform/objsvc/postgres/PgBackend.h"

#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/Settings.h"
#include "platform/objsvc/postgres/PgSchema.h"
#include "platform/objsvc/postgres/PgStorage.h"

namespace objsvc::postgres {

std::unique_ptr<Backend> OpenBackend(const DatabaseLocation& location, OpenMode mode)
{
    const std::string& shown = location.Shown();
    // On a server the user is the server's login, and its rights are the
    // server's: a user named by the environment would be a claim unchecked.
    if (!GetSetting("USER", "").empty())
        throw DatabaseError(shown + ": QUILL_USER cannot name the user of a database server; there the user is "
                                    "the server's login");
    std::unique_ptr<PgConnection> db;
    try {
        db = std::make_unique<PgConnection>(location.Text(), shown);
    } catch (const CObjectStoreException& e) {
        throw DatabaseError(e.what());
    }
    PrepareSchema(*db, mode);
    try {
        return std::make_unique<PgStorage>(std::move(db));
    } catch (const CObjectStoreException& e) {
        throw DatabaseError(shown + ": " + e.what());
    }
}

}  // namespace objsvc::postgres
