/*
 * Opens a store, runs the caller's work on it and turns store exceptions into CommandError. Other
 * exceptions from the work, such as CommandExit, pass through unchanged.
 */
#include "host/cli/commands/Database.h"

#include <memory>

#include "host/cli/commands/Command.h"
#include "host/cli/commands/Files.h"
#include "platform/objsvc/Exceptions.h"

namespace cli {

void WithConfiguration(const std::string& path, const std::function<void(objsvc::Store& store)>& work)
{
    if (!objsvc::IsServerLocation(path) && !FileExists(path))
        throw CommandError(path + ": no such file");
    std::unique_ptr<objsvc::Store> store;
    try {
        store = objsvc::Store::Open(path, objsvc::OpenMode::Existing);
    } catch (const objsvc::DatabaseError& e) {
        throw CommandError(e.what());
    }
    // Declared after the store, so it is destroyed before the store is.
    objsvc::StoreScope current(*store);
    try {
        work(*store);
    } catch (const CObjectStoreException& e) {
        throw CommandError(objsvc::ShownLocation(path) + ": " + e.what());
    }
}

}  // namespace cli
