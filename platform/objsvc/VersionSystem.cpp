#include "platform/objsvc/VersionSystem.h"

#include <cstdio>

#include "platform/os/Process.h"
#include "platform/objsvc/Settings.h"
#include "platform/objsvc/Status.h"
#include "platform/objsvc/StoreAccess.h"

using objsvc::detail::Db;
using objsvc::detail::Mutate;

namespace {

// A lock taken on this machine by a process that no longer runs holds
// nothing any more: no process has its id, or the one that has it started at
// another time (the id was given again). A lock of another machine is never
// judged from here: only its own machine, or the database session that holds
// it, can tell that its process has gone.
bool IsStale(const objsvc::LockRow& lock)
{
    // A process id can only be looked up on its own host, and 0 or below names no process to ask
    // about, so such a lock stands.
    if (lock.host != os::HostName() || lock.pid <= 0)
        return false;
    if (os::ProcessHasEnded(lock.pid))
        return true;
    // A recorded start time of 0 cannot be compared, so such a lock stays in force while a process
    // with its id runs.
    return lock.started != 0 && os::ProcessStartTime(lock.pid) != lock.started;
}

bool OwnedByThisConnection(const std::string& owner)
{
    const std::string& origin = objsvc::CurrentStore().Origin();
    // The colon is part of the comparison: without it, origin "a1" would also match the key
    // "a12:0x10".
    return owner.compare(0, origin.size() + 1, origin + ":") == 0;
}

}  // namespace

namespace objsvc {

std::string OwnerKey(const void* owner)
{
    char text[32];
    std::snprintf(text, sizeof text, "%p", owner);
    return CurrentStore().Origin() + ":" + text;
}

HRESULT CheckNotLockedByOther(const COidStruct& oid, const std::string& ownerKey)
{
    const std::optional<LockRow> lock = Db().GetLock(oid.Value());
    if (!lock || lock->owner == ownerKey)
        return S_OK;
    // Without an owner key the editors of this connection cannot be told apart, so none of their
    // locks refuses the caller.
    if (ownerKey.empty() && OwnedByThisConnection(lock->owner))
        return S_OK;
    if (!IsStale(*lock))
        return OBJSVC_S_REFUSED;
    Db().DeleteLock(oid.Value());
    return S_OK;
}

std::optional<LockHolder> HolderOther(const COidStruct& oid, const std::string& ownerKey)
{
    if (CheckNotLockedByOther(oid, ownerKey) == S_OK)
        return std::nullopt;
    const std::optional<LockRow> lock = Db().GetLock(oid.Value());
    if (!lock)
        return std::nullopt;
    return LockHolder{lock->user, lock->host, lock->pid, OwnedByThisConnection(lock->owner)};
}

std::optional<LockHolder> LockHolderOf(const COidHandleBase& object, const void* owner)
{
    if (object.IsNull())
        return std::nullopt;
    const std::string key = owner != nullptr ? OwnerKey(owner) : std::string();
    return Mutate([&] { return HolderOther(object.GetOid(), key); });
}

}  // namespace objsvc

CVersionSystem* CVersionSystem::GetInstance()
{
    static CVersionSystem instance;
    return &instance;
}

bool CVersionSystem::IsEnabled() const
{
    // Only the exact value "0" disables; a missing setting counts as "1".
    return objsvc::GetSetting("VERSIONING", "1") != "0";
}

HRESULT CVersionSystem::LockObject(const COidHandleBase& object, const void* owner, int forEdit, int forSave,
                                   int forDelete, int)
{
    if (object.IsNull())
        return E_INVALIDARG;
    return Mutate([&]() -> HRESULT {
        const COidStruct& oid = object.GetOid();
        const std::string key = owner != nullptr ? objsvc::OwnerKey(owner) : std::string();
        const std::optional<std::int64_t> readOnly = Db().GetInt(oid.Value(), objsvc::IntField::ReadOnly);
        if (!readOnly)
            objsvc::detail::ThrowMissing(oid);
        if (objsvc::CheckNotLockedByOther(oid, key) != S_OK)
            return OBJSVC_S_REFUSED;
        const bool checkOnly = forDelete != 0 && forEdit == 0 && forSave == 0;
        if (*readOnly != 0 && !checkOnly)
            return OBJSVC_S_REFUSED;
        if (owner != nullptr && !checkOnly)
            Db().PutLock({oid.Value(), key, os::ProcessId(), os::HostName(), objsvc::StoreUser(),
                          os::ProcessStartTime(os::ProcessId())});
        return S_OK;
    });
}

CpoMiniLocksMngr* CpoMiniLocksMngr::GetInstance()
{
    static CpoMiniLocksMngr instance;
    return &instance;
}

HRESULT CpoMiniLocksMngr::EditorMiniUnLock(const void* owner)
{
    // A read-only database holds no lock of this process.
    if (objsvc::CurrentStore().IsReadOnly())
        return S_OK;
    // Editors waiting for a released object hear of it as a change of it.
    Mutate([&] {
        for (objsvc::OidValue oid : Db().DeleteLocksOf(objsvc::OwnerKey(owner)))
            if (Db().ObjectClass(oid))
                objsvc::detail::Note(COidStruct(oid), objsvc::kEventModified);
    });
    return S_OK;
}

HRESULT CpoVersionInfo::AddAssociatedObject(const COidHandleBase& other)
{
    if (other.IsNull())
        return E_INVALIDARG;
    Mutate([&] { Db().AddAssociation(m_oid.Value(), other.GetOid().Value()); });
    return S_OK;
}

std::vector<COidHandle<CpoPObject>> CpoVersionInfo::GetAssociatedObjects() const
{
    std::vector<COidHandle<CpoPObject>> objects;
    for (objsvc::OidValue other : Db().Associations(m_oid.Value()))
        objects.emplace_back(COidStruct(other));
    return objects;
}
