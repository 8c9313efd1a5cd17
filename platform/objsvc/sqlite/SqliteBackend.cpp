#include "platform/objsvc/sqlite/SqliteBackend.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/Oid.h"
#include "platform/objsvc/Settings.h"
#include "platform/objsvc/sqlite/Schema.h"
#include "platform/objsvc/sqlite/Statement.h"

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

std::int64_t AsInt(OidValue oid)
{
    return static_cast<std::int64_t>(oid);
}

// The numeric form of an identifier string of a snapshot; empty means none.
OidValue SnapshotOid(const std::string& text, const char* what)
{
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

class SqliteBackend : public Backend {
public:
    explicit SqliteBackend(std::unique_ptr<Connection> db) : db_(std::move(db)) {}

    void Begin(bool write) override { db_->Exec(write ? "BEGIN IMMEDIATE" : "BEGIN DEFERRED"); }
    void Commit() override { db_->Exec("COMMIT"); }
    void Rollback() override
    {
        if (!sqlite3_get_autocommit(db_->Handle()))
            sqlite3_exec(db_->Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void Savepoint(const std::string& name) override { db_->Exec(("SAVEPOINT " + name).c_str()); }
    void ReleaseSavepoint(const std::string& name) override { db_->Exec(("RELEASE " + name).c_str()); }
    void RollbackToSavepoint(const std::string& name) override
    {
        if (sqlite3_get_autocommit(db_->Handle()))
            return;
        const std::string sql = "ROLLBACK TO " + name + "; RELEASE " + name;
        sqlite3_exec(db_->Handle(), sql.c_str(), nullptr, nullptr, nullptr);
    }

    std::optional<std::string> ObjectClass(OidValue oid) override
    {
        auto q = db_->Prepare("SELECT class FROM objects WHERE oid = ?1 "
                              "UNION ALL SELECT 'Connection' FROM connections WHERE oid = ?1");
        q->Bind(1, AsInt(oid));
        return q->Step() ? std::optional(q->Text(0)) : std::nullopt;
    }

    std::optional<std::string> GetText(OidValue oid, TextField field) override
    {
        auto q = db_->Prepare(kGetText[static_cast<int>(field)]);
        q->Bind(1, AsInt(oid));
        return q->Step() ? std::optional(q->Text(0)) : std::nullopt;
    }

    void SetText(OidValue oid, TextField field, const std::string& value) override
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

    std::optional<std::int64_t> GetInt(OidValue oid, IntField field) override
    {
        auto q = db_->Prepare(kGetInt[static_cast<int>(field)]);
        q->Bind(1, AsInt(oid));
        return q->Step() ? std::optional(q->Int(0)) : std::nullopt;
    }

    void SetInt(OidValue oid, IntField field, std::int64_t value) override
    {
        db_->Prepare(kSetInt[static_cast<int>(field)])->Bind(1, AsInt(oid)).Bind(2, value).Run();
        RequireChange(oid);
    }

    OidValue CreateObject(const NewObject& object) override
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

    void DeleteObject(OidValue oid) override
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

    std::vector<OidValue> Children(OidValue parent, const std::string& objectClass) override
    {
        auto q = db_->Prepare("SELECT oid FROM objects WHERE parent = ?1 AND class = ?2 ORDER BY oid");
        q->Bind(1, AsInt(parent)).Bind(2, objectClass);
        return Oids(q);
    }

    std::vector<OidValue> FindByName(const std::string& objectClass, const std::string& name) override
    {
        auto q = db_->Prepare("SELECT oid FROM objects WHERE class = ?1 AND name = ?2 ORDER BY oid");
        q->Bind(1, objectClass).Bind(2, name);
        return Oids(q);
    }

    std::vector<ObjectSummary> ListObjects() override
    {
        auto q = db_->Prepare("SELECT oid, class, type_name, name FROM objects ORDER BY oid");
        std::vector<ObjectSummary> list;
        while (q->Step())
            list.push_back({static_cast<OidValue>(q->Int(0)), q->Text(1), q->Text(2), q->Text(3)});
        return list;
    }

    std::optional<std::string> GetParameter(OidValue oid, const std::string& name) override
    {
        auto q = db_->Prepare("SELECT value FROM parameters WHERE oid = ?1 AND name = ?2");
        q->Bind(1, AsInt(oid)).Bind(2, name);
        return q->Step() ? std::optional(q->Text(0)) : std::nullopt;
    }

    void SetParameter(OidValue oid, const std::string& name, const std::string& value) override
    {
        db_->Prepare("INSERT INTO parameters(oid, name, value) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(oid, name) DO UPDATE SET value = excluded.value")
            ->Bind(1, AsInt(oid))
            .Bind(2, name)
            .Bind(3, value)
            .Run();
    }

    std::optional<std::string> GetFileParameter(OidValue oid, const std::string& name) override
    {
        auto q = db_->Prepare("SELECT bytes FROM file_parameters WHERE oid = ?1 AND name = ?2");
        q->Bind(1, AsInt(oid)).Bind(2, name);
        return q->Step() ? std::optional(q->Text(0)) : std::nullopt;
    }

    void SetFileParameter(OidValue oid, const std::string& name, const std::string& bytes) override
    {
        db_->Prepare("INSERT INTO file_parameters(oid, name, bytes) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(oid, name) DO UPDATE SET bytes = excluded.bytes")
            ->Bind(1, AsInt(oid))
            .Bind(2, name)
            .BindBlob(3, bytes)
            .Run();
    }

    std::vector<ConnectionRow> ConnectionsAt(OidValue oid, const std::string& point) override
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

    std::optional<ConnectionRow> GetConnection(OidValue oid) override
    {
        auto q = db_->Prepare("SELECT oid, source, source_point, sink, sink_point, source_param, sink_param "
                              "FROM connections WHERE oid = ?1");
        q->Bind(1, AsInt(oid));
        return q->Step() ? std::optional(ReadConnection(q)) : std::nullopt;
    }

    OidValue AddConnection(const ConnectionRow& row) override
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

    void DeleteConnection(OidValue oid) override
    {
        db_->Prepare("DELETE FROM connections WHERE oid = ?1")->Bind(1, AsInt(oid)).Run();
    }

    std::vector<snapshot::Answer> Answers(OidValue reference) override
    {
        auto q = db_->Prepare("SELECT question, answer, path FROM answers WHERE ref = ?1 ORDER BY seq");
        q->Bind(1, AsInt(reference));
        std::vector<snapshot::Answer> answers;
        while (q->Step())
            answers.push_back({q->Text(0), q->Text(1), q->Text(2)});
        return answers;
    }

    void SetAnswers(OidValue reference, const std::vector<snapshot::Answer>& answers) override
    {
        db_->Prepare("DELETE FROM answers WHERE ref = ?1")->Bind(1, AsInt(reference)).Run();
        auto q = db_->Prepare("INSERT INTO answers(ref, seq, question, answer, path) VALUES(?1, ?2, ?3, ?4, ?5)");
        std::int64_t seq = 0;
        for (const snapshot::Answer& a : answers)
            q->Bind(1, AsInt(reference)).Bind(2, seq++).Bind(3, a.question).Bind(4, a.answer).Bind(5, a.path).Run();
    }

    std::optional<LockRow> GetLock(OidValue oid) override
    {
        auto q = db_->Prepare("SELECT owner, pid, host FROM locks WHERE oid = ?1");
        q->Bind(1, AsInt(oid));
        if (!q->Step())
            return std::nullopt;
        return LockRow{oid, q->Text(0), q->Int(1), q->Text(2)};
    }

    void PutLock(const LockRow& lock) override
    {
        db_->Prepare("INSERT OR REPLACE INTO locks(oid, owner, pid, host) VALUES(?1, ?2, ?3, ?4)")
            ->Bind(1, AsInt(lock.oid))
            .Bind(2, lock.owner)
            .Bind(3, lock.pid)
            .Bind(4, lock.host)
            .Run();
    }

    void DeleteLock(OidValue oid) override
    {
        db_->Prepare("DELETE FROM locks WHERE oid = ?1")->Bind(1, AsInt(oid)).Run();
    }

    void DeleteLocksOf(const std::string& owner) override
    {
        db_->Prepare("DELETE FROM locks WHERE owner = ?1")->Bind(1, owner).Run();
    }

    void AddAssociation(OidValue oid, OidValue other) override
    {
        db_->Prepare("INSERT OR IGNORE INTO associations(oid, other) VALUES(?1, ?2)")
            ->Bind(1, AsInt(oid))
            .Bind(2, AsInt(other))
            .Run();
    }

    std::vector<OidValue> Associations(OidValue oid) override
    {
        auto q = db_->Prepare("SELECT other FROM associations WHERE oid = ?1 ORDER BY other");
        q->Bind(1, AsInt(oid));
        return Oids(q);
    }

    std::optional<std::vector<std::string>> Rights(const std::string& login) override
    {
        {
            auto user = db_->Prepare("SELECT 1 FROM users WHERE login = ?1");
            user->Bind(1, login);
            if (!user->Step())
                return std::nullopt;
        }
        auto q = db_->Prepare("SELECT right_name FROM rights WHERE login = ?1 ORDER BY right_name");
        q->Bind(1, login);
        std::vector<std::string> rights;
        while (q->Step())
            rights.push_back(q->Text(0));
        return rights;
    }

    void SetUser(const std::string& login, const std::vector<std::string>& rights) override
    {
        db_->Prepare("INSERT OR IGNORE INTO users(login) VALUES(?1)")->Bind(1, login).Run();
        db_->Prepare("DELETE FROM rights WHERE login = ?1")->Bind(1, login).Run();
        auto q = db_->Prepare("INSERT OR IGNORE INTO rights(login, right_name) VALUES(?1, ?2)");
        for (const std::string& right : rights)
            q->Bind(1, login).Bind(2, right).Run();
    }

    void LogChange(const ChangeRow& change) override
    {
        db_->Prepare("INSERT INTO changes(oid, category, event, origin) VALUES(?1, ?2, ?3, ?4)")
            ->Bind(1, AsInt(change.oid))
            .Bind(2, std::int64_t{change.category})
            .Bind(3, std::int64_t{change.event})
            .Bind(4, change.origin)
            .Run();
    }

    std::vector<ChangeRow> ChangesAfter(std::int64_t seq) override
    {
        auto q = db_->Prepare("SELECT seq, oid, category, event, origin FROM changes WHERE seq > ?1 ORDER BY seq");
        q->Bind(1, seq);
        std::vector<ChangeRow> rows;
        while (q->Step())
            rows.push_back({q->Int(0), static_cast<OidValue>(q->Int(1)), static_cast<int>(q->Int(2)),
                            static_cast<int>(q->Int(3)), q->Text(4)});
        return rows;
    }

    std::int64_t LastChange() override
    {
        auto q = db_->Prepare("SELECT COALESCE(MAX(seq), 0) FROM changes");
        return q->Step() ? q->Int(0) : 0;
    }

    void PruneChanges(std::int64_t seq) override
    {
        db_->Prepare("DELETE FROM changes WHERE seq <= ?1")->Bind(1, seq).Run();
    }

    snapshot::Snapshot ReadAll() override;
    void WriteAll(const snapshot::Snapshot& snapshot) override;

    bool IsEmpty() override
    {
        auto q = db_->Prepare("SELECT NOT EXISTS(SELECT 1 FROM objects) AND NOT EXISTS(SELECT 1 FROM connections)");
        return q->Step() && q->Int(0) != 0;
    }

private:
    static std::vector<OidValue> Oids(Query& q)
    {
        std::vector<OidValue> oids;
        while (q->Step())
            oids.push_back(static_cast<OidValue>(q->Int(0)));
        return oids;
    }

    static ConnectionRow ReadConnection(Query& q)
    {
        return {static_cast<OidValue>(q->Int(0)), static_cast<OidValue>(q->Int(1)), q->Text(2),
                static_cast<OidValue>(q->Int(3)), q->Text(4), q->Text(5), q->Text(6)};
    }

    // An update that touched no row names an object that does not exist.
    void RequireChange(OidValue oid)
    {
        if (sqlite3_changes(db_->Handle()) == 0)
            throw CObjectStoreException("no object " + COidStruct(oid).Stringify());
    }

    OidValue NextOid()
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

    void SetNextOid(std::int64_t next)
    {
        db_->Prepare("UPDATE meta SET value = ?1 WHERE key = 'next_oid'")->Bind(1, std::to_string(next)).Run();
    }

    void WriteObject(const snapshot::Object& o);

    std::unique_ptr<Connection> db_;
};

snapshot::Snapshot SqliteBackend::ReadAll()
{
    snapshot::Snapshot snap;
    snap.schemaVersion = kSchemaVersion;
    std::unordered_map<OidValue, std::size_t> index;
    {
        auto q = db_->Prepare("SELECT oid, class, type_name, name, flags, read_only, parent, has_code, code, has_color, "
                              "color_file, template_version, template_valid, ref_template, ref_version "
                              "FROM objects ORDER BY oid");
        while (q->Step()) {
            snapshot::Object o;
            const auto oid = static_cast<OidValue>(q->Int(0));
            o.oid = SnapshotText(oid);
            o.objectClass = q->Text(1);
            o.typeName = q->Text(2);
            o.name = q->Text(3);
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
            index.emplace(oid, snap.objects.size());
            snap.objects.push_back(std::move(o));
        }
    }
    auto objectOf = [&](std::int64_t oid) -> snapshot::Object* {
        auto it = index.find(static_cast<OidValue>(oid));
        return it == index.end() ? nullptr : &snap.objects[it->second];
    };
    {
        auto q = db_->Prepare("SELECT oid, name, value FROM parameters ORDER BY oid, name");
        while (q->Step())
            if (snapshot::Object* o = objectOf(q->Int(0)))
                o->parameters.push_back({q->Text(1), q->Text(2)});
    }
    {
        auto q = db_->Prepare("SELECT oid, name, bytes FROM file_parameters ORDER BY oid, name");
        while (q->Step())
            if (snapshot::Object* o = objectOf(q->Int(0)))
                o->fileParameters.push_back({q->Text(1), q->Text(2)});
    }
    {
        auto q = db_->Prepare("SELECT ref, question, answer, path FROM answers ORDER BY ref, seq");
        while (q->Step())
            if (snapshot::Object* o = objectOf(q->Int(0)))
                o->answers.push_back({q->Text(1), q->Text(2), q->Text(3)});
    }
    {
        auto q = db_->Prepare("SELECT oid, source, source_point, sink, sink_point, source_param, sink_param "
                              "FROM connections ORDER BY oid");
        while (q->Step()) {
            const ConnectionRow row = ReadConnection(q);
            snap.connections.push_back({SnapshotText(row.oid), SnapshotText(row.source), row.sourcePoint,
                                        SnapshotText(row.sink), row.sinkPoint, row.sourceParam, row.sinkParam});
        }
    }
    {
        auto q = db_->Prepare("SELECT u.login, r.right_name FROM users u LEFT JOIN rights r ON r.login = u.login "
                              "ORDER BY u.login, r.right_name");
        while (q->Step()) {
            const std::string login = q->Text(0);
            if (snap.users.empty() || snap.users.back().login != login)
                snap.users.push_back({login, {}});
            if (!q->IsNull(1))
                snap.users.back().rights.push_back(q->Text(1));
        }
    }
    return snap;
}

void SqliteBackend::WriteObject(const snapshot::Object& o)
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
    for (const snapshot::Parameter& p : o.parameters)
        SetParameter(oid, p.name, p.value);
    for (const snapshot::FileParameter& f : o.fileParameters)
        SetFileParameter(oid, f.name, f.bytes);
    if (!o.answers.empty())
        SetAnswers(oid, o.answers);
}

void SqliteBackend::WriteAll(const snapshot::Snapshot& snap)
{
    if (snap.schemaVersion > kSchemaVersion)
        throw CObjectStoreException("the configuration has schema version " + std::to_string(snap.schemaVersion) +
                                    ", newer than this program's " + std::to_string(kSchemaVersion));
    if (!IsEmpty())
        throw CObjectStoreException("the database is not empty");
    OidValue highest = 0;
    std::unordered_set<OidValue> objects;
    for (const snapshot::Object& o : snap.objects) {
        const OidValue oid = SnapshotOid(o.oid, "an object");
        if (oid == 0)
            throw CObjectStoreException("an object has the null identifier");
        objects.insert(oid);
        highest = std::max(highest, oid);
    }
    // Every identifier that names another object must name one of these.
    auto requireObject = [&](const std::string& oid, const char* what) {
        if (!oid.empty() && objects.count(SnapshotOid(oid, what)) == 0)
            throw CObjectStoreException(std::string(what) + " " + oid + " is no object of the configuration");
    };
    for (const snapshot::Object& o : snap.objects) {
        requireObject(o.parent, "the parent");
        requireObject(o.referenceTemplate, "the template");
        WriteObject(o);
    }
    for (const snapshot::Connection& c : snap.connections) {
        const OidValue oid = SnapshotOid(c.oid, "a connection");
        requireObject(c.source, "the connection source");
        requireObject(c.sink, "the connection sink");
        highest = std::max(highest, oid);
        AddConnection({oid, SnapshotOid(c.source, "a connection's source"), c.sourcePoint,
                       SnapshotOid(c.sink, "a connection's sink"), c.sinkPoint, c.sourceParam, c.sinkParam});
    }
    if (!snap.users.empty()) {
        db_->Exec("DELETE FROM rights; DELETE FROM users");
        for (const snapshot::User& u : snap.users)
            SetUser(u.login, u.rights);
    }
    SetNextOid(std::max<std::int64_t>(kFirstOid, AsInt(highest) + 1));
}

bool FileHasContent(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && info.st_size > 0;
}

bool FileExists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

std::unique_ptr<Connection> Connect(const std::string& path, int flags)
{
    try {
        auto db = std::make_unique<Connection>(path, flags);
        sqlite3_busy_timeout(db->Handle(), GetIntSetting("BUSY_TIMEOUT_MS", 200));
        return db;
    } catch (const CObjectStoreException& e) {
        throw DatabaseError(path + ": cannot open: " + e.what());
    }
}

// Settings of a connection to a checked configuration database: a large page
// cache and memory-mapped reads keep point reads off the disk.
std::unique_ptr<Backend> Tuned(std::unique_ptr<Connection> db)
{
    db->Exec("PRAGMA cache_size = -65536; PRAGMA mmap_size = 1073741824");
    return std::make_unique<SqliteBackend>(std::move(db));
}

std::unique_ptr<Backend> CreateNew(const std::string& path)
{
    const bool existed = FileExists(path);
    auto db = Connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
    try {
        // Write-ahead logging: readers and the writer do not wait for each
        // other, and a read costs no file lock of its own.
        if (path != ":memory:")
            db->Exec("PRAGMA journal_mode = WAL");
        db->Exec("BEGIN IMMEDIATE");
        CreateSchema(*db, CurrentUser());
        db->Exec("COMMIT");
    } catch (const CObjectStoreException& e) {
        db.reset();
        if (!existed && path != ":memory:")
            std::remove(path.c_str());
        throw DatabaseError(path + ": cannot create the database: " + e.what());
    }
    return Tuned(std::move(db));
}

}  // namespace

std::unique_ptr<Backend> OpenBackend(const std::string& path, OpenMode mode)
{
    if (path == ":memory:" || !FileHasContent(path)) {
        if (mode == OpenMode::Existing)
            throw DatabaseError(path + (FileExists(path) ? ": not a configuration database (the file is empty)"
                                                         : ": no such configuration database"));
        return CreateNew(path);
    }
    if (mode == OpenMode::Create)
        throw DatabaseError(path + ": the file exists already");
    auto db = Connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    CheckSchema(*db, path);
    return Tuned(std::move(db));
}

}  // namespace objsvc::sqlite
