/*
 * Reads and writes objects, connections and locks in one SQLite file. Most statements go through
 * the session, which first sends any waiting savepoints; transaction control goes straight to the
 * connection and so sends none. Code and colour files are first asked for with a query that
 * returns only short values, and a long one is then fetched by a separate read, with the general
 * query of the base class as the fallback. Other text fields go to the base class at once.
 */
#include "platform/objsvc/sqlite/SqliteStorage.h"

#include "platform/objsvc/sqlite/LargeValue.h"
#include "platform/objsvc/sqlite/SqliteSession.h"

namespace objsvc::sqlite {

SqliteStorage::SqliteStorage(std::unique_ptr<Connection> db, bool readOnly)
    : SqlStorage(std::make_unique<SqliteSession>(std::move(db))), m_readOnly(readOnly)
{
}

namespace {

// A value under kLargeValueBytes and its length, or NULL and the length of a
// larger one; no row for an object that does not exist.
constexpr const char* kSmallCode =
    "SELECT CASE WHEN length(c.code) < ?2 THEN c.code END, length(c.code) "
    "FROM objects o LEFT JOIN object_code c ON c.oid = o.oid WHERE o.oid = ?1";
constexpr const char* kSmallColorFile =
    "SELECT CASE WHEN length(c.bytes) < ?2 THEN c.bytes END, length(c.bytes) "
    "FROM objects o LEFT JOIN object_color_files c ON c.oid = o.oid WHERE o.oid = ?1";

const char* LargeTable(TextField field)
{
    return field == TextField::Code ? "object_code" : "object_color_files";
}

const char* LargeColumn(TextField field)
{
    return field == TextField::Code ? "code" : "bytes";
}

}  // namespace

SqliteStorage::ShortText SqliteStorage::ReadShortText(OidValue oid, TextField field)
{
    Query q = Db().Prepare(field == TextField::Code ? kSmallCode : kSmallColorFile);
    q->Bind(1, AsInt(oid)).Bind(2, kLargeValueBytes);
    if (!q->Step())
        return {};
    // Three results share this row. A value below the limit comes back whole; an object without a
    // value has a NULL length too and reads as an empty string; a value of kLargeValueBytes or
    // more has a length but a NULL first column, and leaves `text` unset to send the caller to the
    // large read.
    if (!q->IsNull(0) || q->IsNull(1))
        return {true, q->Text(0)};
    return {true, std::nullopt};
}

std::optional<std::string> SqliteStorage::GetText(OidValue oid, TextField field)
{
    if (field != TextField::Code && field != TextField::ColorFile)
        return SqlStorage::GetText(oid, field);
    // Only code can have been read ahead, so a colour file skips this look and goes to the
    // database.
    if (const std::string* code = field == TextField::Code ? CodeReadAhead(oid) : nullptr)
        return *code;
    ShortText found = ReadShortText(oid, field);
    if (!found.exists)
        return std::nullopt;
    if (found.text)
        return std::move(found.text);
    std::string bytes;
    // Gives the large read a buffer of the size it asks for, so the bytes land directly in the
    // string that is returned.
    const auto room = [&](std::size_t size) {
        bytes.resize(size);
        return bytes.data();
    };
    if (ReadLargeValue(Db(), LargeTable(field), LargeColumn(field), AsInt(oid), room))
        return bytes;
    return SqlStorage::GetText(oid, field);
}

bool SqliteStorage::ReadText(OidValue oid, TextField field, const TextRoom& room)
{
    if (field != TextField::Code && field != TextField::ColorFile)
        return SqlStorage::ReadText(oid, field, room);
    ShortText found = ReadShortText(oid, field);
    if (!found.exists)
        return false;
    if (found.text)
        return CopyToRoom(found.text, room);
    // The general query runs only when the large read answers false; the short query has already
    // shown that the object exists.
    return ReadLargeValue(Db(), LargeTable(field), LargeColumn(field), AsInt(oid), room) ||
           CopyToRoom(SqlStorage::GetText(oid, field), room);
}

std::vector<snapshot::Object> SqliteStorage::ReadObjectsAfter(OidValue after, int count)
{
    // Has to stay in scope until the base class has read the objects, as its effect is tied to its
    // lifetime.
    SmallPageCache cache(Db());
    return SqlStorage::ReadObjectsAfter(after, count);
}

SqliteSession& SqliteStorage::Session()
{
    // The cast holds because the constructor hands the base class a SqliteSession and nothing
    // else.
    return static_cast<SqliteSession&>(Sql());
}

Connection& SqliteStorage::Db()
{
    return Session().Db();
}

// Transaction control runs through prepared statements, and a nested level's
// savepoint waits for its first statement (SavepointQueue): most nested
// levels of an operation run none.
void SqliteStorage::EngineBegin(bool write)
{
    // A savepoint left waiting from an earlier transaction would otherwise be sent with the first
    // statement of this one.
    Session().Savepoints().Clear();
    // A read-only file takes no write lock: what a transaction writes is
    // refused when it writes it.
    Db().Prepare(write && !m_readOnly ? "BEGIN IMMEDIATE" : "BEGIN DEFERRED")->Run();
}

void SqliteStorage::EngineCommit()
{
    Db().Prepare("COMMIT")->Run();
}

void SqliteStorage::EngineRollback()
{
    Session().Savepoints().Clear();
    // SQLite ends the transaction by itself after some errors, such as a full disk. Autocommit is
    // then on again and a ROLLBACK would fail, so it is sent only while a transaction is open. The
    // direct call raises no exception.
    if (!sqlite3_get_autocommit(Db().Handle()))
        sqlite3_exec(Db().Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteStorage::Savepoint(const std::string& name)
{
    Session().Savepoints().Take(name);
}

void SqliteStorage::ReleaseSavepoint(const std::string& name)
{
    // A savepoint that was never sent is unknown to SQLite, and releasing it there would be an
    // error, so the queue is asked first.
    if (!Session().Savepoints().ReleaseUnsent(name))
        Db().Run("RELEASE " + name);
}

void SqliteStorage::EngineRollbackTo(const std::string& name)
{
    // There is nothing to undo in the database when the savepoint was still waiting, or when
    // SQLite has already rolled back the whole transaction.
    if (Session().Savepoints().RollbackUnsent(name) || sqlite3_get_autocommit(Db().Handle()))
        return;
    // ROLLBACK TO undoes the changes but leaves the savepoint open, so the RELEASE is needed to
    // close the level.
    const std::string sql = "ROLLBACK TO " + name + "; RELEASE " + name;
    sqlite3_exec(Db().Handle(), sql.c_str(), nullptr, nullptr, nullptr);
}

// Point names compare by the columns' case-blind collation.
std::vector<ConnectionRow> SqliteStorage::ReadConnectionsAt(OidValue oid, const std::string& point)
{
    // The first half finds connections leaving the point, the second those arriving at it. A
    // connection from object 5, point A, back to object 5, point A fits both, and the NOT clause
    // keeps it out of the second half so that it is listed once. ORDER BY 1 sorts the joined list
    // by oid.
    const SqlRows rows = Sql().Run(
        "SELECT oid, source, source_point, sink, sink_point, source_param, sink_param "
        "FROM connections WHERE source = $1 AND source_point = $2 "
        "UNION ALL SELECT oid, source, source_point, sink, sink_point, source_param, sink_param "
        "FROM connections WHERE sink = $1 AND sink_point = $2 AND NOT (source = $1 AND source_point = $2) "
        "ORDER BY 1",
        SqlParams().Int(AsInt(oid)).Text(point));
    std::vector<ConnectionRow> list;
    for (int i = 0; i < rows.Count(); ++i)
        list.push_back(ReadConnection(rows, i));
    return list;
}

bool SqliteStorage::HasConnection(OidValue source, const std::string& sourcePoint, OidValue sink,
                                  const std::string& sinkPoint)
{
    return !Sql()
                .Run("SELECT 1 FROM connections WHERE source = $1 AND source_point = $2 AND sink = $3 "
                     "AND sink_point = $4 LIMIT 1",
                     SqlParams().Int(AsInt(source)).Text(sourcePoint).Int(AsInt(sink)).Text(sinkPoint))
                .Empty();
}

OidValue SqliteStorage::InsertConnection(const ConnectionRow& row)
{
    // An oid of 0 asks for a new one; any other is kept as given.
    const OidValue oid = row.oid != 0 ? row.oid : NextOid();
    Sql().Run("INSERT INTO connections(oid, source, source_point, sink, sink_point, source_param, sink_param) "
              "VALUES($1, $2, $3, $4, $5, $6, $7)",
              SqlParams()
                  .Int(AsInt(oid))
                  .Int(AsInt(row.source))
                  .Text(row.sourcePoint)
                  .Int(AsInt(row.sink))
                  .Text(row.sinkPoint)
                  .Text(row.sourceParam)
                  .Text(row.sinkParam));
    return oid;
}

std::optional<LockRow> SqliteStorage::GetLock(OidValue oid)
{
    const SqlRows rows =
        Sql().Run("SELECT owner, pid, host, user, started FROM locks WHERE oid = $1", SqlParams().Int(AsInt(oid)));
    if (rows.Empty())
        return std::nullopt;
    return LockRow{oid, rows.Text(0, 0), rows.Int(0, 1), rows.Text(0, 2), rows.Text(0, 3), rows.Int(0, 4)};
}

void SqliteStorage::PutLock(const LockRow& lock)
{
    // A row with the same key is replaced without a look at its owner, so the caller has to settle
    // beforehand who may hold the lock.
    Sql().Run("INSERT OR REPLACE INTO locks(oid, owner, pid, host, user, started) VALUES($1, $2, $3, $4, $5, $6)",
              SqlParams()
                  .Int(AsInt(lock.oid))
                  .Text(lock.owner)
                  .Int(lock.pid)
                  .Text(lock.host)
                  .Text(lock.user)
                  .Int(lock.started));
}

std::int64_t SqliteStorage::DataVersion()
{
    // The number changes when another connection commits to the file, not on commits of this one,
    // and can be compared only with earlier values from this same connection.
    auto q = Db().Prepare("PRAGMA data_version");
    return q->Step() ? q->Int(0) : 0;
}

}  // namespace objsvc::sqlite
