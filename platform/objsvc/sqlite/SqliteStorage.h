// The SQLite storage: every storage call of Backend as bound, cached
// statements on one connection.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/objsvc/Backend.h"
#include "platform/objsvc/sqlite/Statement.h"

namespace objsvc::sqlite {

class SqliteStorage : public Backend {
public:
    explicit SqliteStorage(std::unique_ptr<Connection> db);

    // Transactions.
    void Begin(bool write) override;
    void Commit() override;
    void Rollback() override;
    void Savepoint(const std::string& name) override;
    void ReleaseSavepoint(const std::string& name) override;
    void RollbackToSavepoint(const std::string& name) override;

    // Objects.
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

    // Parameters.
    std::optional<std::string> GetParameter(OidValue oid, const std::string& name) override;
    void SetParameter(OidValue oid, const std::string& name, const std::string& value) override;
    std::optional<std::string> GetFileParameter(OidValue oid, const std::string& name) override;
    void SetFileParameter(OidValue oid, const std::string& name, const std::string& bytes) override;

    // Connections and answers.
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

    // Locks, associations, users, the change log.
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
    void PruneChanges(std::int64_t seq) override;

    // The whole database (SqliteSnapshot.cpp).
    snapshot::Snapshot ReadAll() override;
    void WriteAll(const snapshot::Snapshot& snapshot) override;
    bool IsEmpty() override;

private:
    // The identifiers in the first column of every row.
    static std::vector<OidValue> Oids(Query& q);
    static ConnectionRow ReadConnection(Query& q);
    // An update that touched no row names an object that does not exist.
    void RequireChange(OidValue oid);
    // Hands out the next free identifier.
    OidValue NextOid();
    void SetNextOid(std::int64_t next);
    void ReadObjectRows(std::vector<snapshot::Object>& objects);  // parameters, files, answers
    void ReadConnections(std::vector<snapshot::Connection>& connections);
    void ReadUsers(std::vector<snapshot::User>& users);
    void WriteObject(const snapshot::Object& o);

    std::unique_ptr<Connection> db_;
    // The rights last read, asked for on every key: kept until this
    // connection changes users or rolls back, or another one commits.
    struct RightsCache {
        bool valid = false;
        std::int64_t dataVersion = 0;
        std::string login;
        std::optional<std::vector<std::string>> rights;
    } rightsCache_;
};

inline std::int64_t AsInt(OidValue oid)
{
    return static_cast<std::int64_t>(oid);
}

}  // namespace objsvc::sqlite
