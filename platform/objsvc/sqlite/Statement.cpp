#include "platform/objsvc/sqlite/Statement.h"

#include "platform/objsvc/Exceptions.h"

namespace objsvc::sqlite {

void Fail(sqlite3* db, int rc, const std::string& context)
{
    const std::string detail = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const std::string text = context.empty() ? detail : context + ": " + detail;
    const int primary = rc & 0xFF;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw CDeadlockException(text);
    throw CObjectStoreException(text);
}

Statement::Statement(sqlite3* db, const char* sql) : db_(db)
{
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    if (rc != SQLITE_OK)
        Fail(db, rc, "preparing a statement");
}

Statement::~Statement()
{
    sqlite3_finalize(stmt_);
}

Statement& Statement::Bind(int index, std::int64_t value)
{
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

Statement& Statement::Bind(int index, const std::string& value)
{
    sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::BindBlob(int index, const std::string& bytes)
{
    sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::BindNull(int index)
{
    sqlite3_bind_null(stmt_, index);
    return *this;
}

bool Statement::Step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    sqlite3_reset(stmt_);
    Fail(db_, rc, "");
}

void Statement::Run()
{
    while (Step()) {
    }
    Reset();
}

void Statement::Reset()
{
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::int64_t Statement::Int(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

std::string Statement::Text(int column) const
{
    const void* data = sqlite3_column_blob(stmt_, column);
    const int size = sqlite3_column_bytes(stmt_, column);
    return data != nullptr ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size))
                           : std::string();
}

bool Statement::IsNull(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

bool Statement::IsInt(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_INTEGER;
}

int Statement::Columns() const
{
    return sqlite3_column_count(stmt_);
}

std::int64_t Statement::Changes() const
{
    return sqlite3_stmt_readonly(stmt_) ? 0 : sqlite3_changes64(db_);
}

Connection::Connection(const std::string& path, int flags)
{
    const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string detail = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw CObjectStoreException(detail);
    }
    sqlite3_extended_result_codes(db_, 1);
}

Connection::~Connection()
{
    statements_.clear();
    madeStatements_.clear();
    sqlite3_close(db_);
}

Query Connection::Prepare(const char* sql)
{
    auto it = statements_.find(sql);
    if (it == statements_.end())
        it = statements_.emplace(sql, std::make_unique<Statement>(db_, sql)).first;
    return Query(*it->second);
}

void Connection::Run(const std::string& sql)
{
    auto it = madeStatements_.find(sql);
    if (it == madeStatements_.end())
        it = madeStatements_.emplace(sql, std::make_unique<Statement>(db_, sql.c_str())).first;
    Query(*it->second)->Run();
}

void Connection::Exec(const char* sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK)
        return;
    const std::string detail = message != nullptr ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    const int primary = rc & 0xFF;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw CDeadlockException(detail);
    throw CObjectStoreException(detail);
}

}  // namespace objsvc::sqlite
