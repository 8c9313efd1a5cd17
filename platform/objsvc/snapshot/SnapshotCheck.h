// The checks every backend makes before it writes a snapshot into an empty
// database, the identifier forms of a snapshot and its objects by identifier.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/objsvc/Backend.h"
#include "platform/objsvc/snapshot/Snapshot.h"

namespace objsvc::snapshot {

// The numeric form of an identifier string of a snapshot; empty means none.
OidValue SnapshotOid(const std::string& text, const char* what);
// The text form of an identifier for a snapshot; none gives empty text.
std::string SnapshotText(OidValue oid);

// Throws CObjectStoreException when `snap` has a newer schema than this program.
void CheckSchemaVersion(const Snapshot& snap);

// Throws CObjectStoreException when `snap` cannot be written: a null or
// clashing identifier, or a reference to no object of it. Answers the
// highest identifier it uses.
OidValue CheckWritable(const Snapshot& snap);

// What every backend writes of a snapshot the same way, through the backend's
// own operations: an object's parameters, file parameters and answers (once
// its row is written), and the connections between the objects.
void WriteObjectParts(Backend& backend, OidValue oid, const Object& object);
void WriteConnections(Backend& backend, const Snapshot& snap);

// The objects of a snapshot by identifier, for filling in their rows.
class ObjectIndex {
public:
    explicit ObjectIndex(std::vector<Object>& objects) : m_objects(objects)
    {
        for (std::size_t i = 0; i < objects.size(); ++i)
            m_index.emplace(SnapshotOid(objects[i].oid, "an object"), i);
    }
    Object* Find(std::int64_t oid)
    {
        auto it = m_index.find(static_cast<OidValue>(oid));
        return it == m_index.end() ? nullptr : &m_objects[it->second];
    }

private:
    std::vector<Object>& m_objects;
    std::unordered_map<OidValue, std::size_t> m_index;
};

}  // namespace objsvc::snapshot
