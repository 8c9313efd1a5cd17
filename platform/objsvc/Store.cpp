#include "platform/objsvc/Store.h"

#include <algorithm>
#include <random>

#include "platform/os/Process.h"

#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/NotificationMgr.h"
#include "platform/objsvc/snapshot/Snapshot.h"
#include "platform/objsvc/postgres/PgBackend.h"
#include "platform/objsvc/sqlite/SqliteBackend.h"

namespace objsvc {
namespace {

Store*& CurrentSlot()
{
    static Store* current = nullptr;
    return current;
}

std::string MakeOrigin()
{
    std::random_device device;
    std::mt19937_64 random(device() ^ (static_cast<std::uint64_t>(os::ProcessId()) << 32));
    return std::to_string(os::ProcessId()) + "-" + std::to_string(random());
}

// How many change log entries outlive the opening of a connection: far more
// than a connection that is still open can fall behind between two looks.
constexpr std::int64_t kKeptChanges = 10000;

// One key for an object and an event, to record each pair once a transaction.
std::uint64_t ChangeKey(const ChangeRow& change)
{
    return change.oid * 8 + static_cast<std::uint64_t>(change.event);
}

int CategoryOf(const std::string& objectClass)
{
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
    : backend_(std::move(backend)), location_(std::move(path)), origin_(MakeOrigin())
{
    lastSeen_ = backend_->LastChange();
    if (lastSeen_ <= kKeptChanges)
        return;
    try {
        backend_->PruneChanges(lastSeen_ - kKeptChanges);
    } catch (const CObjectStoreException&) {
        // Busy: the next connection to open prunes the log.
    }
}

Store::~Store()
{
    while (!levels_.empty())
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
    if (levels_.empty()) {
        backend_->Begin(write);
        levels_.push_back({"", pending_.size()});
        return 0;
    }
    const std::string name = "level" + std::to_string(levels_.size());
    backend_->Savepoint(name);
    levels_.push_back({name, pending_.size()});
    return static_cast<int>(levels_.size()) - 1;
}

void Store::CommitLevel()
{
    if (levels_.empty())
        throw CObjectStoreException("commit without a transaction");
    if (levels_.size() > 1) {
        backend_->ReleaseSavepoint(levels_.back().savepoint);
        levels_.pop_back();
        return;
    }
    for (ChangeRow& change : pending_)
        backend_->LogChange(change);
    backend_->Commit();
    levels_.pop_back();
    committed_.insert(committed_.end(), pending_.begin(), pending_.end());
    pending_.clear();
    pendingKeys_.clear();
}

void Store::AbortLevel()
{
    if (levels_.empty())
        return;
    aborting_ = true;
    const Level level = levels_.back();
    levels_.pop_back();
    if (level.savepoint.empty()) {
        backend_->Rollback();
        classes_.clear();
    } else {
        backend_->RollbackToSavepoint(level.savepoint);
    }
    pending_.resize(std::min(pending_.size(), level.pendingMark));
    pendingKeys_.clear();
    for (const ChangeRow& change : pending_)
        pendingKeys_.insert(ChangeKey(change));
    aborting_ = false;
}

void Store::NoteChange(OidValue oid, const std::string& objectClass, int event)
{
    const ChangeRow change{0, oid, CategoryOf(objectClass), event, origin_};
    if (pendingKeys_.insert(ChangeKey(change)).second)
        pending_.push_back(change);
    if (event == kEventDeleted)
        classes_.erase(oid);
}

std::optional<std::string> Store::ClassOf(OidValue oid)
{
    if (auto it = classes_.find(oid); it != classes_.end())
        return it->second;
    std::optional<std::string> objectClass = backend_->ObjectClass(oid);
    if (objectClass)
        classes_.emplace(oid, *objectClass);
    return objectClass;
}

bool Store::MayHaveOutsideChanges()
{
    const std::int64_t version = backend_->DataVersion();
    if (version == dataVersion_)
        return false;
    dataVersion_ = version;
    return true;
}

bool Store::PollChanges()
{
    if (!levels_.empty() || !MayHaveOutsideChanges())
        return false;
    for (ChangeRow& change : backend_->ChangesAfter(lastSeen_)) {
        lastSeen_ = std::max(lastSeen_, change.seq);
        if (change.origin == origin_)
            continue;
        if (change.event == kEventDeleted)
            classes_.erase(change.oid);
        committed_.push_back(change);
    }
    const bool any = !committed_.empty();
    DeliverCommitted();
    return any;
}

void Store::DeliverCommitted()
{
    std::vector<ChangeRow> changes;
    changes.swap(committed_);
    for (const ChangeRow& change : changes)
        GetNotificationManager()->Deliver(*this, change);
}

void Store::SetCurrent(Store* store)
{
    CurrentSlot() = store;
}

StoreScope::~StoreScope()
{
    Store::SetCurrent(before_);
}

Store& CurrentStore()
{
    Store* store = Store::Current();
    if (store == nullptr)
        throw CObjectStoreException("no configuration database is open");
    return *store;
}

}  // namespace objsvc
