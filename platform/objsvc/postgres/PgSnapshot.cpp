// Reading a whole configuration into a snapshot and writing one into an empty one.
#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/StoreFormat.h"
#include "platform/objsvc/postgres/PgStorage.h"
#include "platform/objsvc/snapshot/SnapshotCheck.h"

namespace objsvc::postgres {

using snapshot::SnapshotOid;
using snapshot::SnapshotText;

namespace {

// Columns are read by position, so this order must match the SELECT list in ReadAll.
snapshot::Object ObjectAt(const Rows& rows, int i)
{
    snapshot::Object o;
    o.oid = SnapshotText(static_cast<OidValue>(rows.Int(i, 0)));
    o.objectClass = rows.Bytes(i, 1);
    o.typeName = rows.Bytes(i, 2);
    o.name = rows.Bytes(i, 3);
    // The column is 64 bits wide and the field 32, so higher bits are cut off: 4294967297 would
    // read as 1.
    o.flags = static_cast<std::uint32_t>(rows.Int(i, 4));
    o.readOnly = rows.Int(i, 5) != 0;
    o.parent = SnapshotText(static_cast<OidValue>(rows.Int(i, 6)));
    o.hasCode = rows.Int(i, 7) != 0;
    o.code = rows.Bytes(i, 8);
    o.hasColorFile = rows.Int(i, 9) != 0;
    o.colorFile = rows.Bytes(i, 10);
    o.templateVersion = static_cast<std::int32_t>(rows.Int(i, 11));
    o.templateValid = rows.Int(i, 12) != 0;
    o.referenceTemplate = SnapshotText(static_cast<OidValue>(rows.Int(i, 13)));
    o.referenceVersion = static_cast<std::int32_t>(rows.Int(i, 14));
    return o;
}

}  // namespace

// Starts no transaction itself. The separate SELECTs describe the same moment only inside one
// begun with Begin, whose isolation level gives them all one view of the data.
snapshot::Snapshot PgStorage::ReadAll()
{
    snapshot::Snapshot snap;
    snap.schemaVersion = kSchemaVersion;
    {
        // The inner block frees this result, with all code and color file bytes, before the other
        // tables are read.
        Rows rows = db_->Run("SELECT oid, class, type_name, name, flags, read_only, parent, has_code, code, "
                             "has_color, color_file, template_version, template_valid, ref_template, ref_version "
                             "FROM objects ORDER BY oid");
        for (int i = 0; i < rows.Count(); ++i)
            snap.objects.push_back(ObjectAt(rows, i));
    }
    // The object list must be complete here, because rows are matched to objects already in it.
    ReadObjectRows(snap.objects);
    Rows connections = db_->Run("SELECT oid, source, source_point, sink, sink_point, source_param, sink_param "
                                "FROM connections ORDER BY oid");
    for (int i = 0; i < connections.Count(); ++i) {
        const ConnectionRow row = ReadConnection(connections, i);
        snap.connections.push_back({SnapshotText(row.oid), SnapshotText(row.source), row.sourcePoint,
                                    SnapshotText(row.sink), row.sinkPoint, row.sourceParam, row.sinkParam});
    }
    // The left join keeps users without rights, as one row with a null right. Rows (a, r1), (a,
    // r2), (b, null) become user a with two rights and user b with none.
    Rows users = db_->Run("SELECT u.login, r.right_name FROM users u LEFT JOIN rights r ON r.login = u.login "
                          "ORDER BY u.login, r.right_name");
    for (int i = 0; i < users.Count(); ++i) {
        const std::string login = users.Bytes(i, 0);
        // Comparing with the last user is enough because the rows are sorted by login.
        if (snap.users.empty() || snap.users.back().login != login)
            snap.users.push_back({login, {}});
        if (!users.IsNull(i, 1))
            snap.users.back().rights.push_back(users.Bytes(i, 1));
    }
    return snap;
}

// Reads each table once and hands its rows out through the index, instead of running a query per
// object. A row whose object is not in the list is skipped.
void PgStorage::ReadObjectRows(std::vector<snapshot::Object>& objects)
{
    snapshot::ObjectIndex index(objects);
    Rows parameters = db_->Run("SELECT oid, name, value FROM parameters ORDER BY oid, name");
    for (int i = 0; i < parameters.Count(); ++i)
        if (snapshot::Object* o = index.Find(parameters.Int(i, 0)))
            o->parameters.push_back({parameters.Bytes(i, 1), parameters.Bytes(i, 2)});
    Rows files = db_->Run("SELECT oid, name, bytes FROM file_parameters ORDER BY oid, name");
    for (int i = 0; i < files.Count(); ++i)
        if (snapshot::Object* o = index.Find(files.Int(i, 0)))
            o->fileParameters.push_back({files.Bytes(i, 1), files.Bytes(i, 2)});
    // The sequence number is not kept in the snapshot; the position in the list carries the order.
    Rows answers = db_->Run("SELECT ref, question, answer, path FROM answers ORDER BY ref, seq");
    for (int i = 0; i < answers.Count(); ++i)
        if (snapshot::Object* o = index.Find(answers.Int(i, 0)))
            o->answers.push_back({answers.Bytes(i, 1), answers.Bytes(i, 2), answers.Bytes(i, 3)});
}

// Keeps the identifier from the snapshot, unlike CreateObject, which draws a new one, so that
// references between objects stay valid.
void PgStorage::WriteObject(const snapshot::Object& o)
{
    const OidValue oid = SnapshotOid(o.oid, "an object");
    db_->Run("INSERT INTO objects(oid, class, type_name, name, flags, read_only, parent, has_code, code, "
             "has_color, color_file, template_version, template_valid, ref_template, ref_version) "
             "VALUES($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15)",
             Params()
                 .Int(static_cast<std::int64_t>(oid))
                 .Bytes(o.objectClass)
                 .Bytes(o.typeName)
                 .Bytes(o.name)
                 .Int(o.flags)
                 .Int(o.readOnly)
                 .Int(static_cast<std::int64_t>(SnapshotOid(o.parent, "a parent")))
                 .Int(o.hasCode)
                 .Bytes(o.code)
                 .Int(o.hasColorFile)
                 .Bytes(o.colorFile)
                 .Int(o.templateVersion)
                 .Int(o.templateValid)
                 .Int(static_cast<std::int64_t>(SnapshotOid(o.referenceTemplate, "a reference's template")))
                 .Int(o.referenceVersion));
    snapshot::WriteObjectParts(*this, oid, o);
}

// Also leaves the transaction to the caller: without one, a failure midway would keep the objects
// already written.
void PgStorage::WriteAll(const snapshot::Snapshot& snap)
{
    snapshot::CheckSchemaVersion(snap);
    // Only objects and connections count, so the user that CreateTables entered does not make a
    // new database "not empty".
    if (!IsEmpty())
        throw CObjectStoreException("the database is not empty");
    const OidValue highest = snapshot::CheckWritable(snap);
    for (const snapshot::Object& o : snap.objects)
        WriteObject(o);
    snapshot::WriteConnections(*this, snap);
    // A snapshot without users leaves the present ones in place; otherwise its list replaces them
    // entirely, the creator included.
    if (!snap.users.empty()) {
        db_->Exec("DELETE FROM rights; DELETE FROM users");
        for (const snapshot::User& u : snap.users)
            SetUser(u.login, u.rights);
    }
    // Rows written with their own identifiers do not advance the counter, and NextOid would hand
    // those out again. A highest of 5000 gives 5001, unless kFirstOid is larger.
    SetNextOid(std::max<std::int64_t>(kFirstOid, static_cast<std::int64_t>(highest) + 1));
}

}  // namespace objsvc::postgres
