// The statement seam of the one storage class over an SQLite connection:
// the placeholders $1, $2, ... are spelled ?1, ?2, ... when a statement is
// first prepared; text binds as text and bytes as a blob.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/objsvc/sql/SavepointQueue.h"
#include "platform/objsvc/sql/SqlSession.h"
#include "platform/objsvc/sqlite/Statement.h"

namespace objsvc::sqlite {

class SqliteSession : public SqlSession {
public:
    explicit SqliteSession(std::unique_ptr<Connection> db) : m_db(std::move(db)) {}

    SqlRows Run(const char* sql, const SqlParams& params = {}) override;
    Connection& Db() { return *m_db; }
    // Savepoints wait to be sent with the next statement.
    SavepointQueue& Savepoints() { return m_savepoints; }

private:
    // `sql` with SQLite's placeholders, made once and kept for the statement cache.
    const char* Spelled(const char* sql);

    std::unique_ptr<Connection> m_db;
    std::unordered_map<const char*, std::string> m_spelled;
    SavepointQueue m_savepoints;
};

}  // namespace objsvc::sqlite
