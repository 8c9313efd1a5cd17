/*
 * Reads, writes, imports and lists a whole database, each inside one transaction that must be the
 * outermost of its store. InTransaction begins the level, runs the work, then commits, or aborts
 * and passes the exception on. ImportSnapshot adds the file side: it opens the store itself,
 * writes through WriteSnapshot, and on failure uses what it noted about the path beforehand to
 * decide how to restore it.
 */
#include "platform/objsvc/snapshot/SnapshotIO.h"

#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/Oid.h"
#include "platform/objsvc/DatabaseLocation.h"
#include "platform/objsvc/snapshot/SnapshotCheck.h"
#include "platform/os/Files.h"

namespace objsvc::snapshot {
namespace {

// Runs `work` in a top-level transaction of `store`.
template <class F>
auto InTransaction(Store& store, bool write, F&& work)
{
    if (store.Depth() != 0)
        throw CObjectStoreException("a whole-database operation cannot run inside another transaction");
    store.BeginLevel(write);
    try {
        // The result is held until the commit succeeds; a commit that throws also goes through
        // AbortLevel. Because it is stored in a variable, the work must return a value, hence the
        // 0 in WriteSnapshot.
        auto result = work();
        store.CommitLevel();
        return result;
    } catch (...) {
        store.AbortLevel();
        throw;
    }
}

// Gives a file that was empty before a failed import its empty state back:
// opening it as a database wrote the schema into it.
void EmptyAgain(const std::string& path)
{
    // Truncating keeps the file itself in place; removal is only the fallback.
    if (!os::TruncateFile(path))
        os::RemoveFile(path);
}

}  // namespace

Snapshot ReadSnapshot(Store& store)
{
    return InTransaction(store, false, [&] { return store.Db().ReadAll(); });
}

Snapshot ReadSnapshot(Store& store, const std::function<void(const Object& object)>& object)
{
    // The objects read at a time; their values are all that is held.
    constexpr int kBatch = 16;
    return InTransaction(store, false, [&] {
        for (OidValue after = 0;;) {
            const std::vector<Object> some = store.Db().ReadObjectsAfter(after, kBatch);
            if (some.empty())
                break;
            for (const Object& o : some)
                object(o);
            // The last identifier read is where the next batch starts, so 40 objects come as 16,
            // 16 and 8, and a fourth, empty read ends the loop.
            after = SnapshotOid(some.back().oid, "an object");
        }
        return store.Db().ReadAllButObjects();
    });
}

void WriteSnapshot(Store& store, const Snapshot& snapshot)
{
    InTransaction(store, true, [&] {
        store.Db().WriteAll(snapshot);
        return 0;
    });
}

void ImportSnapshot(const std::string& path, const Snapshot& snapshot)
{
    const DatabaseLocation location(path);
    // Both facts are taken before the open, which may create the file or write into it.
    const bool existed = !location.IsServer() && os::Exists(path);
    const bool wasEmpty = !location.IsServer() && os::IsFile(path) && os::FileSize(path) == std::uint64_t{0};
    try {
        std::unique_ptr<Store> store = Store::Open(location, OpenMode::CreateOrOpen);
        try {
            WriteSnapshot(*store, snapshot);
        } catch (const CObjectStoreException& e) {
            // Rewrapped as DatabaseError so that the outer handler runs its cleanup. By then
            // unwinding has destroyed the store, which lives inside the outer try.
            throw DatabaseError(location.Shown() + ": cannot import: " + e.what());
        }
    } catch (const DatabaseError&) {
        if (location.IsServer())
            throw;
        // A file that already had content is not touched here; the aborted transaction is what
        // undoes the import in it.
        if (!existed)
            os::RemoveFile(path);
        else if (wasEmpty)
            EmptyAgain(path);
        throw;
    }
}

std::vector<ObjectListing> ListObjects(Store& store)
{
    return InTransaction(store, false, [&] {
        std::vector<ObjectListing> list;
        for (const ObjectSummary& o : store.Db().ListObjects())
            list.push_back({COidStruct(o.oid).Stringify(), o.objectClass, o.typeName, o.name,
                            o.parent == 0 ? std::string() : COidStruct(o.parent).Stringify()});
        return list;
    });
}

}  // namespace objsvc::snapshot
