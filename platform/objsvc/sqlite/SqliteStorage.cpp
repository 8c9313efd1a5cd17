#include "platform/objsvc/sqlite/SqliteStorage.h"

#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/Oid.h"
#include "platform/objsvc/sqlite/Schema.h"

namespace objsvc::sqlite {
namespace {

// Column statements, one per field; the field names come from these fixed
// tables, never from outside input.
constexpr const char* kGetText[] = {
    "SELECT type_name FROM objects WHERE oid = ?1",
    "SELECT name FROM objects WHERE oid = ?1",
    "SELECT code FROM objects WHERE oid = ?1",
    "SELECT color_file FROM objects WHERE oid = ?1",
};
constexpr const char* kSetText[] = {
    "UPDATE objects SET type_name = ?2 WHERE oid = ?1",
    "UPDATE objects SET name = ?2 WHERE oid = ?1",
    "UPDATE objects SET code = ?2, has_code = 1 WHERE oid = ?1",
    "UPDATE objects SET color_file = ?2, has_color = 1 WHERE oid = ?1",
};
constexpr const char* kGetInt[] = {
    "SELECT flags FROM objects WHERE oid = ?1",
    "SELECT read_only FROM objects WHERE oid = ?1",
    "SELECT parent FROM objects WHERE oid = ?1",
    "SELECT has_code FROM objects WHERE oid = ?1",
    "SELECT has_color FROM objects WHERE oid = ?1",
    "SELECT template_version FROM objects WHERE oid = ?1",
    "SELECT template_valid FROM objects WHERE oid = ?1",
    "SELECT ref_template FROM objects WHERE oid = ?1",
    "SELECT ref_version FROM objects WHERE oid = ?1",
};
constexpr const char* kSetInt[] = {
    "UPDATE objects SET flags = ?2 WHERE oid = ?1",
    "UPDATE objects SET read_only = ?2 WHERE oid = ?1",
    "UPDATE objects SET parent = ?2 WHERE oid = ?1",
    "UPDATE objects SET has_code = ?2 WHERE oid = ?1",
    "UPDATE objects SET has_color = ?2 WHERE oid = ?1",
    "UPDATE objects SET template_version = ?2 WHERE oid = ?1",
    "UPDATE objects SET template_valid = ?2 WHERE oid = ?1",
    "UPDATE objects SET ref_template = ?2 WHERE oid = ?1",
    "UPDATE objects SET ref_version = ?2 WHERE oid = ?1",
};

}  // namespace

SqliteStorage::SqliteStorage(std::unique_ptr<Connection> db) : db_(std::move(db)) {}

// Transaction control runs through prepared statements: a nested level costs
// a savepoint and its release for every read an operation brackets, and
// parsing them anew each time was most of that.
void SqliteStorage::Begin(bool write)
{
    db_->Prepare(write ? "BEGIN IMMEDIATE" : "BEGIN DEFERRED")->Run();
}

void SqliteStorage::Commit()
{
    db_->Prepare("COMMIT")->Run();
}

void SqliteStorage::Rollback()
{
    rightsCache_.valid = false;
    if (!sqlite3_get_autocommit(db_->Handle()))
        sqlite3_exec(db_->Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteStorage::Savepoint(const std::string& name)
{
    db_->Run("SAVEPOINT " + name);
}

void SqliteStorage::ReleaseSavepoint(const std::string& name)
{
    db_->Run("RELEASE " + name);
}

void SqliteStorage::RollbackToSavepoint(const std::string& name)
{
    rightsCache_.valid = false;
    if (sqlite3_get_autocommit(db_->Handle()))
        return;
    const std::string sql = "ROLLBACK TO " + name + "; RELEASE " + name;
    sqlite3_exec(db_->Handle(), sql.c_str(), nullptr, nullptr, nullptr);
}

std::optional<std::string> SqliteStorage::ObjectClass(OidValue oid)
{
    auto q = db_->Prepare("SELECT class FROM objects WHERE oid = ?1 "
                          "UNION ALL SELECT 'Connection' FROM connections WHERE oid = ?1");
    q->Bind(1, AsInt(oid));
    return q->Step() ? std::optional(q->Text(0)) : std::nullopt;
}

std::optional<std::string> SqliteStorage::GetText(OidValue oid, TextField field)
{
    auto q = db_->Prepare(kGetText[static_cast<int>(field)]);
    q->Bind(1, AsInt(oid));
    return q->Step() ? std::optional(q->Text(0)) : std::nullopt;
}

void SqliteStorage::SetText(OidValue oid, TextField field, const std::string& value)
{
    auto q = db_->Prepare(kSetText[static_cast<int>(field)]);
    q->Bind(1, AsInt(oid));
    if (field == TextField::ColorFile)
        q->BindBlob(2, value);
    else
        q->Bind(2, value);
    q->Run();
    RequireChange(oid);
}

std::optional<std::int64_t> SqliteStorage::GetInt(OidValue oid, IntField field)
{
    auto q = db_->Prepare(kGetInt[static_cast<int>(field)]);
    q->Bind(1, AsInt(oid));
    return q->Step() ? std::optional(q->Int(0)) : std::nullopt;
}

void SqliteStorage::SetInt(OidValue oid, IntField field, std::int64_t value)
{
    db_->Prepare(kSetInt[static_cast<int>(field)])->Bind(1, AsInt(oid)).Bind(2, value).Run();
    RequireChange(oid);
}

OidValue SqliteStorage::CreateObject(const NewObject& object)
{
    const OidValue oid = NextOid();
    db_->Prepare("INSERT INTO objects(oid, class, type_name, name, flags, parent, has_code) "
                 "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)")
        ->Bind(1, AsInt(oid))
        .Bind(2, object.objectClass)
        .Bind(3, object.typeName)
        .Bind(4, object.name)
        .Bind(5, static_cast<std::int64_t>(object.flags))
        .Bind(6, AsInt(object.parent))
        .Bind(7, std::int64_t{object.hasCode})
        .Run();
    return oid;
}

void SqliteStorage::DeleteObject(OidValue oid)
{
    static constexpr const char* kDeletes[] = {
        "DELETE FROM objects WHERE oid = ?1",
        "DELETE FROM parameters WHERE oid = ?1",
        "DELETE FROM file_parameters WHERE oid = ?1",
        "DELETE FROM answers WHERE ref = ?1",
        "DELETE FROM connections WHERE source = ?1 OR sink = ?1",
        "DELETE FROM locks WHERE oid = ?1",
        "DELETE FROM associations WHERE oid = ?1 OR other = ?1",
    };
    for (const char* sql : kDeletes)
        db_->Prepare(sql)->Bind(1, AsInt(oid)).Run();
}

std::vector<OidValue> SqliteStorage::Children(OidValue parent, const std::string& objectClass)
{
    auto q = db_->Prepare("SELECT oid FROM objects WHERE parent = ?1 AND class = ?2 ORDER BY oid");
    q->Bind(1, AsInt(parent)).Bind(2, objectClass);
    return Oids(q);
}

std::vector<OidValue> SqliteStorage::FindByName(const std::string& objectClass, const std::string& name)
{
    auto q = db_->Prepare("SELECT oid FROM objects WHERE class = ?1 AND name = ?2 ORDER BY oid");
    q->Bind(1, objectClass).Bind(2, name);
    return Oids(q);
}

std::vector<ObjectSummary> SqliteStorage::ListObjects()
{
    auto q = db_->Prepare("SELECT oid, class, type_name, name FROM objects ORDER BY oid");
    std::vector<ObjectSummary> list;
    while (q->Step())
        list.push_back({static_cast<OidValue>(q->Int(0)), q->Text(1), q->Text(2), q->Text(3)});
    return list;
}

std::optional<std::string> SqliteStorage::GetParameter(OidValue oid, const std::string& name)
{
    auto q = db_->Prepare("SELECT value FROM parameters WHERE oid = ?1 AND name = ?2");
    q->Bind(1, AsInt(oid)).Bind(2, name);
    return q->Step() ? std::optional(q->Text(0)) : std::nullopt;
}

void SqliteStorage::SetParameter(OidValue oid, const std::string& name, const std::string& value)
{
    db_->Prepare("INSERT INTO parameters(oid, name, value) VALUES(?1, ?2, ?3) "
                 "ON CONFLICT(oid, name) DO UPDATE SET value = excluded.value")
        ->Bind(1, AsInt(oid))
        .Bind(2, name)
        .Bind(3, value)
        .Run();
}

std::optional<std::string> SqliteStorage::GetFileParameter(OidValue oid, const std::string& name)
{
    auto q = db_->Prepare("SELECT bytes FROM file_parameters WHERE oid = ?1 AND name = ?2");
    q->Bind(1, AsInt(oid)).Bind(2, name);
    return q->Step() ? std::optional(q->Text(0)) : std::nullopt;
}

void SqliteStorage::SetFileParameter(OidValue oid, const std::string& name, const std::string& bytes)
{
    db_->Prepare("INSERT INTO file_parameters(oid, name, bytes) VALUES(?1, ?2, ?3) "
                 "ON CONFLICT(oid, name) DO UPDATE SET bytes = excluded.bytes")
        ->Bind(1, AsInt(oid))
        .Bind(2, name)
        .BindBlob(3, bytes)
        .Run();
}

std::vector<ConnectionRow> SqliteStorage::ConnectionsAt(OidValue oid, const std::string& point)
{
    auto q = db_->Prepare("SELECT oid, source, source_point, sink, sink_point, source_param, sink_param "
                          "FROM connections WHERE source = ?1 AND source_point = ?2 "
                          "UNION ALL SELECT oid, source, source_point, sink, sink_point, source_param, sink_param "
                          "FROM connections WHERE sink = ?1 AND sink_point = ?2 AND NOT (source = ?1 AND source_point = ?2) "
                          "ORDER BY 1");
    q->Bind(1, AsInt(oid)).Bind(2, point);
    std::vector<ConnectionRow> rows;
    while (q->Step())
        rows.push_back(ReadConnection(q));
    return rows;
}

bool SqliteStorage::HasConnection(OidValue source, const std::string& sourcePoint, OidValue sink,
                                  const std::string& sinkPoint)
{
    auto q = db_->Prepare("SELECT EXISTS(SELECT 1 FROM connections "
                          "WHERE source = ?1 AND source_point = ?2 AND sink = ?3 AND sink_point = ?4)");
    q->Bind(1, AsInt(source)).Bind(2, sourcePoint).Bind(3, AsInt(sink)).Bind(4, sinkPoint);
    return q->Step() && q->Int(0) != 0;
}

std::optional<ConnectionRow> SqliteStorage::GetConnection(OidValue oid)
{
    auto q = db_->Prepare("SELECT oid, source, source_point, sink, sink_point, source_param, sink_param "
                          "FROM connections WHERE oid = ?1");
    q->Bind(1, AsInt(oid));
    return q->Step() ? std::optional(ReadConnection(q)) : std::nullopt;
}

OidValue SqliteStorage::AddConnection(const ConnectionRow& row)
{
    const OidValue oid = row.oid != 0 ? row.oid : NextOid();
    db_->Prepare("INSERT INTO connections(oid, source, source_point, sink, sink_point, source_param, sink_param) "
                 "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)")
        ->Bind(1, AsInt(oid))
        .Bind(2, AsInt(row.source))
        .Bind(3, row.sourcePoint)
        .Bind(4, AsInt(row.sink))
        .Bind(5, row.sinkPoint)
        .Bind(6, row.sourceParam)
        .Bind(7, row.sinkParam)
        .Run();
    return oid;
}

void SqliteStorage::DeleteConnection(OidValue oid)
{
    db_->Prepare("DELETE FROM connections WHERE oid = ?1")->Bind(1, AsInt(oid)).Run();
}

std::vector<snapshot::Answer> SqliteStorage::Answers(OidValue reference)
{
    auto q = db_->Prepare("SELECT question, answer, path FROM answers WHERE ref = ?1 ORDER BY seq");
    q->Bind(1, AsInt(reference));
    std::vector<snapshot::Answer> answers;
    while (q->Step())
        answers.push_back({q->Text(0), q->Text(1), q->Text(2)});
    return answers;
}

void SqliteStorage::SetAnswers(OidValue reference, const std::vector<snapshot::Answer>& answers)
{
    db_->Prepare("DELETE FROM answers WHERE ref = ?1")->Bind(1, AsInt(reference)).Run();
    auto q = db_->Prepare("INSERT INTO answers(ref, seq, question, answer, path) VALUES(?1, ?2, ?3, ?4, ?5)");
    std::int64_t seq = 0;
    for (const snapshot::Answer& a : answers)
        q->Bind(1, AsInt(reference)).Bind(2, seq++).Bind(3, a.question).Bind(4, a.answer).Bind(5, a.path).Run();
}

std::vector<OidValue> SqliteStorage::ReferencesTo(OidValue templ)
{
    auto q = db_->Prepare("SELECT oid FROM objects WHERE ref_template = ?1 ORDER BY oid");
    q->Bind(1, AsInt(templ));
    std::vector<OidValue> list;
    while (q->Step())
        list.push_back(static_cast<OidValue>(q->Int(0)));
    return list;
}

std::vector<OidValue> SqliteStorage::ReferencesAnswering(const std::string& question)
{
    auto q = db_->Prepare("SELECT DISTINCT ref FROM answers WHERE question = ?1 ORDER BY ref");
    q->Bind(1, question);
    std::vector<OidValue> list;
    while (q->Step())
        list.push_back(static_cast<OidValue>(q->Int(0)));
    return list;
}

std::optional<LockRow> SqliteStorage::GetLock(OidValue oid)
{
    auto q = db_->Prepare("SELECT owner, pid, host, user, started FROM locks WHERE oid = ?1");
    q->Bind(1, AsInt(oid));
    if (!q->Step())
        return std::nullopt;
    return LockRow{oid, q->Text(0), q->Int(1), q->Text(2), q->Text(3), q->Int(4)};
}

void SqliteStorage::PutLock(const LockRow& lock)
{
    db_->Prepare("INSERT OR REPLACE INTO locks(oid, owner, pid, host, user, started) VALUES(?1, ?2, ?3, ?4, ?5, ?6)")
        ->Bind(1, AsInt(lock.oid))
        .Bind(2, lock.owner)
        .Bind(3, lock.pid)
        .Bind(4, lock.host)
        .Bind(5, lock.user)
        .Bind(6, lock.started)
        .Run();
}

void SqliteStorage::DeleteLock(OidValue oid)
{
    db_->Prepare("DELETE FROM locks WHERE oid = ?1")->Bind(1, AsInt(oid)).Run();
}

std::vector<OidValue> SqliteStorage::DeleteLocksOf(const std::string& owner)
{
    auto q = db_->Prepare("SELECT oid FROM locks WHERE owner = ?1");
    q->Bind(1, owner);
    std::vector<OidValue> released;
    while (q->Step())
        released.push_back(static_cast<OidValue>(q->Int(0)));
    if (!released.empty())
        db_->Prepare("DELETE FROM locks WHERE owner = ?1")->Bind(1, owner).Run();
    return released;
}

void SqliteStorage::AddAssociation(OidValue oid, OidValue other)
{
    db_->Prepare("INSERT OR IGNORE INTO associations(oid, other) VALUES(?1, ?2)")
        ->Bind(1, AsInt(oid))
        .Bind(2, AsInt(other))
        .Run();
}

std::vector<OidValue> SqliteStorage::Associations(OidValue oid)
{
    auto q = db_->Prepare("SELECT other FROM associations WHERE oid = ?1 ORDER BY other");
    q->Bind(1, AsInt(oid));
    return Oids(q);
}

std::int64_t SqliteStorage::DataVersion()
{
    auto q = db_->Prepare("PRAGMA data_version");
    return q->Step() ? q->Int(0) : 0;
}

std::optional<std::vector<std::string>> SqliteStorage::Rights(const std::string& login)
{
    const std::int64_t version = DataVersion();
    if (rightsCache_.valid && rightsCache_.dataVersion == version && rightsCache_.login == login)
        return rightsCache_.rights;
    std::optional<std::vector<std::string>> rights;
    {
        auto user = db_->Prepare("SELECT 1 FROM users WHERE login = ?1");
        user->Bind(1, login);
        if (user->Step())
            rights.emplace();
    }
    if (rights) {
        auto q = db_->Prepare("SELECT right_name FROM rights WHERE login = ?1 ORDER BY right_name");
        q->Bind(1, login);
        while (q->Step())
            rights->push_back(q->Text(0));
    }
    rightsCache_ = {true, version, login, rights};
    return rights;
}

void SqliteStorage::SetUser(const std::string& login, const std::vector<std::string>& rights)
{
    rightsCache_.valid = false;
    db_->Prepare("INSERT OR IGNORE INTO users(login) VALUES(?1)")->Bind(1, login).Run();
    db_->Prepare("DELETE FROM rights WHERE login = ?1")->Bind(1, login).Run();
    auto q = db_->Prepare("INSERT OR IGNORE INTO rights(login, right_name) VALUES(?1, ?2)");
    for (const std::string& right : rights)
        q->Bind(1, login).Bind(2, right).Run();
}

void SqliteStorage::LogChange(const ChangeRow& change)
{
    db_->Prepare("INSERT INTO changes(oid, category, event, origin) VALUES(?1, ?2, ?3, ?4)")
        ->Bind(1, AsInt(change.oid))
        .Bind(2, std::int64_t{change.category})
        .Bind(3, std::int64_t{change.event})
        .Bind(4, change.origin)
        .Run();
}

std::vector<ChangeRow> SqliteStorage::ChangesAfter(std::int64_t seq)
{
    auto q = db_->Prepare("SELECT seq, oid, category, event, origin FROM changes WHERE seq > ?1 ORDER BY seq");
    q->Bind(1, seq);
    std::vector<ChangeRow> rows;
    while (q->Step())
        rows.push_back({q->Int(0), static_cast<OidValue>(q->Int(1)), static_cast<int>(q->Int(2)),
                        static_cast<int>(q->Int(3)), q->Text(4)});
    return rows;
}

std::int64_t SqliteStorage::LastChange()
{
    auto q = db_->Prepare("SELECT COALESCE(MAX(seq), 0) FROM changes");
    return q->Step() ? q->Int(0) : 0;
}

void SqliteStorage::PruneChanges(std::int64_t seq)
{
    db_->Prepare("DELETE FROM changes WHERE seq <= ?1")->Bind(1, seq).Run();
}

bool SqliteStorage::IsEmpty()
{
    auto q = db_->Prepare("SELECT NOT EXISTS(SELECT 1 FROM objects) AND NOT EXISTS(SELECT 1 FROM connections)");
    return q->Step() && q->Int(0) != 0;
}

std::vector<OidValue> SqliteStorage::Oids(Query& q)
{
    std::vector<OidValue> oids;
    while (q->Step())
        oids.push_back(static_cast<OidValue>(q->Int(0)));
    return oids;
}

ConnectionRow SqliteStorage::ReadConnection(Query& q)
{
    return {static_cast<OidValue>(q->Int(0)), static_cast<OidValue>(q->Int(1)), q->Text(2),
            static_cast<OidValue>(q->Int(3)), q->Text(4), q->Text(5), q->Text(6)};
}

void SqliteStorage::RequireChange(OidValue oid)
{
    if (sqlite3_changes(db_->Handle()) == 0)
        throw CObjectStoreException("no object " + COidStruct(oid).Stringify());
}

OidValue SqliteStorage::NextOid()
{
    std::int64_t next = kFirstOid;
    {
        auto q = db_->Prepare("SELECT value FROM meta WHERE key = 'next_oid'");
        if (q->Step())
            next = std::atoll(q->Text(0).c_str());
    }
    if (next <= 0 || static_cast<std::uint64_t>(next) >= kOidLimit)
        throw CObjectStoreException("the database has no free identifier left");
    SetNextOid(next + 1);
    return static_cast<OidValue>(next);
}

void SqliteStorage::SetNextOid(std::int64_t next)
{
    db_->Prepare("UPDATE meta SET value = ?1 WHERE key = 'next_oid'")->Bind(1, std::to_string(next)).Run();
}

}  // namespace objsvc::sqlite
