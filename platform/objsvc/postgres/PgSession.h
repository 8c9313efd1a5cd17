// The statement seam of the one storage class over a server connection:
// text and bytes travel as bytea, integers as bigint, all in binary form.
#pragma once

#include <memory>

#include "platform/objsvc/postgres/PgConnection.h"
#include "platform/objsvc/sql/SqlSession.h"

namespace objsvc::postgres {

class PgSession : public SqlSession {
public:
    explicit PgSession(std::unique_ptr<PgConnection> db) : m_db(std::move(db)) {}

    SqlRows Run(const char* sql, const SqlParams& params = {}) override;
    PgConnection& Db() { return *m_db; }
    const PgConnection& Db() const { return *m_db; }

private:
    std::unique_ptr<PgConnection> m_db;
};

}  // namespace objsvc::postgres
