// Reading a whole database into a snapshot and writing one into an empty database.
#include <iterator>

#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/StoreFormat.h"
#include "platform/objsvc/snapshot/SnapshotCheck.h"
#include "platform/objsvc/sql/SqlStorage.h"

namespace objsvc {

using snapshot::SnapshotOid;
using snapshot::SnapshotText;

namespace {

// The objects read at a time: a whole read holds this many objects' values
// at once, however many the database has.
constexpr int kObjectsRead = 64;

// The object in row `i` (its columns in the order of snapshot::Object); its
// code and colour file are moved out of the rows.
snapshot::Object TakeObject(SqlRows& rows, int i)
{
    // The indexes 0 to 14 follow the select list in ReadObjectsAfter; a column put in the middle
    // there shifts each index after it.
    snapshot::Object o;
    o.oid = SnapshotText(static_cast<OidValue>(rows.Int(i, 0)));
    o.objectClass = rows.Text(i, 1);
    o.typeName = rows.Text(i, 2);
    o.name = rows.Text(i, 3);
    o.flags = static_cast<std::uint32_t>(rows.Int(i, 4));
    o.readOnly = rows.Int(i, 5) != 0;
    o.parent = SnapshotText(static_cast<OidValue>(rows.Int(i, 6)));
    o.hasCode = rows.Int(i, 7) != 0;
    o.code = rows.TakeText(i, 8);
    o.hasColorFile = rows.Int(i, 9) != 0;
    o.colorFile = rows.TakeText(i, 10);
    o.templateVersion = static_cast<std::int32_t>(rows.Int(i, 11));
    o.templateValid = rows.Int(i, 12) != 0;
    o.referenceTemplate = SnapshotText(static_cast<OidValue>(rows.Int(i, 13)));
    o.referenceVersion = static_cast<std::int32_t>(rows.Int(i, 14));
    return o;
}

}  // namespace

// Pages through the objects by identifier, each batch starting after the last one of the batch
// before. With 150 objects the batches hold 64, 64 and 22, and a fourth, empty one ends the loop.
snapshot::Snapshot SqlStorage::ReadAll()
{
    snapshot::Snapshot snap = ReadAllButObjects();
    std::vector<snapshot::Object> all;
    for (OidValue after = 0;;) {
        std::vector<snapshot::Object> some = ReadObjectsAfter(after, kObjectsRead);
        if (some.empty())
            break;
        // Read before the move below, which may leave the batch's strings empty.
        after = SnapshotOid(some.back().oid, "an object");
        std::move(some.begin(), some.end(), std::back_inserter(all));
    }
    snap.objects = std::move(all);
    return snap;
}

// Gets the object rows with their two large values in one statement, then lets ReadObjectRows fill
// in the lists. The left joins keep an object that has no code or colour file row; COALESCE makes
// the value empty text.
std::vector<snapshot::Object> SqlStorage::ReadObjectsAfter(OidValue after, int count)
{
    std::vector<snapshot::Object> objects;
    {
        // The inner block frees the result before ReadObjectRows runs its own statements, so the
        // batch's rows are not held beside them.
        SqlRows rows = Sql().Run("SELECT o.oid, o.class, o.type_name, o.name, o.flags, o.read_only, o.parent, "
                                 "o.has_code, COALESCE(c.code, ''), o.has_color, COALESCE(f.bytes, ''), "
                                 "o.template_version, o.template_valid, o.ref_template, o.ref_version FROM objects o "
                                 "LEFT JOIN object_code c ON c.oid = o.oid "
                                 "LEFT JOIN object_color_files f ON f.oid = o.oid "
                                 "WHERE o.oid > $1 ORDER BY o.oid LIMIT $2",
                                 SqlParams().Int(AsInt(after)).Int(count));
        for (int i = 0; i < rows.Count(); ++i)
            objects.push_back(TakeObject(rows, i));
    }
    // The rows came in identifier order, so the front and back objects bound the batch. An empty
    // batch has neither, hence the check.
    if (!objects.empty())
        ReadObjectRows(objects, SnapshotOid(objects.front().oid, "an object"),
                       SnapshotOid(objects.back().oid, "an object"));
    return objects;
}

snapshot::Snapshot SqlStorage::ReadAllButObjects()
{
    snapshot::Snapshot snap;
    snap.schemaVersion = kSnapshotVersion;
    const SqlRows connections = Sql().Run("SELECT oid, source, source_point, sink, sink_point, source_param, "
                                          "sink_param FROM connections ORDER BY oid");
    for (int i = 0; i < connections.Count(); ++i) {
        const ConnectionRow row = ReadConnection(connections, i);
        snap.connections.push_back({SnapshotText(row.oid), SnapshotText(row.source), row.sourcePoint,
                                    SnapshotText(row.sink), row.sinkPoint, row.sourceParam, row.sinkParam});
    }
    const SqlRows users = Sql().Run("SELECT u.login, r.right_name FROM users u LEFT JOIN rights r ON r.login = "
                                    "u.login ORDER BY u.login, r.right_name");
    // The join gives one row per right, sorted by login, so a user's rows are adjacent: a login
    // with two rights gives two rows and one entry here.
    for (int i = 0; i < users.Count(); ++i) {
        const std::string login = users.Text(i, 0);
        if (snap.users.empty() || snap.users.back().login != login)
            snap.users.push_back({login, {}});
        // A null right comes from the left join for a user without rights, who is kept with an
        // empty list.
        if (!users.IsNull(i, 1))
            snap.users.back().rights.push_back(users.Text(i, 1));
    }
    return snap;
}

// Fills the lists of a whole batch with three range statements instead of three per object. Only
// lists inside the objects grow here; `objects` itself must not, as that would invalidate pointers
// to its elements.
void SqlStorage::ReadObjectRows(std::vector<snapshot::Object>& objects, OidValue first, OidValue last)
{
    snapshot::ObjectIndex index(objects);
    const SqlParams range = SqlParams().Int(AsInt(first)).Int(AsInt(last));
    const SqlRows parameters = Sql().Run(
        "SELECT oid, name, value FROM parameters WHERE oid BETWEEN $1 AND $2 ORDER BY oid, name", range);
    for (int i = 0; i < parameters.Count(); ++i)
        if (snapshot::Object* o = index.Find(parameters.Int(i, 0)))
            o->parameters.push_back({parameters.Text(i, 1), parameters.Text(i, 2)});
    const SqlRows files = Sql().Run(
        "SELECT oid, name, bytes FROM file_parameters WHERE oid BETWEEN $1 AND $2 ORDER BY oid, name", range);
    for (int i = 0; i < files.Count(); ++i)
        if (snapshot::Object* o = index.Find(files.Int(i, 0)))
            o->fileParameters.push_back({files.Text(i, 1), files.Text(i, 2)});
    // Sorting by seq keeps each reference's answers in the order SetAnswers numbered them.
    const SqlRows answers = Sql().Run(
        "SELECT ref, question, answer, path FROM answers WHERE ref BETWEEN $1 AND $2 ORDER BY ref, seq", range);
    for (int i = 0; i < answers.Count(); ++i)
        if (snapshot::Object* o = index.Find(answers.Int(i, 0)))
            o->answers.push_back({answers.Text(i, 1), answers.Text(i, 2), answers.Text(i, 3)});
}

void SqlStorage::WriteObject(const snapshot::Object& o)
{
    const OidValue oid = SnapshotOid(o.oid, "an object");
    Sql().Run("INSERT INTO objects(oid, class, type_name, name, flags, read_only, parent, has_code, has_color, "
              "template_version, template_valid, ref_template, ref_version) "
              "VALUES($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13)",
              SqlParams()
                  .Int(AsInt(oid))
                  .Text(o.objectClass)
                  .Text(o.typeName)
                  .Text(o.name)
                  .Int(o.flags)
                  .Int(o.readOnly)
                  .Int(AsInt(SnapshotOid(o.parent, "a parent")))
                  .Int(o.hasCode)
                  .Int(o.hasColorFile)
                  .Int(o.templateVersion)
                  .Int(o.templateValid)
                  .Int(AsInt(SnapshotOid(o.referenceTemplate, "a reference's template")))
                  .Int(o.referenceVersion));
    // The has_code flag is written above whatever the code holds. An object flagged but with empty
    // code gets no row here and reads back as empty through the COALESCE in ReadObjectsAfter.
    if (!o.code.empty())
        Sql().Run("INSERT INTO object_code(oid, code) VALUES($1, $2)", SqlParams().Int(AsInt(oid)).Blob(o.code));
    if (!o.colorFile.empty())
        Sql().Run("INSERT INTO object_color_files(oid, bytes) VALUES($1, $2)",
                  SqlParams().Int(AsInt(oid)).Blob(o.colorFile));
    snapshot::WriteObjectParts(*this, oid, o);
}

// Fills a database that has no objects or connections. The version, the emptiness and
// CheckWritable come before the first write, so a snapshot refused by one of them changes nothing.
void SqlStorage::WriteAll(const snapshot::Snapshot& snap)
{
    snapshot::CheckSchemaVersion(snap);
    if (!IsEmpty())
        throw CObjectStoreException("the database is not empty");
    const OidValue highest = snapshot::CheckWritable(snap);
    // The kept rows may record an identifier as having no object, and WriteObject does not drop
    // them one by one.
    ForgetAllRead();
    for (const snapshot::Object& o : snap.objects)
        WriteObject(o);
    snapshot::WriteConnections(*this, snap);
    // A snapshot that lists no users leaves those already in the database; one that lists some
    // replaces them all.
    if (!snap.users.empty()) {
        Sql().Run("DELETE FROM rights");
        Sql().Run("DELETE FROM users");
        for (const snapshot::User& u : snap.users)
            WriteUserRows(u.login, u.rights);
    }
    // Moves the counter past the identifiers just written, so that NextOid does not hand one out
    // again. A highest of kFirstOid + 9 gives kFirstOid + 10; a highest below kFirstOid gives
    // kFirstOid.
    SetNextOid(std::max<std::int64_t>(kFirstOid, AsInt(highest) + 1));
}

}  // namespace objsvc
