// Reading a whole database into a snapshot and writing one into an empty database.

#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/Oid.h"
#include "platform/objsvc/snapshot/SnapshotCheck.h"
#include "platform/objsvc/sqlite/Schema.h"
#include "platform/objsvc/sqlite/SqliteBackend.h"
#include "platform/objsvc/sqlite/SqliteStorage.h"

namespace objsvc::sqlite {

using snapshot::SnapshotOid;
using snapshot::SnapshotText;

namespace {

// The object in the current row of `q` (every column of objects, in table order).
snapshot::Object ObjectAt(Query& q)
{
    // Columns are taken by position, counted from 0, so these indexes and the SELECT list in
    // ReadAll have to change together.
    snapshot::Object o;
    o.oid = SnapshotText(static_cast<OidValue>(q->Int(0)));
    o.objectClass = q->Text(1);
    o.typeName = q->Text(2);
    o.name = q->Text(3);
    // WriteObject widens the flags to 64 bits before binding, so a value with the top bit set,
    // such as 0x80000000, is stored as 2147483648 and narrows back unchanged here.
    o.flags = static_cast<std::uint32_t>(q->Int(4));
    o.readOnly = q->Int(5) != 0;
    o.parent = SnapshotText(static_cast<OidValue>(q->Int(6)));
    o.hasCode = q->Int(7) != 0;
    o.code = q->Text(8);
    o.hasColorFile = q->Int(9) != 0;
    o.colorFile = q->Text(10);
    o.templateVersion = static_cast<std::int32_t>(q->Int(11));
    o.templateValid = q->Int(12) != 0;
    o.referenceTemplate = SnapshotText(static_cast<OidValue>(q->Int(13)));
    o.referenceVersion = static_cast<std::int32_t>(q->Int(14));
    return o;
}

}  // namespace

// Runs several SELECTs and opens no transaction itself. They describe one state of the file when
// the caller holds a transaction around the call; otherwise another connection may commit between
// two of them.
snapshot::Snapshot SqliteStorage::ReadAll()
{
    snapshot::Snapshot snap;
    snap.schemaVersion = kSchemaVersion;
    {
        auto q = db_->Prepare("SELECT oid, class, type_name, name, flags, read_only, parent, has_code, code, has_color, "
                              "color_file, template_version, template_valid, ref_template, ref_version "
                              "FROM objects ORDER BY oid");
        while (q->Step())
            snap.objects.push_back(ObjectAt(q));
    }
    // The object list has to be complete by now, because ReadObjectRows builds its index over it
    // once and then fills the objects in place.
    ReadObjectRows(snap.objects);
    ReadConnections(snap.connections);
    ReadUsers(snap.users);
    return snap;
}

// Makes one pass over each table instead of one query per object, and uses the index to find the
// owner of each row. A row whose owner is not found is skipped.
void SqliteStorage::ReadObjectRows(std::vector<snapshot::Object>& objects)
{
    snapshot::ObjectIndex index(objects);
    {
        auto q = db_->Prepare("SELECT oid, name, value FROM parameters ORDER BY oid, name");
        while (q->Step())
            if (snapshot::Object* o = index.Find(q->Int(0)))
                o->parameters.push_back({q->Text(1), q->Text(2)});
    }
    {
        auto q = db_->Prepare("SELECT oid, name, bytes FROM file_parameters ORDER BY oid, name");
        while (q->Step())
            if (snapshot::Object* o = index.Find(q->Int(0)))
                o->fileParameters.push_back({q->Text(1), q->Text(2)});
    }
    // Sorting by seq within a reference restores the order in which SetAnswers numbered the
    // answers.
    auto q = db_->Prepare("SELECT ref, question, answer, path FROM answers ORDER BY ref, seq");
    while (q->Step())
        if (snapshot::Object* o = index.Find(q->Int(0)))
            o->answers.push_back({q->Text(1), q->Text(2), q->Text(3)});
}

void SqliteStorage::ReadConnections(std::vector<snapshot::Connection>& connections)
{
    auto q = db_->Prepare("SELECT oid, source, source_point, sink, sink_point, source_param, sink_param "
                          "FROM connections ORDER BY oid");
    while (q->Step()) {
        const ConnectionRow row = ReadConnection(q);
        connections.push_back({SnapshotText(row.oid), SnapshotText(row.source), row.sourcePoint,
                               SnapshotText(row.sink), row.sinkPoint, row.sourceParam, row.sinkParam});
    }
}

// Folds the joined rows into one entry per login. Rows (u1, A), (u1, B), (u2, NULL) become u1 with
// two rights and u2 with none. The LEFT JOIN is what keeps u2 in the result.
void SqliteStorage::ReadUsers(std::vector<snapshot::User>& users)
{
    auto q = db_->Prepare("SELECT u.login, r.right_name FROM users u LEFT JOIN rights r ON r.login = u.login "
                          "ORDER BY u.login, r.right_name");
    while (q->Step()) {
        const std::string login = q->Text(0);
        // Comparing with the last entry is enough because the rows are sorted by login; without
        // that order a user could be split over several entries.
        if (users.empty() || users.back().login != login)
            users.push_back({login, {}});
        if (!q->IsNull(1))
            users.back().rights.push_back(q->Text(1));
    }
}

// Inserts the row under the identifier the snapshot gives, not one from NextOid, so the counter
// does not move here. WriteAll sets it at the end.
void SqliteStorage::WriteObject(const snapshot::Object& o)
{
    db_->Prepare("INSERT INTO objects(oid, class, type_name, name, flags, read_only, parent, has_code, code, "
                 "has_color, color_file, template_version, template_valid, ref_template, ref_version) "
                 "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)")
        ->Bind(1, AsInt(SnapshotOid(o.oid, "an object")))
        .Bind(2, o.objectClass)
        .Bind(3, o.typeName)
        .Bind(4, o.name)
        .Bind(5, static_cast<std::int64_t>(o.flags))
        .Bind(6, std::int64_t{o.readOnly})
        .Bind(7, AsInt(SnapshotOid(o.parent, "a parent")))
        .Bind(8, std::int64_t{o.hasCode})
        .Bind(9, o.code)
        .Bind(10, std::int64_t{o.hasColorFile})
        .BindBlob(11, o.colorFile)
        .Bind(12, std::int64_t{o.templateVersion})
        .Bind(13, std::int64_t{o.templateValid})
        .Bind(14, AsInt(SnapshotOid(o.referenceTemplate, "a reference's template")))
        .Bind(15, std::int64_t{o.referenceVersion})
        .Run();
    const OidValue oid = SnapshotOid(o.oid, "an object");
    snapshot::WriteObjectParts(*this, oid, o);
}

// The version, emptiness and content checks all come before the first insert, so a refused
// snapshot changes nothing. A failure after that leaves earlier inserts to the caller's
// transaction to undo.
void SqliteStorage::WriteAll(const snapshot::Snapshot& snap)
{
    snapshot::CheckSchemaVersion(snap);
    if (!IsEmpty())
        throw CObjectStoreException("the database is not empty");
    const OidValue highest = snapshot::CheckWritable(snap);
    for (const snapshot::Object& o : snap.objects)
        WriteObject(o);
    snapshot::WriteConnections(*this, snap);
    // A snapshot without users leaves the present users and their rights in place instead of
    // emptying the tables.
    if (!snap.users.empty()) {
        // This bypasses SetUser, but the list is not empty, so the loop below calls SetUser at
        // least once and that drops the cached rights.
        db_->Exec("DELETE FROM rights; DELETE FROM users");
        for (const snapshot::User& u : snap.users)
            SetUser(u.login, u.rights);
    }
    // Moves the counter past the identifiers just written, so that NextOid does not hand one out
    // again. With a highest of 500 and a lower kFirstOid, the next one is 501.
    SetNextOid(std::max<std::int64_t>(kFirstOid, AsInt(highest) + 1));
}

}  // namespace objsvc::sqlite
