// One open configuration database: the storage backend, the state of the
// transaction in progress and the changes it made. A store is used by one
// thread at a time.
//
// The object operations (Objects.h and the rest) work on the current store:
// the one made current last, normally the only one a process opens. Tests
// that need two connections to one file switch between them with StoreScope.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/objsvc/Backend.h"
#include "platform/objsvc/DatabaseLocation.h"

namespace objsvc {

// Why a database could not be opened or created; what() is one line.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const std::string& what) : std::runtime_error(what) {}
};

enum class OpenMode {
    Existing,      // the file must be a configuration database
    Create,        // the file must not exist (or be empty): a new database
    CreateOrOpen,  // either of the above
};

// Notification categories and events.
inline constexpr int kCategoryObjects = 1;    // code-carrying and plain objects
inline constexpr int kCategoryLinks = 2;      // references and substitution questions
inline constexpr int kEventCreated = 1;
inline constexpr int kEventModified = 2;
inline constexpr int kEventDeleted = 4;
// The connection to a database server (no object: identifier 0): lost; back
// again; and, after it is back, one event for each object whose lock this
// connection held and could not take back.
inline constexpr int kCategoryConnection = 3;
inline constexpr int kEventLost = 8;
inline constexpr int kEventBack = 16;
inline constexpr int kEventLockNotKept = 32;


class Store {
public:
    // Opens or creates the configuration at `path`: a server database when it
    // is a "postgresql://" URI or "service=NAME", else an SQLite database
    // file; throws DatabaseError.
    // Opening checks the file before it writes anything, so a file that is
    // not a configuration database, or one of a newer schema, is left as it was.
    static std::unique_ptr<Store> Open(const DatabaseLocation& location, OpenMode mode);
    static std::unique_ptr<Store> Open(const std::string& path, OpenMode mode);
    // A private database in memory, for tests.
    static std::unique_ptr<Store> OpenMemory();

    Store(std::unique_ptr<Backend> backend, std::string path);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    static Store* Current();
    // Makes this store current; returns the one that was.
    Store* MakeCurrent();
    static void SetCurrent(Store* store);

    Backend& Db() { return *m_backend; }
    const std::string& Path() const { return m_location.Text(); }
    const DatabaseLocation& Location() const { return m_location; }
    // Tells this connection's changes apart from those of other connections.
    const std::string& Origin() const { return m_origin; }
    // Whether the database was opened for reading only (the user may not
    // write its file). A write transaction then reads, and its first write
    // is refused.
    bool IsReadOnly() const { return m_backend->IsReadOnly(); }
    // True the first time it is asked on a read-only store, so that the user
    // is told once however many documents open.
    bool TakeReadOnlyNotice() { return IsReadOnly() && !std::exchange(m_readOnlyTold, true); }
    // Whether the connection to the database server is lost: from the moment
    // the subscribers of kCategoryConnection were told until they are told
    // that it is back.
    bool IsConnectionLost() const { return m_lost; }
    // Tells the subscribers once when the connection is found lost; answers
    // whether any subscriber has been told of the loss (now or before), so
    // that a failure while it lasts needs no message of its own.
    bool NoticeLostConnection();

    // Transaction levels: 0 is the top level. BeginLevel answers the new level.
    // Committing the top level keeps its changes for DeliverCommitted.
    int Depth() const { return static_cast<int>(m_levels.size()); }
    int BeginLevel(bool write);
    void CommitLevel();
    void AbortLevel();
    bool IsAborting() const { return m_aborting; }

    // Runs `change` inside the transaction in progress, or inside a
    // transaction of its own when none is, so that every change is whole.
    template <class F>
    auto Mutate(F&& change);

    // Records a change of an object for the change log and the subscribers.
    void NoteChange(OidValue oid, const std::string& objectClass, int event);

    // The class of an object, cached; nullopt when there is no such object.
    std::optional<std::string> ClassOf(OidValue oid);
    void ForgetClass(OidValue oid) { m_classes.erase(oid); }

    // Delivers the changes that other connections logged since the last look.
    // While no other connection has committed anything it reads nothing but
    // the database's change counter, so it may be called many times a second.
    // Answers whether any change was delivered.
    bool PollChanges();
    // Hands the changes of committed transactions to the subscribers. Called
    // once the committing code has finished with its transaction, so that a
    // subscriber may start transactions of its own.
    void DeliverCommitted();
    // What an event loop may wait on instead of polling (Backend::WaitHandle).
    int WaitHandle() { return m_backend->WaitHandle(); }
    // Whether word of outside changes came in with this connection's own
    // statements, so that the wait handle will not show it: an event loop
    // asks before it goes to sleep, and then looks (PollChanges).
    bool HasWaitingChanges() const { return m_backend->HasWaitingChanges(); }

private:
    // Whether another connection has committed since the last call.
    bool MayHaveOutsideChanges();
    // Follows a lost connection to a server: tells the subscribers, tries to
    // get it back without waiting, and tells them once it is back, with every
    // lock that could not be taken back. False while it is lost.
    bool FollowConnection();

    std::unique_ptr<Backend> m_backend;
    DatabaseLocation m_location;
    std::string m_origin;
    struct Level {
        std::string savepoint;    // empty for the top level
        std::size_t pendingMark;  // m_pending.size() when the level began
    };
    std::vector<Level> m_levels;  // the open levels, top level first
    bool m_aborting = false;
    bool m_readOnlyTold = false;
    bool m_lost = false;        // the subscribers were told that the connection is lost
    bool m_lossHeard = false;   // and some subscriber heard it
    std::vector<ChangeRow> m_pending;  // changes of the transaction in progress
    std::unordered_set<std::uint64_t> m_pendingKeys;  // ChangeKey of every entry of m_pending
    std::vector<ChangeRow> m_committed;  // committed, not yet delivered
    std::int64_t m_lastSeen = 0;         // last change log entry looked at
    std::int64_t m_dataVersion = -1;     // the change counter at the last look
    std::unordered_map<OidValue, std::string> m_classes;
};

// Makes a store current for the length of a scope.
class StoreScope {
public:
    explicit StoreScope(Store& store) : m_before(store.MakeCurrent()) {}
    ~StoreScope();
    StoreScope(const StoreScope&) = delete;
    StoreScope& operator=(const StoreScope&) = delete;

private:
    Store* m_before;
};

// The current store; throws CObjectStoreException when none is open.
Store& CurrentStore();

// The user whose rights hold: the login of the current store's server, else
// (a database file, or none open) CurrentUser().
std::string StoreUser();

template <class F>
auto Store::Mutate(F&& change)
{
    if (Depth() > 0)
        return change();
    BeginLevel(true);
    try {
        if constexpr (std::is_void_v<decltype(change())>) {
            change();
            CommitLevel();
            DeliverCommitted();
        } else {
            auto result = change();
            CommitLevel();
            DeliverCommitted();
            return result;
        }
    } catch (...) {
        if (Depth() > 0)
            AbortLevel();
        throw;
    }
}

}  // namespace objsvc
