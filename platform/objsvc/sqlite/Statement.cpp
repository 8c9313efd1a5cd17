/*
 * Keeps prepared statements for the life of a connection and turns SQLite result codes into
 * exceptions. A caller gets a Query for a cached statement, binds, steps and reads the columns of
 * the current row; the end of the Query resets the statement for its next use. Uses of the same
 * SQL must therefore not overlap, since they share one statement.
 */
#include "platform/objsvc/sqlite/Statement.h"

#include "platform/objsvc/Exceptions.h"

namespace objsvc::sqlite {

void Fail(sqlite3* db, int rc, const std::string& context)
{
    const std::string detail = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const std::string text = context.empty() ? detail : context + ": " + detail;
    // Extended codes carry the primary code in the low byte: SQLITE_BUSY_SNAPSHOT, 517, gives 5,
    // which is SQLITE_BUSY.
    const int primary = rc & 0xFF;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw CDeadlockException(text);
    if (primary == SQLITE_READONLY && db != nullptr)
        throw CObjectStoreException(std::string(sqlite3_db_filename(db, "main")) +
                                    ": the database is read-only, a change cannot be written (" + detail + ")");
    throw CObjectStoreException(text);
}

Statement::Statement(sqlite3* db, const char* sql) : m_db(db)
{
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        Fail(db, rc, "preparing a statement");
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

Statement& Statement::Bind(int index, std::int64_t value)
{
    sqlite3_bind_int64(m_stmt, index, value);
    return *this;
}

Statement& Statement::Bind(int index, const std::string& value)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary string may be bound.
    sqlite3_bind_text(m_stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::BindBlob(int index, const std::string& bytes)
{
    sqlite3_bind_blob(m_stmt, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::BindNull(int index)
{
    sqlite3_bind_null(m_stmt, index);
    return *this;
}

bool Statement::Step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Resetting before the throw ends the failed statement; the connection's message still
    // describes the failure.
    sqlite3_reset(m_stmt);
    Fail(m_db, rc, "");
}

void Statement::Run()
{
    while (Step()) {
    }
    Reset();
}

void Statement::Reset()
{
    // A reset alone keeps the bound values, which would then leak into the next use.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

std::int64_t Statement::Int(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

std::string Statement::Text(int column) const
{
    // The pointer is null for NULL and for an empty blob; both give an empty string.
    const void* data = sqlite3_column_blob(m_stmt, column);
    const int size = sqlite3_column_bytes(m_stmt, column);
    return data != nullptr ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size))
                           : std::string();
}

bool Statement::IsNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

bool Statement::IsInt(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_INTEGER;
}

int Statement::Columns() const
{
    return sqlite3_column_count(m_stmt);
}

std::int64_t Statement::Changes() const
{
    // SQLite's counter keeps the result of the last change: after an UPDATE of 3 rows, a SELECT
    // would still report 3.
    return sqlite3_stmt_readonly(m_stmt) ? 0 : sqlite3_changes64(m_db);
}

Connection::Connection(const std::string& path, int flags)
{
    const int rc = sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still leave a handle. Its message is copied first, then the handle is
        // closed here, because the destructor does not run when a constructor throws.
        const std::string detail = m_db != nullptr ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw CObjectStoreException(detail);
    }
    sqlite3_extended_result_codes(m_db, 1);
}

Connection::~Connection()
{
    // Statements go first, as sqlite3_close refuses a connection that still has some.
    m_statements.clear();
    m_madeStatements.clear();
    sqlite3_close(m_db);
}

Query Connection::Prepare(const char* sql)
{
    // Looked up by address, not by content: equal texts at two addresses are prepared twice.
    auto it = m_statements.find(sql);
    if (it == m_statements.end())
        it = m_statements.emplace(sql, std::make_unique<Statement>(m_db, sql)).first;
    return Query(*it->second);
}

void Connection::Run(const std::string& sql)
{
    // Looked up by content, so the caller's string need not outlive the call.
    auto it = m_madeStatements.find(sql);
    if (it == m_madeStatements.end())
        it = m_madeStatements.emplace(sql, std::make_unique<Statement>(m_db, sql.c_str())).first;
    Query(*it->second)->Run();
}

void Connection::Exec(const char* sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK)
        return;
    // The message is copied before it is freed, and belongs to the caller of sqlite3_exec.
    const std::string detail = message != nullptr ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    const int primary = rc & 0xFF;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw CDeadlockException(detail);
    throw CObjectStoreException(detail);
}

}  // namespace objsvc::sqlite
