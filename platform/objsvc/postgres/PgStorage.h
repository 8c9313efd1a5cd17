// The PostgreSQL storage: every storage call of Backend as prepared
// statements on one connection.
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

#include "platform/objsvc/Backend.h"
#include "platform/objsvc/postgres/PgConnection.h"

namespace objsvc::postgres {

class PgStorage : public Backend {
public:
    explicit PgStorage(std::unique_ptr<PgConnection> db);

    void Begin(bool write) override;
    void Commit() override;
    void Rollback() override;
    void Savepoint(const std::string& name) override;
    void ReleaseSavepoint(const std::string& name) override;
    void RollbackToSavepoint(const std::string& name) override;

    std::optional<std::string> ObjectClass(OidValue oid) override;
    std::optional<std::string> GetText(OidValue oid, TextField field) override;
    void SetText(OidValue oid, TextField field, const std::string& value) override;
    std::optional<std::int64_t> GetInt(OidValue oid, IntField field) override;
    void SetInt(OidValue oid, IntField field, std::int64_t value) override;
    OidValue CreateObject(const NewObject& object) override;
    void DeleteObject(OidValue oid) override;
    std::vector<OidValue> Children(OidValue parent, const std::string& objectClass) override;
    std::vector<OidValue> FindByName(const std::string& objectClass, const std::string& name) override;
    std::vector<ObjectSummary> ListObjects() override;

    std::optional<std::string> GetParameter(OidValue oid, const std::string& name) override;
    void SetParameter(OidValue oid, const std::string& name, const std::string& value) override;
    std::optional<std::string> GetFileParameter(OidValue oid, const std::string& name) override;
    void SetFileParameter(OidValue oid, const std::string& name, const std::string& bytes) override;

    std::vector<ConnectionRow> ConnectionsAt(OidValue oid, const std::string& point) override;
    bool HasConnection(OidValue source, const std::string& sourcePoint, OidValue sink,
                       const std::string& sinkPoint) override;
    std::optional<ConnectionRow> GetConnection(OidValue oid) override;
    OidValue AddConnection(const ConnectionRow& row) override;
    void DeleteConnection(OidValue oid) override;
    std::vector<snapshot::Answer> Answers(OidValue reference) override;
    void SetAnswers(OidValue reference, const std::vector<snapshot::Answer>& answers) override;
    std::vector<OidValue> ReferencesTo(OidValue templ) override;
    std::vector<OidValue> ReferencesAnswering(const std::string& question) override;

    std::optional<LockRow> GetLock(OidValue oid) override;
    void PutLock(const LockRow& lock) override;
    void DeleteLock(OidValue oid) override;
    std::vector<OidValue> DeleteLocksOf(const std::string& owner) override;
    void AddAssociation(OidValue oid, OidValue other) override;
    std::vector<OidValue> Associations(OidValue oid) override;
    std::optional<std::vector<std::string>> Rights(const std::string& login) override;
    void SetUser(const std::string& login, const std::vector<std::string>& rights) override;
    void LogChange(const ChangeRow& change) override;
    std::vector<ChangeRow> ChangesAfter(std::int64_t seq) override;
    std::int64_t LastChange() override;
    std::int64_t DataVersion() override;
    int WaitHandle() override { return db_->Socket(); }
    void PruneChanges(std::int64_t seq) override;

    // The whole database (PgSnapshot.cpp).
    snapshot::Snapshot ReadAll() override;
    void WriteAll(const snapshot::Snapshot& snapshot) override;
    bool IsEmpty() override;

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
    static std::vector<OidValue> Oids(const Rows& rows);
    static ConnectionRow ReadConnection(const Rows& rows, int row);
    OidValue NextOid();
    void SetNextOid(std::int64_t next);
    void ReadObjectRows(std::vector<snapshot::Object>& objects);
    void WriteObject(const snapshot::Object& o);

    std::unique_ptr<PgConnection> db_;
    std::int64_t schemaKey_ = 0;  // tells configurations in one database apart
    std::string writersKey_;      // the key pair of the writers' lock, as SQL
    bool writing_ = false;        // this session holds the writers' lock
    std::unordered_set<OidValue> held_;  // objects whose advisory lock this session holds
    bool locksTouched_ = false;          // the transaction in progress changed lock rows
    bool loggedChange_ = false;          // the transaction in progress wrote to the change log
    int session_ = 0;                    // the server process of the session
    std::int64_t version_ = 0;           // notifications and reconnections seen
    struct RightsCache {
        bool valid = false;
        std::int64_t dataVersion = 0;
        std::string login;
        std::optional<std::vector<std::string>> rights;
    } rightsCache_;
};

}  // namespace objsvc::postgres
