// The storage interface behind the object services. Only the storage
// backends know how objects are stored: the statements both share (sql/),
// and what each adds of its own, on a database file (sqlite/) or a server
// (postgres/); everything above works through these calls.
// Identifiers are numbers here (COidStruct::Value); 0 means none.
//
// Every call may throw CDeadlockException (busy or locked) or
// CObjectStoreException (any other storage failure).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/objsvc/snapshot/Snapshot.h"

namespace objsvc {

using OidValue = std::uint64_t;

// The text columns of an object.
enum class TextField { TypeName, Name, Code, ColorFile };
inline constexpr TextField kLastTextField = TextField::ColorFile;  // keep it the last
// The integer columns of an object (booleans are 0 or 1; identifiers 0 for none).
enum class IntField { Flags, ReadOnly, Parent, HasCode, HasColorFile, TemplateVersion, TemplateValid, RefTemplate, RefVersion };
inline constexpr IntField kLastIntField = IntField::RefVersion;  // keep it the last

struct NewObject {
    std::string objectClass;
    std::string typeName;
    std::string name;
    std::uint32_t flags = 0;
    OidValue parent = 0;
    bool hasCode = false;
};

struct ObjectSummary {
    OidValue oid = 0;
    std::string objectClass;
    std::string typeName;
    std::string name;
    OidValue parent = 0;
};

// A connection from a source object's named point to a sink object's named point.
struct ConnectionRow {
    OidValue oid = 0;
    OidValue source = 0;
    std::string sourcePoint;
    OidValue sink = 0;
    std::string sinkPoint;
    std::string sourceParam;
    std::string sinkParam;
};

// A lock on one object: who holds it (the owner key, and the user for
// messages), and the process that took it: its machine, id and start time,
// so that a lock left by a process that has ended can be recognised even when
// a later process was given the same id.
struct LockRow {
    OidValue oid = 0;
    std::string owner;
    std::int64_t pid = 0;
    std::string host;
    std::string user;
    std::int64_t started = 0;  // 0: not known
};

// A reference, for Where Used, with what it shows of the code object that
// holds it: its name, the object that encloses it (the SEQ block of a
// block's code), whether it is an ST template's code, and the lines its
// links were shown on at the editor's last save (nullopt when none are
// kept). `code` is 0 when no code object holds the reference.
struct LinkUseRow {
    OidValue reference = 0;
    std::string referenceName;
    OidValue code = 0;
    std::string codeName;
    OidValue parent = 0;
    std::string parentClass;
    std::string parentName;
    bool templateCode = false;
    std::optional<std::string> linkLines;
};

struct ChangeRow {
    std::int64_t seq = 0;
    OidValue oid = 0;
    int category = 0;
    int event = 0;
    std::string origin;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Transactions: one top-level transaction, savepoints inside it.
    virtual void Begin(bool write) = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;  // never throws
    virtual void Savepoint(const std::string& name) = 0;
    virtual void ReleaseSavepoint(const std::string& name) = 0;
    virtual void RollbackToSavepoint(const std::string& name) = 0;  // never throws

    // Objects. A getter answers nullopt for a missing object.
    virtual std::optional<std::string> ObjectClass(OidValue oid) = 0;
    virtual std::optional<std::string> GetText(OidValue oid, TextField field) = 0;
    // The code or the colour file of `oid` written where `room` answers for
    // its size (a long code text is read once, into its final place); false
    // for a missing object.
    using TextRoom = std::function<char*(std::size_t size)>;
    virtual bool ReadText(OidValue oid, TextField field, const TextRoom& room) = 0;
    virtual void SetText(OidValue oid, TextField field, const std::string& value) = 0;
    virtual std::optional<std::int64_t> GetInt(OidValue oid, IntField field) = 0;
    virtual void SetInt(OidValue oid, IntField field, std::int64_t value) = 0;
    virtual OidValue CreateObject(const NewObject& object) = 0;
    // Removes the object with its parameters, answers, connections and locks.
    virtual void DeleteObject(OidValue oid) = 0;
    virtual std::vector<OidValue> Children(OidValue parent, const std::string& objectClass) = 0;
    virtual std::vector<OidValue> FindByName(const std::string& objectClass, const std::string& name) = 0;
    virtual std::vector<ObjectSummary> ListObjects() = 0;

    // Text parameters and file parameters (any bytes).
    virtual std::optional<std::string> GetParameter(OidValue oid, const std::string& name) = 0;
    virtual void SetParameter(OidValue oid, const std::string& name, const std::string& value) = 0;
    virtual std::optional<std::string> GetFileParameter(OidValue oid, const std::string& name) = 0;
    virtual void SetFileParameter(OidValue oid, const std::string& name, const std::string& bytes) = 0;

    // Connections. ConnectionsAt lists, in creation order, every connection
    // that has the object at one end under that point name (case-insensitive).
    virtual std::vector<ConnectionRow> ConnectionsAt(OidValue oid, const std::string& point) = 0;
    // Whether a connection from the source's point to the sink's point exists
    // (point names case-insensitive), found through an index of both ends.
    virtual bool HasConnection(OidValue source, const std::string& sourcePoint, OidValue sink,
                               const std::string& sinkPoint) = 0;
    virtual std::optional<ConnectionRow> GetConnection(OidValue oid) = 0;
    virtual OidValue AddConnection(const ConnectionRow& row) = 0;
    virtual void DeleteConnection(OidValue oid) = 0;

