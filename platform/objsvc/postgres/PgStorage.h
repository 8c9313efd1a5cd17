// The storage of a configuration on a PostgreSQL server: the one storage
// class over a server connection, with what only a server does differently.
//
// Transactions are SERIALIZABLE: every transaction behaves as if it ran alone,
// and, as on the embedded database, one writer runs at a time (a session
// advisory lock taken before a writing transaction begins), so that writers
// on unrelated objects never refuse each other; the server answers any
// remaining conflict with a serialization failure, which the transaction
// bracket retries. Locks are rows naming their holder, each backed by a
// session-level advisory lock of the holding connection, so that a lock goes
// when its holder's session ends: a row whose session holds no advisory lock
// any more is no lock.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/objsvc/postgres/PgConnection.h"
#include "platform/objsvc/sql/SqlStorage.h"

namespace objsvc::postgres {

class PgStorage : public SqlStorage {
public:
    explicit PgStorage(std::unique_ptr<PgConnection> db);

    void Savepoint(const std::string& name) override;
    void ReleaseSavepoint(const std::string& name) override;

    void DeleteObject(OidValue oid) override;
    bool HasConnection(OidValue source, const std::string& sourcePoint, OidValue sink,
                       const std::string& sinkPoint) override;

    std::optional<LockRow> GetLock(OidValue oid) override;
    void PutLock(const LockRow& lock) override;
    void DeleteLock(OidValue oid) override;
    std::vector<OidValue> DeleteLocksOf(const std::string& owner) override;
    // Rights are the server's: SetUser grants or revokes the configuration's
    // roles, Users lists the logins that hold a right.
    void SetUser(const std::string& login, const std::vector<std::string>& rights) override;
    std::vector<snapshot::User> Users() override;
    std::string Login() const override;
    // A login that holds no right to write opens the configuration to read.
    bool IsReadOnly() const override { return !m_mayWrite; }
    void LogChange(const ChangeRow& change) override;
    std::int64_t DataVersion() override;
    int WaitHandle() override;
    bool HasWaitingChanges() const override;
    std::int64_t RoundTrips() const override;
    bool IsLost() const override;
    bool Reconnect() override;
    std::vector<OidValue> TakeLocksNotKept() override;

protected:
    std::optional<std::vector<std::string>> ReadRights(const std::string& login) override;
    std::vector<ConnectionRow> ReadConnectionsAt(OidValue oid, const std::string& point) override;
    OidValue InsertConnection(const ConnectionRow& row) override;
    void EngineBegin(bool write) override;
    void EngineCommit() override;
    void EngineRollback() override;
    void EngineRollbackTo(const std::string& name) override;

private:
    // Listens for changes and takes back the advisory locks of the locks this
    // connection held when its session was lost.
    void SetUpSession();
    // The longest wait for a lock held by another session (the LOCK_TIMEOUT_MS setting).
    static int LockTimeoutMs();
    // Gives back the writers' lock after a writing transaction.
    void EndWriting();
    // The advisory lock key of an object's lock, distinct per configuration.
    std::int64_t LockKey(OidValue oid) const;
    // Gives back the advisory locks whose lock rows are gone.
    void ReleaseUnheldLocks();
    PgConnection& Db();

    std::int64_t m_schemaKey = 0;  // tells configurations in one database apart
    bool m_mayWrite = true;        // the login may change the configuration
    std::string m_writersKey;      // the key pair of the writers' lock, as SQL
    bool m_writing = false;        // this session holds the writers' lock
    std::unordered_set<OidValue> m_held;  // objects whose advisory lock this session holds
    std::vector<OidValue> m_notKept;      // locks not taken back after a lost session
    bool m_reconnecting = false;          // the connection is lost and being made again in steps
    bool m_locksTouched = false;          // the transaction in progress changed lock rows
    bool m_loggedChange = false;          // the transaction in progress wrote to the change log
    int m_session = 0;                    // the server process of the session
    std::int64_t m_version = 0;           // notifications and reconnections seen
};

}  // namespace objsvc::postgres
