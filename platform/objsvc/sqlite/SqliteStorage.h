// The storage of a configuration database file: the one storage class over
// an SQLite connection, with what only a file does differently: transactions
// that take the file's write lock at their start, locks as plain rows,
// connection points compared by the column's collation, and the file's
// change counter.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/objsvc/sql/SqlStorage.h"
#include "platform/objsvc/sqlite/SqliteSession.h"
#include "platform/objsvc/sqlite/Statement.h"

namespace objsvc::sqlite {

class SqliteStorage : public SqlStorage {
public:
    explicit SqliteStorage(std::unique_ptr<Connection> db, bool readOnly = false);

    bool IsReadOnly() const override { return m_readOnly; }

    // The code and the colour file: a long one is read straight from its
    // table (LargeValue.h).
    std::optional<std::string> GetText(OidValue oid, TextField field) override;
    bool ReadText(OidValue oid, TextField field, const TextRoom& room) override;
    // A few objects of a whole-database read, which keep no pages behind them.
    std::vector<snapshot::Object> ReadObjectsAfter(OidValue after, int count) override;

    void Savepoint(const std::string& name) override;
    void ReleaseSavepoint(const std::string& name) override;

    bool HasConnection(OidValue source, const std::string& sourcePoint, OidValue sink,
                       const std::string& sinkPoint) override;

    std::optional<LockRow> GetLock(OidValue oid) override;
    void PutLock(const LockRow& lock) override;
    std::int64_t DataVersion() override;

protected:
    std::vector<ConnectionRow> ReadConnectionsAt(OidValue oid, const std::string& point) override;
    OidValue InsertConnection(const ConnectionRow& row) override;
    void EngineBegin(bool write) override;
    void EngineCommit() override;
    void EngineRollback() override;
    void EngineRollbackTo(const std::string& name) override;

private:
    SqliteSession& Session();
    Connection& Db();
    // A short value answered whole, or the size of a long one (which is
    // then nullopt); a missing object has neither.
    struct ShortText {
        bool exists = false;
        std::optional<std::string> text;
    };
    ShortText ReadShortText(OidValue oid, TextField field);

    bool m_readOnly;
};

}  // namespace objsvc::sqlite
