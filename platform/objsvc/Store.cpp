/*
 * Runs nested transactions on a storage backend and carries the resulting changes to subscribers.
 * Changes gather in a pending list while levels are open, enter the change log when the top level
 * commits, and then wait in a committed list until they are delivered. Polling adds other
 * connections' log entries to that same list, and also notices a lost server connection and
 * follows its return. Delivery comes after the commit, when no level of that transaction is open
 * any more.
 */
#include "platform/objsvc/Store.h"

#include <algorithm>
#include <random>

#include "platform/os/Process.h"

#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/NotificationMgr.h"
#include "platform/objsvc/Settings.h"
#include "platform/objsvc/snapshot/Snapshot.h"
#include "platform/objsvc/postgres/PgBackend.h"
#include "platform/objsvc/sqlite/SqliteBackend.h"

namespace objsvc {
namespace {

// The slot does not own the store: the destructor empties it, and StoreScope puts the former store
// back.
Store*& CurrentSlot()
{
    static Store* current = nullptr;
    return current;
}

std::string MakeOrigin()
{
    std::random_device device;
    // The process id goes into the upper half of the seed as well as into the text, which helps
    // keep the origins of two processes apart.
    std::mt19937_64 random(device() ^ (static_cast<std::uint64_t>(os::ProcessId()) << 32));
    return std::to_string(os::ProcessId()) + "-" + std::to_string(random());
}

// How many change log entries outlive the opening of a connection: far more
// than a connection that is still open can fall behind between two looks.
constexpr std::int64_t kKeptChanges = 10000;

// One key for an object and an event, to record each pair once a transaction.
std::uint64_t ChangeKey(const ChangeRow& change)
{
    // The object events 1, 2 and 4 fit below 8, so object 5 gives 42 when modified and 44 when
    // deleted, and neither meets a key of object 6, which start at 48.
    return change.oid * 8 + static_cast<std::uint64_t>(change.event);
}

int CategoryOf(const std::string& objectClass)
{
    // Any other class, including the empty text recorded for an unknown one, counts as a plain
    // object.
    return objectClass == snapshot::kClassSTReference || objectClass == snapshot::kClassQuestion ? kCategoryLinks
                                                                                                 : kCategoryObjects;
}

}  // namespace

std::unique_ptr<Store> Store::Open(const DatabaseLocation& location, OpenMode mode)
{
    if (location.IsServer())
        return std::make_unique<Store>(postgres::OpenBackend(location, mode), location.Text());
    return std::make_unique<Store>(sqlite::OpenBackend(location.Text(), mode), location.Text());
}

std::unique_ptr<Store> Store::Open(const std::string& path, OpenMode mode)
{
    return Open(DatabaseLocation(path), mode);
}

std::unique_ptr<Store> Store::OpenMemory()
{
    return std::make_unique<Store>(sqlite::OpenBackend(":memory:", OpenMode::Create), ":memory:");
}

Store::Store(std::unique_ptr<Backend> backend, std::string path)
    : m_backend(std::move(backend)), m_location(std::move(path)), m_origin(MakeOrigin())
{
    // Starting at the newest entry keeps older history from being delivered as news. With 12500 as
    // the last entry, the call below prunes with 2500.
    m_lastSeen = m_backend->LastChange();
    if (m_lastSeen <= kKeptChanges || IsReadOnly())
        return;
    try {
        m_backend->PruneChanges(m_lastSeen - kKeptChanges);
    } catch (const CObjectStoreException&) {
        // Busy: the next connection to open prunes the log.
    }
}

Store::~Store()
{
    while (!m_levels.empty())
        AbortLevel();
    if (CurrentSlot() == this)
        CurrentSlot() = nullptr;
}

Store* Store::Current()
{
    return CurrentSlot();
}

Store* Store::MakeCurrent()
{
    Store* before = CurrentSlot();
    CurrentSlot() = this;
    return before;
}

int Store::BeginLevel(bool write)
{
    if (m_levels.empty()) {
        m_backend->Begin(write);
        m_levels.push_back({"", m_pending.size()});
        return 0;
    }
    // With one level open this makes "level1" and the answer is 1. The name is never empty, which
    // is how AbortLevel tells a savepoint from the top level.
    const std::string name = "level" + std::to_string(m_levels.size());
    m_backend->Savepoint(name);
    m_levels.push_back({name, m_pending.size()});
    return static_cast<int>(m_levels.size()) - 1;
}

void Store::CommitLevel()
{
    if (m_levels.empty())
        throw CObjectStoreException("commit without a transaction");
    // An inner commit leaves its changes pending, since an outer level may still abort them.
    if (m_levels.size() > 1) {
        m_backend->ReleaseSavepoint(m_levels.back().savepoint);
        m_levels.pop_back();
        return;
    }
    // The log entries are written before the commit, so they stand or fall with the changes they
    // describe. If either step throws, the level is still open and Mutate aborts it.
    for (ChangeRow& change : m_pending)
        m_backend->LogChange(change);
    m_backend->Commit();
    m_levels.pop_back();
    m_committed.insert(m_committed.end(), m_pending.begin(), m_pending.end());
    m_pending.clear();
    m_pendingKeys.clear();
}

void Store::AbortLevel()
{
    if (m_levels.empty())
        return;
    m_aborting = true;
    // A copy, because the entry is removed before its savepoint name and mark are used.
    const Level level = m_levels.back();
    m_levels.pop_back();
    if (level.savepoint.empty()) {
        m_backend->Rollback();
        m_classes.clear();
    } else {
        m_backend->RollbackToSavepoint(level.savepoint);
    }
    // Drops what was noted since the level began: with a mark of 3 and 5 pending changes, the last
    // 2 go. The keys are then rebuilt, so that a dropped change can be noted again.
    m_pending.resize(std::min(m_pending.size(), level.pendingMark));
    m_pendingKeys.clear();
    for (const ChangeRow& change : m_pending)
        m_pendingKeys.insert(ChangeKey(change));
    m_aborting = false;
}

void Store::NoteChange(OidValue oid, const std::string& objectClass, int event)
{
    const ChangeRow change{0, oid, CategoryOf(objectClass), event, m_origin};
    // A second modification of the same object in one transaction adds nothing, while creation
    // followed by modification gives two entries.
    if (m_pendingKeys.insert(ChangeKey(change)).second)
        m_pending.push_back(change);
    if (event == kEventDeleted)
        m_classes.erase(oid);
}

std::optional<std::string> Store::ClassOf(OidValue oid)
{
    if (auto it = m_classes.find(oid); it != m_classes.end())
        return it->second;
    // A missing object is not cached, so one created later under this identifier is found.
    std::optional<std::string> objectClass = m_backend->ObjectClass(oid);
    if (objectClass)
        m_classes.emplace(oid, *objectClass);
    return objectClass;
}

bool Store::MayHaveOutsideChanges()
{
    const std::int64_t version = m_backend->DataVersion();
    if (version == m_dataVersion)
        return false;
    m_dataVersion = version;
    return true;
}

bool Store::PollChanges()
{
    // Inside a transaction nothing is looked at or delivered; the changes wait for a later poll.
    if (!m_levels.empty())
        return false;
    // Looking for changes is what finds a connection lost.
    const bool changed = MayHaveOutsideChanges();
    if (!FollowConnection())
        return false;
    // The first answer must be kept, because asking stores the new counter and a second call would
    // then say no. Asking again catches a counter that moved while the connection was being
    // followed.
    if (!changed && !MayHaveOutsideChanges())
        return false;
    for (ChangeRow& change : m_backend->ChangesAfter(m_lastSeen)) {
        m_lastSeen = std::max(m_lastSeen, change.seq);
        // This store's own changes reached the committed list in CommitLevel, so taking them from
        // the log would deliver them twice. The position above still moves past them.
        if (change.origin == m_origin)
            continue;
        if (change.event == kEventDeleted)
            m_classes.erase(change.oid);
        m_committed.push_back(change);
    }
    const bool any = !m_committed.empty();
    DeliverCommitted();
    return any;
}

bool Store::NoticeLostConnection()
{
    if (m_lost)
        return m_lossHeard;
    if (!m_backend->IsLost())
        return false;
    // Set before the delivery, so that a subscriber that comes back here does not start a second
    // announcement.
    m_lost = true;
    m_lossHeard = GetNotificationManager()->Deliver(*this, {0, 0, kCategoryConnection, kEventLost, m_origin});
    return m_lossHeard;
}

bool Store::FollowConnection()
{
    if (m_backend->IsLost()) {
        NoticeLostConnection();
        if (!m_backend->Reconnect())
            return false;
    }
    // Still set when the backend is connected again but the subscribers have not heard so; they
    // are told below even if no reconnect was needed in this call.
    if (!m_lost)
        return true;
    m_lost = false;
    std::vector<ChangeRow> told{{0, 0, kCategoryConnection, kEventBack, m_origin}};
    for (OidValue oid : m_backend->TakeLocksNotKept())
        told.push_back({0, oid, kCategoryConnection, kEventLockNotKept, m_origin});
    for (const ChangeRow& change : told)
        GetNotificationManager()->Deliver(*this, change);
    return true;
}

void Store::DeliverCommitted()
{
    std::vector<ChangeRow> changes;
    // The list is emptied first, because a subscriber may commit transactions of its own, which
    // append to m_committed and deliver again during this loop.
    changes.swap(m_committed);
    for (const ChangeRow& change : changes)
        GetNotificationManager()->Deliver(*this, change);
}

void Store::SetCurrent(Store* store)
{
    CurrentSlot() = store;
}

StoreScope::~StoreScope()
{
    Store::SetCurrent(m_before);
}

Store& CurrentStore()
{
    Store* store = Store::Current();
    if (store == nullptr)
        throw CObjectStoreException("no configuration database is open");
    return *store;
}

std::string StoreUser()
{
    if (Store* store = Store::Current()) {
        // An empty login, as opposed to a server's, falls through to the USER setting or the
        // system login name.
        std::string login = store->Db().Login();
        if (!login.empty())
            return login;
    }
    return CurrentUser();
}

}  // namespace objsvc
