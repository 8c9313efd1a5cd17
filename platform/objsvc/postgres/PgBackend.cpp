#include "platform/objsvc/postgres/PgBackend.h"

#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/Settings.h"
#include "platform/objsvc/postgres/PgSchema.h"
#include "platform/objsvc/postgres/PgStorage.h"

namespace objsvc::postgres {

std::unique_ptr<Backend> OpenBackend(const DatabaseLocation& location, OpenMode mode)
{
    const std::string& shown = location.Shown();
    std::unique_ptr<PgConnection> db;
    try {
        db = std::make_unique<PgConnection>(location.Text(), shown);
    } catch (const CObjectStoreException& e) {
        throw DatabaseError(e.what());
    }
    PrepareSchema(*db, mode, CurrentUser());
    try {
        return std::make_unique<PgStorage>(std::move(db));
    } catch (const CObjectStoreException& e) {
        throw DatabaseError(shown + ": " + e.what());
    }
}

}  // namespace objsvc::postgres
