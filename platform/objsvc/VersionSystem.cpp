#include "platform/objsvc/VersionSystem.h"

#include <cstdio>

#include "platform/os/Process.h"
#include "platform/objsvc/Settings.h"
#include "platform/objsvc/Status.h"
#include "platform/objsvc/StoreAccess.h"

using objsvc::detail::Db;
using objsvc::detail::Mutate;

namespace {

// A lock whose process has ended on this machine holds nothing any more.
bool IsStale(const objsvc::LockRow& lock)
{
    if (lock.host != os::HostName() || lock.pid <= 0)
        return false;
    return os::ProcessHasEnded(lock.pid);
}

bool OwnedByThisConnection(const std::string& owner)
{
    const std::string& origin = objsvc::CurrentStore().Origin();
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
    if (ownerKey.empty() && OwnedByThisConnection(lock->owner))
        return S_OK;
    if (!IsStale(*lock))
        return OBJSVC_S_REFUSED;
    Db().DeleteLock(oid.Value());
    return S_OK;
}

}  // namespace objsvc

CVersionSystem* CVersionSystem::GetInstance()
{
    static CVersionSystem instance;
    return &instance;
}

bool CVersionSystem::IsEnabled() const
{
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
            Db().PutLock({oid.Value(), key, os::ProcessId(), os::HostName()});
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
    Mutate([&] { Db().DeleteLocksOf(objsvc::OwnerKey(owner)); });
    return S_OK;
}

HRESULT CpoVersionInfo::AddAssociatedObject(const COidHandleBase& other)
{
    if (other.IsNull())
        return E_INVALIDARG;
    Mutate([&] { Db().AddAssociation(oid_.Value(), other.GetOid().Value()); });
    return S_OK;
}

std::vector<COidHandle<CpoPObject>> CpoVersionInfo::GetAssociatedObjects() const
{
    std::vector<COidHandle<CpoPObject>> objects;
    for (objsvc::OidValue other : Db().Associations(oid_.Value()))
        objects.emplace_back(COidStruct(other));
    return objects;
}
