// Locks for change, kept in the database so that every editor of the same
// file, in this process or another, sees them. A lock belongs to an owner
// (an editor's document) and lasts until its owner releases it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/objsvc/Objects.h"

#include <cstdint>

namespace objsvc {
// The key under which `owner` holds locks: unique to this connection.
std::string OwnerKey(const void* owner);
// OBJSVC_S_REFUSED when another owner holds a lock on `oid` (a lock left by
// a process that has ended is dropped), else S_OK.
HRESULT CheckNotLockedByOther(const COidStruct& oid, const std::string& ownerKey);

// Who holds a lock on an object, for the user's messages.
struct LockHolder {
    std::string user;      // the login of the holder; empty when not known
    std::string host;      // the machine of the holding process
    std::int64_t pid = 0;  // the holding process
    bool thisProcess = false;  // another editor of this very connection
};
// The holder of the lock on `object` when it is someone other than `owner`
// (a stale lock is dropped first); nullopt when the object is free for it.
std::optional<LockHolder> LockHolderOf(const COidHandleBase& object, const void* owner);
}  // namespace objsvc

class CVersionSystem {
public:
    static CVersionSystem* GetInstance();

    // The VERSIONING setting ("0" disables).
    bool IsEnabled() const;

    // Locks `object` for `owner`. The mode values say what for: `forEdit`
    // (the first change of a document), `forSave`, `forDelete` (a check
    // only: a null owner takes no lock). OBJSVC_S_REFUSED when another owner
    // holds the object or it is read-only and not taken for delete; S_OK when
    // the lock is held (again) by `owner`.
    HRESULT LockObject(const COidHandleBase& object, const void* owner, int forEdit, int forSave, int forDelete,
                       int reserved = 0);
};

class CpoMiniLocksMngr {
public:
    static CpoMiniLocksMngr* GetInstance();

    // The release scope of the next EditorMiniUnLock: 2 releases every lock
    // of the owner (the only scope in use).
    void SetReleaseScope(int scope) { m_scope = scope; }
    // Releases every lock that `owner` holds.
    HRESULT EditorMiniUnLock(const void* owner);

private:
    int m_scope = 2;
};

// The version information of one object: the objects it is associated with.
class CpoVersionInfo {
public:
    explicit CpoVersionInfo(const COidStruct& oid) : m_oid(oid) {}
    HRESULT AddAssociatedObject(const COidHandleBase& other);
    std::vector<COidHandle<CpoPObject>> GetAssociatedObjects() const;

private:
    COidStruct m_oid;
};
