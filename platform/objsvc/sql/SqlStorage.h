// The storage of a configuration database, written once for every engine:
// each storage call of Backend as statements over the narrow seam of
// SqlSession. An engine's storage class derives from it and adds only what
// truly differs: how transactions begin and end, how locks are held, how
// connection points compare without regard to case, and how other
// connections' changes are noticed.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <string>
#include <vector>

#include "platform/objsvc/Backend.h"
#include "platform/objsvc/sql/SqlSession.h"

namespace objsvc {

// The small columns of an object: what most reads ask for, many times in one
// operation.
struct SmallColumns {
    std::string objectClass;
    std::string typeName;
    std::string name;
    std::array<std::int64_t, static_cast<std::size_t>(kLastIntField) + 1> ints{};
};

class SqlStorage : public Backend {
public:
    explicit SqlStorage(std::unique_ptr<SqlSession> session);

    // Transactions: the engine's own, with what this class keeps of them.
    void Begin(bool write) final;
    void Commit() final;
    void Rollback() final;
    void RollbackToSavepoint(const std::string& name) final;

    std::optional<std::string> ObjectClass(OidValue oid) override;
    std::optional<std::string> GetText(OidValue oid, TextField field) override;
    bool ReadText(OidValue oid, TextField field, const TextRoom& room) override;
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

    // The connections at a point: those read ahead, or the engine's read.
    std::vector<ConnectionRow> ConnectionsAt(OidValue oid, const std::string& point) final;
    OidValue AddConnection(const ConnectionRow& row) final;
    std::optional<ConnectionRow> GetConnection(OidValue oid) override;
    void DeleteConnection(OidValue oid) override;
    void ReadReferencesAhead(const std::vector<OidValue>& references) override;
    void ReadRowsAhead(const std::vector<OidValue>& objects) override;
    void ReadConnectionsAhead(const std::vector<OidValue>& objects) override;
    void ReadCodesAhead(const std::vector<OidValue>& objects) override;
    std::vector<snapshot::Answer> Answers(OidValue reference) override;
    void SetAnswers(OidValue reference, const std::vector<snapshot::Answer>& answers) override;
    std::vector<OidValue> ReferencesTo(OidValue templ) override;
    std::vector<OidValue> ReferencesAnswering(const std::string& question) override;
    std::vector<LinkUseRow> LinkUses(OidValue templ, const std::string& question,
                                     const std::string& codePoint) override;
    void SetLinkLines(OidValue code, const std::string& lines) override;

    void DeleteLock(OidValue oid) override;
    std::vector<OidValue> DeleteLocksOf(const std::string& owner) override;
    void AddAssociation(OidValue oid, OidValue other) override;
    std::vector<OidValue> Associations(OidValue oid) override;
    // The rights, kept until this connection changes users or rolls back,
    // or another one commits.
    std::optional<std::vector<std::string>> Rights(const std::string& login) final;
    void SetUser(const std::string& login, const std::vector<std::string>& rights) override;
    std::vector<snapshot::User> Users() override;
    void LogChange(const ChangeRow& change) override;
    std::vector<ChangeRow> ChangesAfter(std::int64_t seq) override;
    std::int64_t LastChange() override;
    void PruneChanges(std::int64_t seq) override;

    // The whole database (SqlSnapshot.cpp).
    snapshot::Snapshot ReadAll() override;
    std::vector<snapshot::Object> ReadObjectsAfter(OidValue after, int count) override;
    snapshot::Snapshot ReadAllButObjects() override;
    void WriteAll(const snapshot::Snapshot& snapshot) override;
    bool IsEmpty() override;

protected:
    // How the engine begins, commits and rolls back a transaction (the
    // rollbacks never throw).
    virtual void EngineBegin(bool write) = 0;
    virtual void EngineCommit() = 0;
    virtual void EngineRollback() = 0;
    virtual void EngineRollbackTo(const std::string& name) = 0;
    // How the engine finds the connections at a point (case-insensitive)
    // and adds one.
    virtual std::vector<ConnectionRow> ReadConnectionsAt(OidValue oid, const std::string& point) = 0;
    virtual OidValue InsertConnection(const ConnectionRow& row) = 0;

    // The code of `oid` read ahead in this transaction, or null.
    const std::string* CodeReadAhead(OidValue oid) const;

    SqlSession& Sql() { return *m_session; }
    const SqlSession& Sql() const { return *m_session; }
    // Writes `text` where `room` answers; false when there is none.
    static bool CopyToRoom(const std::optional<std::string>& text, const TextRoom& room);
    // The identifiers in the first column of every row.
    static std::vector<OidValue> Oids(const SqlRows& rows);
    // A connection from the columns oid, source, source_point, sink,
    // sink_point, source_param, sink_param of a row.
    static ConnectionRow ReadConnection(const SqlRows& rows, int row);
    // Hands out the next free identifier.
    OidValue NextOid();
    // The rights read last are read again at the next look.
    void ForgetRights() { m_rightsCache.valid = false; }
    // A user's rights as the database holds them (nullopt: no such user).
    virtual std::optional<std::vector<std::string>> ReadRights(const std::string& login);
    // The rows of the users and rights tables of one user.
    void WriteUserRows(const std::string& login, const std::vector<std::string>& rights);

private:
    using ObjectRow = SmallColumns;
    // The object's row, read once a transaction (nullopt: no such object).
    const std::optional<ObjectRow>& Row(OidValue oid);
    // Forgets what was read of `oid` after it was written.
    void Forget(OidValue oid);
    void ForgetAllRead();
    // The object's row in the columns of the row query from column `first`
    // (its identifier) of `rows`; KeepRow keeps it for the transaction.
    static SmallColumns ReadRow(const SqlRows& rows, int row, int first);
    void KeepRow(const SqlRows& rows, int row, int first);
    void ReadAnswersAhead(const std::vector<OidValue>& references);
    // Keeps the connections of `objects`, and the far ends' code when `withCode`.
    void KeepConnections(const std::vector<OidValue>& objects, bool withCode);

    void SetNextOid(std::int64_t next);
    // The parameters, files and answers of `objects`, which lie in identifier
    // order from `first` to `last`.
    void ReadObjectRows(std::vector<snapshot::Object>& objects, OidValue first, OidValue last);
    void WriteObject(const snapshot::Object& o);

    std::unique_ptr<SqlSession> m_session;
    // What the transaction in progress has read; reads outside a
    // transaction keep nothing.
    bool m_inTransaction = false;
    std::unordered_map<OidValue, std::optional<ObjectRow>> m_rows;
    std::unordered_map<OidValue, std::vector<snapshot::Answer>> m_answers;
    std::unordered_map<OidValue, std::string> m_codes;                    // read ahead
    std::unordered_map<OidValue, std::vector<ConnectionRow>> m_connections;  // every one at the object, read ahead
    std::optional<ObjectRow> m_uncached;
    // The rights last read, asked for on every key: kept until this
    // connection changes users or rolls back, or another one commits.
    struct RightsCache {
        bool valid = false;
        std::int64_t dataVersion = 0;
        std::string login;
        std::optional<std::vector<std::string>> rights;
    } m_rightsCache;
};

inline std::int64_t AsInt(OidValue oid)
{
    return static_cast<std::int64_t>(oid);
}

}  // namespace objsvc