    // Reads at once, inside the transaction in progress, what showing these
    // references asks for: their rows and answers, their templates' rows and
    // code, and every connection of those templates with the rows of the
    // objects at the far ends; a few statements whatever their number. The
    // reads of them that follow in the transaction need no statement.
    // Outside a transaction it reads nothing.
    virtual void ReadReferencesAhead(const std::vector<OidValue>& references) = 0;
    // The same for the objects' rows alone (names, types, flags, templates),
    // and for every connection of the objects with the rows (no code) of the
    // objects at the far ends.
    virtual void ReadRowsAhead(const std::vector<OidValue>& objects) = 0;
    virtual void ReadConnectionsAhead(const std::vector<OidValue>& objects) = 0;
    // The same for the objects' rows and code, in one statement.
    virtual void ReadCodesAhead(const std::vector<OidValue>& objects) = 0;

    // The answers of a reference, in order.
    virtual std::vector<snapshot::Answer> Answers(OidValue reference) = 0;
    virtual void SetAnswers(OidValue reference, const std::vector<snapshot::Answer>& answers) = 0;
    // The references made from a template, and those with an answer to a
    // question (its identifier string), in identifier order; each through an
    // index, however large the configuration.
    virtual std::vector<OidValue> ReferencesTo(OidValue templ) = 0;
    virtual std::vector<OidValue> ReferencesAnswering(const std::string& question) = 0;
    // The same references (of `templ` when it is not 0, else answering
    // `question`), each with the code object at the far end of its
    // connection point `codePoint`; a fixed number of statements, whatever
    // their number.
    virtual std::vector<LinkUseRow> LinkUses(OidValue templ, const std::string& question,
                                             const std::string& codePoint) = 0;
    // Keeps beside an object's code the lines its links are shown on; the
    // next write of the code forgets them.
    virtual void SetLinkLines(OidValue code, const std::string& lines) = 0;

    // Locks.
    virtual std::optional<LockRow> GetLock(OidValue oid) = 0;
    virtual void PutLock(const LockRow& lock) = 0;
    virtual void DeleteLock(OidValue oid) = 0;
    // Removes every lock of `owner`; answers the objects that were locked.
    virtual std::vector<OidValue> DeleteLocksOf(const std::string& owner) = 0;

    // Version associations between objects.
    virtual void AddAssociation(OidValue oid, OidValue other) = 0;
    virtual std::vector<OidValue> Associations(OidValue oid) = 0;

    // Users and rights.
    virtual std::optional<std::vector<std::string>> Rights(const std::string& login) = 0;  // nullopt: no such user
    // Gives `login` exactly `rights`; no right at all takes the user away.
    virtual void SetUser(const std::string& login, const std::vector<std::string>& rights) = 0;
    // Every user who holds a right, in login order.
    virtual std::vector<snapshot::User> Users() = 0;
    // The login that the database itself knows this connection by (a
    // server's session user), under which its rights hold; empty when the
    // database knows no logins (a file: the user is CurrentUser()).
    virtual std::string Login() const { return {}; }

    // The change log that tells other processes what changed.
    virtual void LogChange(const ChangeRow& change) = 0;
    virtual std::vector<ChangeRow> ChangesAfter(std::int64_t seq) = 0;
    virtual std::int64_t LastChange() = 0;
    // A number that changes whenever another connection has committed a
    // change to the database; cheap enough to read many times a second.
    virtual std::int64_t DataVersion() = 0;
    // A descriptor that becomes readable when another connection may have
    // committed a change, for an event loop to wait on; -1 when there is
    // none and the change counter must be looked at on a timer.
    virtual int WaitHandle() { return -1; }
    // Whether word of other connections' changes came with the answers to
    // this connection's own statements and no look at DataVersion has taken
    // it yet: the wait handle then shows no sign of it. No round trip.
    virtual bool HasWaitingChanges() const { return false; }
    // Whether the storage was opened for reading only (the user may not
    // write a file; a server's login holds no right to write).
    virtual bool IsReadOnly() const { return false; }
    // Forgets the entries up to `seq`.
    virtual void PruneChanges(std::int64_t seq) = 0;
    // How many requests this connection has sent to a database server and
    // waited for; 0 for a file, which answers without one.
    virtual std::int64_t RoundTrips() const { return 0; }
    // A server connection: whether it is lost, and one step of getting it
    // back without waiting for the server (true once it is back, its session
    // set up again). A file is never lost.
    virtual bool IsLost() const { return false; }
    virtual bool Reconnect() { return true; }
    // The objects whose locks this connection held when it was lost and
    // could not take back (another session took them meanwhile); each is
    // answered once.
    virtual std::vector<OidValue> TakeLocksNotKept() { return {}; }

    // The whole database.
    virtual snapshot::Snapshot ReadAll() = 0;
    // At most `count` objects after the identifier `after`, in identifier
    // order, each whole (parameters, files and answers included).
    virtual std::vector<snapshot::Object> ReadObjectsAfter(OidValue after, int count) = 0;
    // The whole database but its objects: connections, users, the version.
    virtual snapshot::Snapshot ReadAllButObjects() = 0;
    // Writes into an empty database (inside the caller's transaction).
    virtual void WriteAll(const snapshot::Snapshot& snapshot) = 0;
    virtual bool IsEmpty() = 0;
};

}  // namespace objsvc
