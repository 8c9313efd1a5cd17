#include "platform/objsvc/postgres/PgStorage.h"

#include <algorithm>

#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/Oid.h"
#include "platform/objsvc/Settings.h"
#include "platform/objsvc/StoreFormat.h"

namespace objsvc::postgres {
namespace {

// Column statements, one per field; the field names come from these fixed
// tables, never from outside input.
constexpr const char* kGetText[] = {
    "SELECT type_name FROM objects WHERE oid = $1",
    "SELECT name FROM objects WHERE oid = $1",
    "SELECT code FROM objects WHERE oid = $1",
    "SELECT color_file FROM objects WHERE oid = $1",
};
constexpr const char* kSetText[] = {
    "UPDATE objects SET type_name = $2 WHERE oid = $1",
    "UPDATE objects SET name = $2 WHERE oid = $1",
    "UPDATE objects SET code = $2, has_code = 1 WHERE oid = $1",
    "UPDATE objects SET color_file = $2, has_color = 1 WHERE oid = $1",
};
constexpr const char* kGetInt[] = {
    "SELECT flags FROM objects WHERE oid = $1",
    "SELECT read_only FROM objects WHERE oid = $1",
    "SELECT parent FROM objects WHERE oid = $1",
    "SELECT has_code FROM objects WHERE oid = $1",
    "SELECT has_color FROM objects WHERE oid = $1",
    "SELECT template_version FROM objects WHERE oid = $1",
    "SELECT template_valid FROM objects WHERE oid = $1",
    "SELECT ref_template FROM objects WHERE oid = $1",
    "SELECT ref_version FROM objects WHERE oid = $1",
};
constexpr const char* kSetInt[] = {
    "UPDATE objects SET flags = $2 WHERE oid = $1",
    "UPDATE objects SET read_only = $2 WHERE oid = $1",
    "UPDATE objects SET parent = $2 WHERE oid = $1",
    "UPDATE objects SET has_code = $2 WHERE oid = $1",
    "UPDATE objects SET has_color = $2 WHERE oid = $1",
    "UPDATE objects SET template_version = $2 WHERE oid = $1",
    "UPDATE objects SET template_valid = $2 WHERE oid = $1",
    "UPDATE objects SET ref_template = $2 WHERE oid = $1",
    "UPDATE objects SET ref_version = $2 WHERE oid = $1",
};


// Point names compare without regard to ASCII case, as on the embedded database.
std::string Folded(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::int64_t AsInt(OidValue oid)
{
    return static_cast<std::int64_t>(oid);
}

// A 64-bit mix, so that the lock keys of two configurations do not meet.
std::uint64_t Mix(std::uint64_t x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// The key that puts the writers of the change log in commit order (object 0 is never locked).
constexpr OidValue kChangeLogKey = 0;

}  // namespace

PgStorage::PgStorage(std::unique_ptr<PgConnection> db) : db_(std::move(db))
{
    schemaKey_ = db_->Run("SELECT oid::bigint FROM pg_namespace WHERE nspname = current_schema()").Int(0, 0);
    // The writers' lock has a key pair of its own, apart from the single
    // keys of the object locks.
    writersKey_ = "(" + std::to_string(static_cast<std::int32_t>(schemaKey_)) + ", 1)";
    db_->OnSession([this] { SetUpSession(); });
    SetUpSession();
}

void PgStorage::SetUpSession()
{
    const int before = session_;
    session_ = db_->BackendPid();
    writing_ = false;
    db_->Exec("LISTEN quill_changes; SET lock_timeout = " + std::to_string(LockTimeoutMs()));
    ++version_;
    if (before == 0 || held_.empty())
        return;
    std::unordered_set<OidValue> kept;
    for (OidValue oid : held_) {
        if (db_->Run("SELECT 1 WHERE pg_try_advisory_lock($1)", Params().Int(LockKey(oid))).Empty())
            continue;
        db_->Run("UPDATE locks SET session = $2 WHERE oid = $1 AND session = $3",
                 Params().Int(AsInt(oid)).Int(session_).Int(before));
        kept.insert(oid);
    }
    held_.swap(kept);
}

std::int64_t PgStorage::LockKey(OidValue oid) const
{
    return static_cast<std::int64_t>(Mix(oid ^ Mix(static_cast<std::uint64_t>(schemaKey_))));
}

int PgStorage::LockTimeoutMs()
{
    return std::max(1, GetIntSetting("LOCK_TIMEOUT_MS", 10000));
}

void PgStorage::Begin(bool write)
{
    if (db_->EnsureConnected())
        rightsCache_.valid = false;
    locksTouched_ = false;
    loggedChange_ = false;
    db_->ForgetRetry();
    if (!write) {
        db_->Exec("BEGIN ISOLATION LEVEL SERIALIZABLE");
        return;
    }
    // Writers take turns, as on a database file: the writers' lock is taken
    // before the transaction's view of the data, so each writer sees what
    // the one before committed and writers never conflict with each other.
    // A writer that waits too long ends the attempt as a conflict, retried.
    // (Two round trips: in one query string the lock would share the
    // transaction and its view.)
    db_->Exec("SELECT pg_advisory_lock" + writersKey_ + "::text");
    writing_ = true;
    db_->Exec("BEGIN ISOLATION LEVEL SERIALIZABLE");
}

void PgStorage::EndWriting()
{
    if (!writing_)
        return;
    writing_ = false;
    db_->Exec("SELECT pg_advisory_unlock" + writersKey_ + "::text");
}

void PgStorage::Commit()
{
    // A conflict that something below caught and went on from leaves work
    // that read a stale view: it is done again, not committed.
    if (db_->MustRetry())
        throw CDeadlockException("the transaction met a conflict and starts again");
    if (db_->Exec("COMMIT") != "COMMIT")
        throw CObjectStoreException("the transaction failed and was rolled back");
    EndWriting();
    if (locksTouched_)
        ReleaseUnheldLocks();
}

void PgStorage::Rollback()
{
    rightsCache_.valid = false;
    try {
        db_->Exec("ROLLBACK");
        EndWriting();
        if (locksTouched_)
            ReleaseUnheldLocks();
    } catch (const CObjectStoreException&) {
        // A lost connection rolled the transaction back with it.
    }
    db_->ForgetRetry();
}

void PgStorage::Savepoint(const std::string& name)
{
    db_->Exec("SAVEPOINT " + name);
}

void PgStorage::ReleaseSavepoint(const std::string& name)
{
    db_->Exec("RELEASE SAVEPOINT " + name);
}

void PgStorage::RollbackToSavepoint(const std::string& name)
{
    rightsCache_.valid = false;
    try {
        db_->Exec("ROLLBACK TO SAVEPOINT " + name + "; RELEASE SAVEPOINT " + name);
    } catch (const CObjectStoreException&) {
        // Outside a transaction, or the connection is lost: nothing to undo here.
    }
}

void PgStorage::ReleaseUnheldLocks()
{
    locksTouched_ = false;
    Rows rows = db_->Run("SELECT oid FROM locks WHERE session = $1", Params().Int(session_));
    std::unordered_set<OidValue> kept;
    for (OidValue oid : Oids(rows))
        kept.insert(oid);
    for (OidValue oid : held_)
        if (kept.count(oid) == 0)
            db_->Run("SELECT pg_advisory_unlock($1)", Params().Int(LockKey(oid)));
    held_.swap(kept);
}

std::optional<std::string> PgStorage::ObjectClass(OidValue oid)
{
    Rows rows = db_->Run("SELECT class FROM objects WHERE oid = $1 "
                         "UNION ALL SELECT 'Connection'::bytea FROM connections WHERE oid = $1",
                         Params().Int(AsInt(oid)));
    return rows.Empty() ? std::nullopt : std::optional(rows.Bytes(0, 0));
}

std::optional<std::string> PgStorage::GetText(OidValue oid, TextField field)
{
    Rows rows = db_->Run(kGetText[static_cast<int>(field)], Params().Int(AsInt(oid)));
    return rows.Empty() ? std::nullopt : std::optional(rows.Bytes(0, 0));
}

void PgStorage::SetText(OidValue oid, TextField field, const std::string& value)
{
    if (db_->Run(kSetText[static_cast<int>(field)], Params().Int(AsInt(oid)).Bytes(value)).Affected() == 0)
        throw CObjectStoreException("no object " + COidStruct(oid).Stringify());
}

std::optional<std::int64_t> PgStorage::GetInt(OidValue oid, IntField field)
{
    Rows rows = db_->Run(kGetInt[static_cast<int>(field)], Params().Int(AsInt(oid)));
    return rows.Empty() ? std::nullopt : std::optional(rows.Int(0, 0));
}

void PgStorage::SetInt(OidValue oid, IntField field, std::int64_t value)
{
    if (db_->Run(kSetInt[static_cast<int>(field)], Params().Int(AsInt(oid)).Int(value)).Affected() == 0)
        throw CObjectStoreException("no object " + COidStruct(oid).Stringify());
}

OidValue PgStorage::CreateObject(const NewObject& object)
{
    const OidValue oid = NextOid();
    db_->Run("INSERT INTO objects(oid, class, type_name, name, flags, parent, has_code) "
             "VALUES($1, $2, $3, $4, $5, $6, $7)",
             Params()
                 .Int(AsInt(oid))
                 .Bytes(object.objectClass)
                 .Bytes(object.typeName)
                 .Bytes(object.name)
                 .Int(object.flags)
                 .Int(AsInt(object.parent))
                 .Int(object.hasCode));
    return oid;
}

void PgStorage::DeleteObject(OidValue oid)
{
    static constexpr const char* kDeletes[] = {
        "DELETE FROM objects WHERE oid = $1",
        "DELETE FROM parameters WHERE oid = $1",
        "DELETE FROM file_parameters WHERE oid = $1",
        "DELETE FROM answers WHERE ref = $1",
        "DELETE FROM connections WHERE source = $1 OR sink = $1",
        "DELETE FROM locks WHERE oid = $1",
        "DELETE FROM associations WHERE oid = $1 OR other = $1",
    };
    for (const char* sql : kDeletes)
        db_->Run(sql, Params().Int(AsInt(oid)));
    locksTouched_ = true;
}

std::vector<OidValue> PgStorage::Children(OidValue parent, const std::string& objectClass)
{
    return Oids(db_->Run("SELECT oid FROM objects WHERE parent = $1 AND class = $2 ORDER BY oid",
                         Params().Int(AsInt(parent)).Bytes(objectClass)));
}

std::vector<OidValue> PgStorage::FindByName(const std::string& objectClass, const std::string& name)
{
    return Oids(db_->Run("SELECT oid FROM objects WHERE class = $1 AND name = $2 ORDER BY oid",
                         Params().Bytes(objectClass).Bytes(name)));
}

std::vector<ObjectSummary> PgStorage::ListObjects()
{
    Rows rows = db_->Run("SELECT oid, class, type_name, name FROM objects ORDER BY oid");
    std::vector<ObjectSummary> list;
    for (int i = 0; i < rows.Count(); ++i)
        list.push_back({static_cast<OidValue>(rows.Int(i, 0)), rows.Bytes(i, 1), rows.Bytes(i, 2), rows.Bytes(i, 3)});
    return list;
}

std::optional<std::string> PgStorage::GetParameter(OidValue oid, const std::string& name)
{
    Rows rows = db_->Run("SELECT value FROM parameters WHERE oid = $1 AND name = $2",
                         Params().Int(AsInt(oid)).Bytes(name));
    return rows.Empty() ? std::nullopt : std::optional(rows.Bytes(0, 0));
}

void PgStorage::SetParameter(OidValue oid, const std::string& name, const std::string& value)
{
    db_->Run("INSERT INTO parameters(oid, name, value) VALUES($1, $2, $3) "
             "ON CONFLICT(oid, name) DO UPDATE SET value = excluded.value",
             Params().Int(AsInt(oid)).Bytes(name).Bytes(value));
}

std::optional<std::string> PgStorage::GetFileParameter(OidValue oid, const std::string& name)
{
    Rows rows = db_->Run("SELECT bytes FROM file_parameters WHERE oid = $1 AND name = $2",
                         Params().Int(AsInt(oid)).Bytes(name));
    return rows.Empty() ? std::nullopt : std::optional(rows.Bytes(0, 0));
}

void PgStorage::SetFileParameter(OidValue oid, const std::string& name, const std::string& bytes)
{
    db_->Run("INSERT INTO file_parameters(oid, name, bytes) VALUES($1, $2, $3) "
             "ON CONFLICT(oid, name) DO UPDATE SET bytes = excluded.bytes",
             Params().Int(AsInt(oid)).Bytes(name).Bytes(bytes));
}

std::vector<ConnectionRow> PgStorage::ConnectionsAt(OidValue oid, const std::string& point)
{
    Rows rows = db_->Run("SELECT oid, source, source_point, sink, sink_point, source_param, sink_param "
                         "FROM connections WHERE source = $1 AND source_key = $2 "
                         "UNION ALL SELECT oid, source, source_point, sink, sink_point, source_param, sink_param "
                         "FROM connections WHERE sink = $1 AND sink_key = $2 "
                         "AND NOT (source = $1 AND source_key = $2) ORDER BY 1",
                         Params().Int(AsInt(oid)).Bytes(Folded(point)));
    std::vector<ConnectionRow> list;
    for (int i = 0; i < rows.Count(); ++i)
        list.push_back(ReadConnection(rows, i));
    return list;
}

bool PgStorage::HasConnection(OidValue source, const std::string& sourcePoint, OidValue sink,
                              const std::string& sinkPoint)
{
    return !db_->Run("SELECT 1 FROM connections WHERE source = $1 AND source_key = $2 AND sink = $3 "
                     "AND sink_key = $4 LIMIT 1",
                     Params().Int(AsInt(source)).Bytes(Folded(sourcePoint)).Int(AsInt(sink)).Bytes(Folded(sinkPoint)))
                .Empty();
}

std::optional<ConnectionRow> PgStorage::GetConnection(OidValue oid)
{
    Rows rows = db_->Run("SELECT oid, source, source_point, sink, sink_point, source_param, sink_param "
                         "FROM connections WHERE oid = $1",
                         Params().Int(AsInt(oid)));
    return rows.Empty() ? std::nullopt : std::optional(ReadConnection(rows, 0));
}

OidValue PgStorage::AddConnection(const ConnectionRow& row)
{
    const OidValue oid = row.oid != 0 ? row.oid : NextOid();
    db_->Run("INSERT INTO connections(oid, source, source_point, source_key, sink, sink_point, sink_key, "
             "source_param, sink_param) VALUES($1, $2, $3, $4, $5, $6, $7, $8, $9)",
             Params()
                 .Int(AsInt(oid))
                 .Int(AsInt(row.source))
                 .Bytes(row.sourcePoint)
                 .Bytes(Folded(row.sourcePoint))
                 .Int(AsInt(row.sink))
                 .Bytes(row.sinkPoint)
                 .Bytes(Folded(row.sinkPoint))
                 .Bytes(row.sourceParam)
                 .Bytes(row.sinkParam));
    return oid;
}

void PgStorage::DeleteConnection(OidValue oid)
{
    db_->Run("DELETE FROM connections WHERE oid = $1", Params().Int(AsInt(oid)));
}

std::vector<snapshot::Answer> PgStorage::Answers(OidValue reference)
{
    Rows rows = db_->Run("SELECT question, answer, path FROM answers WHERE ref = $1 ORDER BY seq",
                         Params().Int(AsInt(reference)));
    std::vector<snapshot::Answer> answers;
    for (int i = 0; i < rows.Count(); ++i)
        answers.push_back({rows.Bytes(i, 0), rows.Bytes(i, 1), rows.Bytes(i, 2)});
    return answers;
}

void PgStorage::SetAnswers(OidValue reference, const std::vector<snapshot::Answer>& answers)
{
    db_->Run("DELETE FROM answers WHERE ref = $1", Params().Int(AsInt(reference)));
    std::int64_t seq = 0;
    for (const snapshot::Answer& a : answers)
        db_->Run("INSERT INTO answers(ref, seq, question, answer, path) VALUES($1, $2, $3, $4, $5)",
                 Params().Int(AsInt(reference)).Int(seq++).Bytes(a.question).Bytes(a.answer).Bytes(a.path));
}

std::vector<OidValue> PgStorage::ReferencesTo(OidValue templ)
{
    Rows rows = db_->Run("SELECT oid FROM objects WHERE ref_template = $1 ORDER BY oid", Params().Int(AsInt(templ)));
    std::vector<OidValue> list;
    for (int i = 0; i < rows.Count(); ++i)
        list.push_back(static_cast<OidValue>(rows.Int(i, 0)));
    return list;
}

std::vector<OidValue> PgStorage::ReferencesAnswering(const std::string& question)
{
    Rows rows = db_->Run("SELECT DISTINCT ref FROM answers WHERE question = $1 ORDER BY ref",
                         Params().Bytes(question));
    std::vector<OidValue> list;
    for (int i = 0; i < rows.Count(); ++i)
        list.push_back(static_cast<OidValue>(rows.Int(i, 0)));
    return list;
}

// A lock row counts while its session holds the object's advisory lock:
// the server drops that lock when the session ends, however it ends.
std::optional<LockRow> PgStorage::GetLock(OidValue oid)
{
    const auto key = static_cast<std::uint64_t>(LockKey(oid));
    Rows rows = db_->Run(
        "SELECT owner, pid, host, \"user\", started FROM locks l WHERE oid = $1 AND (session = $2 OR EXISTS("
        "SELECT 1 FROM pg_locks k WHERE k.locktype = 'advisory' AND k.granted AND k.pid = l.session "
        "AND k.database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
        "AND k.objsubid = 1 AND k.classid::bigint = $3 AND k.objid::bigint = $4))",
        Params().Int(AsInt(oid)).Int(session_).Int(static_cast<std::int64_t>(key >> 32)).Int(
            static_cast<std::int64_t>(key & 0xffffffffu)));
    if (rows.Empty())
        return std::nullopt;
    return LockRow{oid, rows.Bytes(0, 0), rows.Int(0, 1), rows.Bytes(0, 2), rows.Bytes(0, 3), rows.Int(0, 4)};
}

void PgStorage::PutLock(const LockRow& lock)
{
    locksTouched_ = true;
    if (held_.count(lock.oid) == 0) {
        // The row said the object is free; a session that is just ending may
        // still hold its advisory lock for a moment, so wait briefly for it.
        // A timeout ends the attempt as a conflict, which is retried.
        if (db_->Run("SELECT 1 WHERE pg_try_advisory_lock($1)", Params().Int(LockKey(lock.oid))).Empty()) {
            db_->Exec("SET LOCAL lock_timeout = '2s'");
            db_->Run("SELECT pg_advisory_lock($1)::text", Params().Int(LockKey(lock.oid)));
            db_->Exec("SET LOCAL lock_timeout = " + std::to_string(LockTimeoutMs()));
        }
        held_.insert(lock.oid);
    }
    db_->Run("INSERT INTO locks(oid, owner, pid, host, \"user\", started, session) VALUES($1, $2, $3, $4, $5, $6, $7) "
             "ON CONFLICT(oid) DO UPDATE SET owner = excluded.owner, pid = excluded.pid, host = excluded.host, "
             "\"user\" = excluded.\"user\", started = excluded.started, session = excluded.session",
             Params()
                 .Int(AsInt(lock.oid))
                 .Bytes(lock.owner)
                 .Int(lock.pid)
                 .Bytes(lock.host)
                 .Bytes(lock.user)
                 .Int(lock.started)
                 .Int(session_));
}

void PgStorage::DeleteLock(OidValue oid)
{
    locksTouched_ = true;
    db_->Run("DELETE FROM locks WHERE oid = $1", Params().Int(AsInt(oid)));
}

std::vector<OidValue> PgStorage::DeleteLocksOf(const std::string& owner)
{
    locksTouched_ = true;
    return Oids(db_->Run("DELETE FROM locks WHERE owner = $1 RETURNING oid", Params().Bytes(owner)));
}

void PgStorage::AddAssociation(OidValue oid, OidValue other)
{
    db_->Run("INSERT INTO associations(oid, other) VALUES($1, $2) ON CONFLICT DO NOTHING",
             Params().Int(AsInt(oid)).Int(AsInt(other)));
}

std::vector<OidValue> PgStorage::Associations(OidValue oid)
{
    return Oids(db_->Run("SELECT other FROM associations WHERE oid = $1 ORDER BY other", Params().Int(AsInt(oid))));
}

// Notifications arrive between transactions. The empty round trip makes the
// server hand over every notification of a transaction that committed
// before it, so a change committed elsewhere is seen at the next look.
std::int64_t PgStorage::DataVersion()
{
    version_ += db_->ReadNotifications();
    if (!db_->InTransaction()) {
        db_->Ping();
        version_ += db_->ReadNotifications();
    }
    return version_;
}

std::optional<std::vector<std::string>> PgStorage::Rights(const std::string& login)
{
    const std::int64_t version = DataVersion();
    if (rightsCache_.valid && rightsCache_.dataVersion == version && rightsCache_.login == login)
        return rightsCache_.rights;
    std::optional<std::vector<std::string>> rights;
    if (!db_->Run("SELECT 1 FROM users WHERE login = $1", Params().Bytes(login)).Empty()) {
        rights.emplace();
        Rows rows = db_->Run("SELECT right_name FROM rights WHERE login = $1 ORDER BY right_name",
                             Params().Bytes(login));
        for (int i = 0; i < rows.Count(); ++i)
            rights->push_back(rows.Bytes(i, 0));
    }
    rightsCache_ = {true, version, login, rights};
    return rights;
}

void PgStorage::SetUser(const std::string& login, const std::vector<std::string>& rights)
{
    rightsCache_.valid = false;
    // Rights are no object: the notice names none, so that other connections
    // read their kept rights again.
    db_->Run("SELECT pg_notify('quill_changes', '0 0 0')");
    db_->Run("INSERT INTO users(login) VALUES($1) ON CONFLICT DO NOTHING", Params().Bytes(login));
    db_->Run("DELETE FROM rights WHERE login = $1", Params().Bytes(login));
    for (const std::string& right : rights)
        db_->Run("INSERT INTO rights(login, right_name) VALUES($1, $2) ON CONFLICT DO NOTHING",
                 Params().Bytes(login).Bytes(right));
}

// The writers of the change log take turns until they commit, so that the
// log's numbers grow in commit order and a reader that has seen an entry has
// seen every one before it.
void PgStorage::LogChange(const ChangeRow& change)
{
    if (!loggedChange_) {
        db_->Run("SELECT pg_advisory_xact_lock($1)", Params().Int(LockKey(kChangeLogKey)));
        loggedChange_ = true;
    }
    db_->Run("INSERT INTO changes(oid, category, event, origin) VALUES($1, $2, $3, $4)",
             Params().Int(AsInt(change.oid)).Int(change.category).Int(change.event).Bytes(change.origin));
    db_->Run("SELECT pg_notify('quill_changes', $1::bigint || ' ' || $2::bigint || ' ' || $3::bigint)",
             Params().Int(change.category).Int(change.event).Int(AsInt(change.oid)));
}

std::vector<ChangeRow> PgStorage::ChangesAfter(std::int64_t seq)
{
    Rows rows = db_->Run("SELECT seq, oid, category, event, origin FROM changes WHERE seq > $1 ORDER BY seq",
                         Params().Int(seq));
    std::vector<ChangeRow> list;
    for (int i = 0; i < rows.Count(); ++i)
        list.push_back({rows.Int(i, 0), static_cast<OidValue>(rows.Int(i, 1)), static_cast<int>(rows.Int(i, 2)),
                        static_cast<int>(rows.Int(i, 3)), rows.Bytes(i, 4)});
    return list;
}

std::int64_t PgStorage::LastChange()
{
    return db_->Run("SELECT COALESCE(MAX(seq), 0) FROM changes").Int(0, 0);
}

void PgStorage::PruneChanges(std::int64_t seq)
{
    db_->Run("DELETE FROM changes WHERE seq <= $1", Params().Int(seq));
}

bool PgStorage::IsEmpty()
{
    return db_->Run("SELECT 1 FROM objects UNION ALL SELECT 1 FROM connections LIMIT 1").Empty();
}

std::vector<OidValue> PgStorage::Oids(const Rows& rows)
{
    std::vector<OidValue> oids;
    for (int i = 0; i < rows.Count(); ++i)
        oids.push_back(static_cast<OidValue>(rows.Int(i, 0)));
    return oids;
}

ConnectionRow PgStorage::ReadConnection(const Rows& rows, int row)
{
    return {static_cast<OidValue>(rows.Int(row, 0)), static_cast<OidValue>(rows.Int(row, 1)), rows.Bytes(row, 2),
            static_cast<OidValue>(rows.Int(row, 3)), rows.Bytes(row, 4), rows.Bytes(row, 5), rows.Bytes(row, 6)};
}

OidValue PgStorage::NextOid()
{
    Rows rows = db_->Run("UPDATE meta SET value = (value::bigint + 1)::text WHERE key = 'next_oid' "
                         "RETURNING value::bigint - 1");
    const std::int64_t next = rows.Empty() ? 0 : rows.Int(0, 0);
    if (next <= 0 || static_cast<std::uint64_t>(next) >= kOidLimit)
        throw CObjectStoreException("the database has no free identifier left");
    return static_cast<OidValue>(next);
}

void PgStorage::SetNextOid(std::int64_t next)
{
    db_->Run("UPDATE meta SET value = $1::text WHERE key = 'next_oid'", Params().Int(next));
}

}  // namespace objsvc::postgres
