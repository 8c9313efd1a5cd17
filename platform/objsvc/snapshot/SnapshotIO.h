// Whole-database work for the `quill` command: reading a database into a
// Snapshot, writing a Snapshot into a new or empty database, and the object
// listing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/objsvc/Store.h"
#include "platform/objsvc/snapshot/Snapshot.h"

namespace objsvc::snapshot {

// Reads the whole database in one read transaction.
Snapshot ReadSnapshot(Store& store);
// The same, handing the objects to `object` in identifier order a few at a
// time (only those few are held at once) and answering the rest: the
// connections, the users and the version, with no objects.
Snapshot ReadSnapshot(Store& store, const std::function<void(const Object& object)>& object);

// Writes `snapshot` into the store's database, which must hold no object,
// in one write transaction that keeps every identifier. Throws
// CObjectStoreException and leaves the database as it was on failure.
void WriteSnapshot(Store& store, const Snapshot& snapshot);

// Writes `snapshot` into the database file `path`, which must not exist, be
// empty, or be a configuration database without objects. Throws
// DatabaseError (one line); on failure a file this call created is removed
// and an existing one is left as it was.
void ImportSnapshot(const std::string& path, const Snapshot& snapshot);

struct ObjectListing {
    std::string oid;
    std::string objectClass;
    std::string typeName;
    std::string name;
    std::string parent;  // empty for none
};

// Every object in identifier order.
std::vector<ObjectListing> ListObjects(Store& store);

}  // namespace objsvc::snapshot
