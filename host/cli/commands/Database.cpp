/*
 * Opens a store for one piece of work and turns the store's exceptions into CommandError, so that
 * commands fail in one way.
 */
#include "host/cli/commands/Database.h"

#include <memory>

#include "host/cli/commands/Command.h"
#include "host/cli/commands/Files.h"
#include "platform/objsvc/Exceptions.h"

namespace cli {

void WithConfiguration(const std::string& path, const std::function<void(objsvc::Store& store)>& work)
{
    const objsvc::DatabaseLocation location(path);
    // A server location is no file, so the file check is skipped for it.
    if (!location.IsServer() && !FileExists(path))
        throw CommandError(path + ": no such file");
    std::unique_ptr<objsvc::Store> store;
    try {
        store = objsvc::Store::Open(location, objsvc::OpenMode::Existing);
    } catch (const objsvc::DatabaseError& e) {
        throw CommandError(e.what());
    }
    // Declared after the store, so that it ends before the store is destroyed.
    objsvc::StoreScope current(*store);
    try {
        work(*store);
    } catch (const CObjectStoreException& e) {
        throw CommandError(location.Shown() + ": " + e.what());
    }
}

}  // namespace cli
