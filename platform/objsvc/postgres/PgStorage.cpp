#include "platform/objsvc/postgres/PgStorage.h"

#include <algorithm>
#include <utility>

#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/Oid.h"
#include "platform/objsvc/Settings.h"
#include "platform/objsvc/postgres/PgRoles.h"
#include "platform/objsvc/postgres/PgSession.h"

namespace objsvc::postgres {
namespace {

// Point names compare without regard to ASCII case, as on the embedded database.
std::string Folded(std::string text)
{
    // Bytes above 127 pass unchanged, whatever the locale: "Out1" becomes "out1". The stored keys
    // were made this way, so a different folding would no longer find them.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// A 64-bit mix, so that the lock keys of two configurations do not meet.
std::uint64_t Mix(std::uint64_t x)
{
    // Each step can be reversed (shifted xor, multiplication by an odd number), so different
    // inputs give different results.
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// The key that puts the writers of the change log in commit order (object 0 is never locked).
constexpr OidValue kChangeLogKey = 0;

}  // namespace

PgStorage::PgStorage(std::unique_ptr<PgConnection> db) : SqlStorage(std::make_unique<PgSession>(std::move(db)))
{
    m_schemaKey = Db().Run("SELECT oid::bigint FROM pg_namespace WHERE nspname = current_schema()").Int(0, 0);
    m_mayWrite = MayWrite(Db());
    // The writers' lock has a key pair of its own, apart from the single
    // keys of the object locks.
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal + a string temporary.
    m_writersKey = std::string("(").append(std::to_string(static_cast<std::int32_t>(m_schemaKey))).append(", 1)");
    Db().OnSession([this] { SetUpSession(); });
    SetUpSession();
}

PgConnection& PgStorage::Db()
{
    return static_cast<PgSession&>(Sql()).Db();
}

bool PgStorage::IsLost() const
{
    return static_cast<const PgSession&>(Sql()).Db().IsLost();
}

bool PgStorage::Reconnect()
{
    m_reconnecting = !Db().TryReconnect();
    if (m_reconnecting)
        return false;
    ForgetRights();
    return true;
}

std::vector<OidValue> PgStorage::TakeLocksNotKept()
{
    return std::exchange(m_notKept, {});
}

int PgStorage::WaitHandle()
{
    return Db().Socket();
}

bool PgStorage::HasWaitingChanges() const
{
    return static_cast<const PgSession&>(Sql()).Db().HasNotifications();
}

std::int64_t PgStorage::RoundTrips() const
{
    return static_cast<const PgSession&>(Sql()).Db().RoundTrips();
}

void PgStorage::SetUpSession()
{
    const int before = m_session;
    m_session = Db().BackendPid();
    m_writing = false;
    Db().Exec("LISTEN quill_changes; SET lock_timeout = " + std::to_string(LockTimeoutMs()) +
              "; SET statement_timeout = " + std::to_string(StatementTimeoutSeconds() * 1000));
    ++m_version;
    if (before == 0 || m_held.empty())
        return;
    std::unordered_set<OidValue> kept;
    for (OidValue oid : m_held) {
        if (Db().Run("SELECT 1 WHERE pg_try_advisory_lock($1)", Params().Int(LockKey(oid))).Empty()) {
            m_notKept.push_back(oid);
            continue;
        }
        Db().Run("UPDATE locks SET session = $2 WHERE oid = $1 AND session = $3",
                 Params().Int(AsInt(oid)).Int(m_session).Int(before));
        kept.insert(oid);
    }
    m_held.swap(kept);
}

std::int64_t PgStorage::LockKey(OidValue oid) const
{
    return static_cast<std::int64_t>(Mix(oid ^ Mix(static_cast<std::uint64_t>(m_schemaKey))));
}

int PgStorage::LockTimeoutMs()
{
    return std::max(1, GetIntSetting("LOCK_TIMEOUT_MS", 10000));
}

void PgStorage::EngineBegin(bool write)
{
    // While the connection is being made again in steps, a transaction does
    // not wait for the server.
    if (m_reconnecting && Db().IsLost())
        throw CObjectStoreException(Db().Shown() + ": the connection to the database server is lost");
    if (Db().EnsureConnected())
        ForgetRights();
    m_locksTouched = false;
    m_loggedChange = false;
    Db().ForgetRetry();
    Db().ForgetSavepoints();
    Db().ForgetBegin();
    if (!write) {
        Db().BeginWithFirstRequest("BEGIN ISOLATION LEVEL SERIALIZABLE");
        return;
    }
    // Writers take turns, as on a database file: the writers' lock is taken
    // before the transaction's view of the data, so each writer sees what
    // the one before committed and writers never conflict with each other.
    // A writer that waits too long ends the attempt as a conflict, retried.
    // (The lock is a round trip of its own: in one query string it would
    // share the transaction and its view. The BEGIN goes with the first
    // statement, as a reader's does.)
    Db().Exec("SELECT pg_advisory_lock" + m_writersKey + "::text");
    m_writing = true;
    Db().BeginWithFirstRequest("BEGIN ISOLATION LEVEL SERIALIZABLE");
}

void PgStorage::EndWriting()
{
    if (!m_writing)
        return;
    m_writing = false;
    Db().Exec("SELECT pg_advisory_unlock" + m_writersKey + "::text");
}

void PgStorage::EngineCommit()
{
    // A conflict that something below caught and went on from leaves work
    // that read a stale view: it is done again, not committed.
    if (Db().MustRetry())
        throw CDeadlockException("the transaction met a conflict and starts again");
    // A transaction that sent no statement was never begun on the server.
    if (Db().BeginSent() && Db().Exec("COMMIT") != "COMMIT")
        throw CObjectStoreException("the transaction failed and was rolled back");
    Db().ForgetBegin();
    EndWriting();
    if (m_locksTouched)
        ReleaseUnheldLocks();
}

void PgStorage::EngineRollback()
{
    Db().ForgetSavepoints();
    try {
        if (Db().BeginSent())
            Db().Exec("ROLLBACK");
        Db().ForgetBegin();
        EndWriting();
        if (m_locksTouched)
            ReleaseUnheldLocks();
    } catch (const CObjectStoreException&) {
        // A lost connection rolled the transaction back with it.
    }
    Db().ForgetRetry();
}

void PgStorage::Savepoint(const std::string& name)
{
    Db().Savepoint(name);
}

void PgStorage::ReleaseSavepoint(const std::string& name)
{
    Db().ReleaseSavepoint(name);
}

void PgStorage::EngineRollbackTo(const std::string& name)
{
    try {
        Db().RollbackToSavepoint(name);
    } catch (const CObjectStoreException&) {
        // Outside a transaction, or the connection is lost: nothing to undo here.
    }
}

void PgStorage::ReleaseUnheldLocks()
{
    m_locksTouched = false;
    const SqlRows rows = Sql().Run("SELECT oid FROM locks WHERE session = $1", SqlParams().Int(m_session));
    std::unordered_set<OidValue> kept;
    for (OidValue oid : Oids(rows))
        kept.insert(oid);
    for (OidValue oid : m_held)
        if (kept.count(oid) == 0)
            Db().Run("SELECT pg_advisory_unlock($1)", Params().Int(LockKey(oid)));
    m_held.swap(kept);
}

void PgStorage::DeleteObject(OidValue oid)
{
    SqlStorage::DeleteObject(oid);
    m_locksTouched = true;
}

// Point names are matched through columns that hold them folded to lower case.
std::vector<ConnectionRow> PgStorage::ReadConnectionsAt(OidValue oid, const std::string& point)
{
    const SqlRows rows = Sql().Run("SELECT oid, source, source_point, sink, sink_point, source_param, sink_param "
                                   "FROM connections WHERE source = $1 AND source_key = $2 "
                                   "UNION ALL SELECT oid, source, source_point, sink, sink_point, source_param, "
                                   "sink_param FROM connections WHERE sink = $1 AND sink_key = $2 "
                                   "AND NOT (source = $1 AND source_key = $2) ORDER BY 1",
                                   SqlParams().Int(AsInt(oid)).Text(Folded(point)));
    std::vector<ConnectionRow> list;
    for (int i = 0; i < rows.Count(); ++i)
        list.push_back(ReadConnection(rows, i));
    return list;
}

bool PgStorage::HasConnection(OidValue source, const std::string& sourcePoint, OidValue sink,
                              const std::string& sinkPoint)
{
    return !Sql()
                .Run("SELECT 1 FROM connections WHERE source = $1 AND source_key = $2 AND sink = $3 "
                     "AND sink_key = $4 LIMIT 1",
                     SqlParams().Int(AsInt(source)).Text(Folded(sourcePoint)).Int(AsInt(sink)).Text(Folded(sinkPoint)))
                .Empty();
}

OidValue PgStorage::InsertConnection(const ConnectionRow& row)
{
    const OidValue oid = row.oid != 0 ? row.oid : NextOid();
    Sql().Run("INSERT INTO connections(oid, source, source_point, source_key, sink, sink_point, sink_key, "
              "source_param, sink_param) VALUES($1, $2, $3, $4, $5, $6, $7, $8, $9)",
              SqlParams()
                  .Int(AsInt(oid))
                  .Int(AsInt(row.source))
                  .Text(row.sourcePoint)
                  .Text(Folded(row.sourcePoint))
                  .Int(AsInt(row.sink))
                  .Text(row.sinkPoint)
                  .Text(Folded(row.sinkPoint))
                  .Text(row.sourceParam)
                  .Text(row.sinkParam));
    return oid;
}

// A lock row counts while its session holds the object's advisory lock:
// the server drops that lock when the session ends, however it ends.
std::optional<LockRow> PgStorage::GetLock(OidValue oid)
{
    const auto key = static_cast<std::uint64_t>(LockKey(oid));
    Rows rows = Db().Run(
        "SELECT owner, pid, host, \"user\", started FROM locks l WHERE oid = $1 AND (session = $2 OR EXISTS("
        "SELECT 1 FROM pg_locks k WHERE k.locktype = 'advisory' AND k.granted AND k.pid = l.session "
        "AND k.database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
        "AND k.objsubid = 1 AND k.classid::bigint = $3 AND k.objid::bigint = $4))",
        Params().Int(AsInt(oid)).Int(m_session).Int(static_cast<std::int64_t>(key >> 32)).Int(
            static_cast<std::int64_t>(key & 0xffffffffu)));
    if (rows.Empty())
        return std::nullopt;
    return LockRow{oid, rows.Bytes(0, 0), rows.Int(0, 1), rows.Bytes(0, 2), rows.Bytes(0, 3), rows.Int(0, 4)};
}

void PgStorage::PutLock(const LockRow& lock)
{
    m_locksTouched = true;
    if (m_held.count(lock.oid) == 0) {
        // The row said the object is free; a session that is just ending may
        // still hold its advisory lock for a moment, so wait briefly for it.
        // A timeout ends the attempt as a conflict, which is retried.
        if (Db().Run("SELECT 1 WHERE pg_try_advisory_lock($1)", Params().Int(LockKey(lock.oid))).Empty()) {
            Db().Exec("SET LOCAL lock_timeout = '2s'");
            Db().Run("SELECT pg_advisory_lock($1)::text", Params().Int(LockKey(lock.oid)));
            Db().Exec("SET LOCAL lock_timeout = " + std::to_string(LockTimeoutMs()));
        }
        m_held.insert(lock.oid);
    }
    Db().Run("INSERT INTO locks(oid, owner, pid, host, \"user\", started, session) VALUES($1, $2, $3, $4, $5, $6, $7) "
             "ON CONFLICT(oid) DO UPDATE SET owner = excluded.owner, pid = excluded.pid, host = excluded.host, "
             "\"user\" = excluded.\"user\", started = excluded.started, session = excluded.session",
             Params()
                 .Int(AsInt(lock.oid))
                 .Bytes(lock.owner)
                 .Int(lock.pid)
                 .Bytes(lock.host)
                 .Bytes(lock.user)
                 .Int(lock.started)
                 .Int(m_session));
}

void PgStorage::DeleteLock(OidValue oid)
{
    m_locksTouched = true;
    SqlStorage::DeleteLock(oid);
}

std::vector<OidValue> PgStorage::DeleteLocksOf(const std::string& owner)
{
    std::vector<OidValue> gone = SqlStorage::DeleteLocksOf(owner);
    m_locksTouched = m_locksTouched || !gone.empty();
    return gone;
}

// Notifications arrive between transactions. The empty round trip makes the
// server hand over every notification of a transaction that committed
// before it, so a change committed elsewhere is seen at the next look.
std::int64_t PgStorage::DataVersion()
{
    m_version += Db().ReadNotifications();
    if (!Db().InTransaction()) {
        Db().Ping();
        m_version += Db().ReadNotifications();
    }
    return m_version;
}

void PgStorage::SetUser(const std::string& login, const std::vector<std::string>& rights)
{
    ForgetRights();
    GrantRights(Db(), login, rights);
}

std::vector<snapshot::User> PgStorage::Users()
{
    return LoginsWithRights(Db());
}

std::optional<std::vector<std::string>> PgStorage::ReadRights(const std::string& login)
{
    return LoginRights(Db(), login);
}

std::string PgStorage::Login() const
{
    return static_cast<const PgSession&>(Sql()).Db().Login();
}

// The writers of the change log take turns until they commit, so that the
// log's numbers grow in commit order and a reader that has seen an entry has
// seen every one before it.
void PgStorage::LogChange(const ChangeRow& change)
{
    if (!m_loggedChange) {
        Db().Run("SELECT pg_advisory_xact_lock($1)", Params().Int(LockKey(kChangeLogKey)));
        m_loggedChange = true;
    }
    SqlStorage::LogChange(change);
    Db().Run("SELECT pg_notify('quill_changes', $1::bigint || ' ' || $2::bigint || ' ' || $3::bigint)",
             Params().Int(change.category).Int(change.event).Int(AsInt(change.oid)));
}

}  // namespace objsvc::postgres
