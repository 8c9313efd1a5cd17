/*
 * Converts identifiers between snapshot text and numbers, tests a snapshot, and writes the parts
 * that go through Backend operations. SnapshotOid does the parsing for the other functions here,
 * so malformed text ends their work with CObjectStoreException. CheckWritable touches no backend,
 * so it can refuse a snapshot before anything is stored. The two writers do not look up references
 * themselves and depend on that check having passed.
 */
#include "platform/objsvc/snapshot/SnapshotCheck.h"

#include <algorithm>
#include <unordered_set>

#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/Oid.h"
#include "platform/objsvc/StoreFormat.h"

namespace objsvc::snapshot {

OidValue SnapshotOid(const std::string& text, const char* what)
{
    // Empty text gives 0, meaning no object; a caller that needs a real identifier must test for
    // 0, as CheckWritable does for objects.
    if (text.empty())
        return 0;
    std::uint64_t value = 0;
    if (!ParseOid(text, value))
        throw CObjectStoreException(std::string("not an identifier in ") + what + ": \"" + text + "\"");
    return value;
}

std::string SnapshotText(OidValue oid)
{
    return oid == 0 ? std::string() : COidStruct(oid).Stringify();
}

void CheckSchemaVersion(const Snapshot& snap)
{
    if (snap.schemaVersion > kSnapshotVersion)
        throw CObjectStoreException("the configuration has schema version " + std::to_string(snap.schemaVersion) +
                                    ", newer than this program's " + std::to_string(kSnapshotVersion));
}

OidValue CheckWritable(const Snapshot& snap)
{
    OidValue highest = 0;
    std::unordered_set<OidValue> objects;
    // All objects are collected before any reference is tested, since a parent or template may
    // stand later in the list than the object naming it.
    for (const Object& o : snap.objects) {
        const OidValue oid = SnapshotOid(o.oid, "an object");
        if (oid == 0)
            throw CObjectStoreException("an object has the null identifier");
        objects.insert(oid);
        highest = std::max(highest, oid);
    }
    // Every identifier that names another object must name one of these.
    auto requireObject = [&](const std::string& oid, const char* what) {
        // Empty text passes as no reference. Other text is parsed first, so a malformed identifier
        // is reported as such and not as a missing object.
        if (!oid.empty() && objects.count(SnapshotOid(oid, what)) == 0)
            throw CObjectStoreException(std::string(what) + " " + oid + " is no object of the configuration");
    };
    for (const Object& o : snap.objects) {
        requireObject(o.parent, "the parent");
        requireObject(o.referenceTemplate, "the template");
    }
    for (const Connection& c : snap.connections) {
        const OidValue oid = SnapshotOid(c.oid, "a connection");
        // An empty connection identifier gives 0 and passes, because 0 was refused for objects
        // above.
        if (objects.count(oid) != 0)
            throw CObjectStoreException("the connection " + c.oid + " has the identifier of an object");
        requireObject(c.source, "the connection source");
        requireObject(c.sink, "the connection sink");
        SnapshotOid(c.source, "a connection's source");
        SnapshotOid(c.sink, "a connection's sink");
        // Connections count too: objects 5 and 9 with a connection 12 give 12.
        highest = std::max(highest, oid);
    }
    return highest;
}

void WriteObjectParts(Backend& backend, OidValue oid, const Object& object)
{
    for (const Parameter& p : object.parameters)
        backend.SetParameter(oid, p.name, p.value);
    for (const FileParameter& f : object.fileParameters)
        backend.SetFileParameter(oid, f.name, f.bytes);
    if (!object.answers.empty())
        backend.SetAnswers(oid, object.answers);
}

void WriteConnections(Backend& backend, const Snapshot& snap)
{
    // A malformed identifier throws after earlier connections were handed over, so the caller's
    // transaction has to undo those.
    for (const Connection& c : snap.connections)
        backend.AddConnection({SnapshotOid(c.oid, "a connection"), SnapshotOid(c.source, "a connection's source"),
                               c.sourcePoint, SnapshotOid(c.sink, "a connection's sink"), c.sinkPoint,
                               c.sourceParam, c.sinkParam});
}

}  // namespace objsvc::snapshot
