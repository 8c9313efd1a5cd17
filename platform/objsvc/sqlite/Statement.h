// A thin RAII wrapper of one SQLite connection and its prepared statements.
// Every failure becomes CDeadlockException (busy, locked) or
// CObjectStoreException (anything else).
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace objsvc::sqlite {

// Throws the exception that fits the SQLite result `rc`.
[[noreturn]] void Fail(sqlite3* db, int rc, const std::string& context);

// A prepared statement, reset and unbound before each use.
class Statement {
public:
    Statement(sqlite3* db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, const std::string& value);  // stored as text, every byte kept
    Statement& BindBlob(int index, const std::string& bytes);
    Statement& BindNull(int index);

    // Steps once: true when a row is ready.
    bool Step();
    // Steps to the end, for statements that return no rows.
    void Run();
    void Reset();

    std::int64_t Int(int column) const;
    std::string Text(int column) const;  // text or blob, every byte kept
    bool IsNull(int column) const;
    bool IsInt(int column) const;
    int Columns() const;
    // The rows the statement changed; 0 for one that only reads.
    std::int64_t Changes() const;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// One use of a cached statement: it is reset (its locks and bindings let go)
// when the use ends, however it ends.
class Query {
public:
    explicit Query(Statement& statement) : m_statement(statement) {}
    ~Query() { m_statement.Reset(); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    Statement* operator->() { return &m_statement; }

private:
    Statement& m_statement;
};

class Connection {
public:
    // Opens `path` with the SQLite open flags; throws on failure.
    Connection(const std::string& path, int flags);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* Handle() const { return m_db; }
    // The cached statement for `sql`, ready to bind. `sql` must be a string
    // that lives as long as the connection (a literal).
    Query Prepare(const char* sql);
    // Runs one statement of text made at run time (a savepoint of one depth),
    // prepared the first time and kept for the next.
    void Run(const std::string& sql);
    // Runs SQL text without parameters (schema and transaction control).
    void Exec(const char* sql);

private:
    sqlite3* m_db = nullptr;
    std::unordered_map<const char*, std::unique_ptr<Statement>> m_statements;
    std::unordered_map<std::string, std::unique_ptr<Statement>> m_madeStatements;
};

}  // namespace objsvc::sqlite
