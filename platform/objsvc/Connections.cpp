/*
 * Reads, creates and removes the directed links between named points of two objects, working on
 * identifiers and fetching rows from the store on each call. Creation and removal both run inside
 * Mutate and share one test of whether an end may change; creation always applies it, removal only
 * on request. Refusals come back as status codes, and the checks precede the first write, so a
 * refused call leaves the connection rows as they were.
 */
#include "platform/objsvc/Connections.h"

#include "platform/objsvc/Status.h"
#include "platform/objsvc/StoreAccess.h"
#include "platform/objsvc/VersionSystem.h"

using objsvc::ConnectionRow;
using objsvc::detail::Db;
using objsvc::detail::Mutate;
using objsvc::detail::Note;

namespace {

// S_OK when the object exists, is not read-only and no other owner locks it.
HRESULT EndMayChange(const COidStruct& oid)
{
    const std::optional<std::int64_t> readOnly = Db().GetInt(oid.Value(), objsvc::IntField::ReadOnly);
    // A missing object has no read-only value, so it is refused here just like a read-only one.
    if (!readOnly || *readOnly != 0)
        return OBJSVC_S_REFUSED;
    return objsvc::CheckNotLockedByOther(oid, "");
}

}  // namespace

COidHandle<CpoPObject> CpoConnectionParam::GetObject() const
{
    return COidHandle<CpoPObject>(object_);
}

HRESULT CpoConnectionParam::GetConnections(std::vector<COidHandle<CpoConnection>>& connections) const
{
    connections.clear();
    // Tells a missing object, which throws, from an existing one with no connection at this point,
    // which answers OBJSVC_E_NOTFOUND with an empty list.
    if (!objsvc::CurrentStore().ClassOf(object_.Value()))
        objsvc::detail::ThrowMissing(object_);
    for (const ConnectionRow& row : Db().ConnectionsAt(object_.Value(), point_))
        connections.emplace_back(COidStruct(row.oid));
    return connections.empty() ? OBJSVC_E_NOTFOUND : S_OK;
}

HRESULT CpoConnectionParam::MayConnect(const CpoConnectionParam& sink) const
{
    if (IsNull() || sink.IsNull())
        return OBJSVC_S_REFUSED;
    for (const COidStruct& end : {object_, sink.object_})
        if (EndMayChange(end) != S_OK)
            return OBJSVC_S_REFUSED;
    // Direction counts: an existing connection from A to B refuses a second one from A to B, but
    // not one from B to A.
    return Db().HasConnection(object_.Value(), point_, sink.object_.Value(), sink.point_) ? OBJSVC_S_REFUSED : S_OK;
}

HRESULT CpoConnectionParam::Connect(const CpoConnectionParam& sink, COidHandle<CpoConnection>* connection) const
{
    return Mutate([&]() -> HRESULT {
        // Asked again inside Mutate, so a caller need not have called MayConnect first; on refusal
        // the caller's handle is left untouched.
        const HRESULT allowed = MayConnect(sink);
        if (allowed != S_OK)
            return allowed;
        const objsvc::OidValue oid =
            Db().AddConnection({0, object_.Value(), point_, sink.object_.Value(), sink.point_, "", ""});
        if (connection != nullptr)
            *connection = COidHandle<CpoConnection>(COidStruct(oid));
        return S_OK;
    });
}

bool CpoConnection::FitsClass(const std::string& objectClass)
{
    return objectClass == "Connection";
}

namespace {

ConnectionRow ReadRow(const COidStruct& oid)
{
    return objsvc::detail::Require(Db().GetConnection(oid.Value()), oid);
}

}  // namespace

COidHandle<CpoPObject> CpoConnection::GetSourceObject() const
{
    return COidHandle<CpoPObject>(COidStruct(ReadRow(oid_).source));
}

COidHandle<CpoPObject> CpoConnection::GetSinkObject() const
{
    return COidHandle<CpoPObject>(COidStruct(ReadRow(oid_).sink));
}

CpoConnectionParam CpoConnection::GetSourceConnectionParam() const
{
    const ConnectionRow row = ReadRow(oid_);
    return CpoConnectionParam(COidStruct(row.source), row.sourcePoint);
}

CpoConnectionParam CpoConnection::GetSinkConnectionParam() const
{
    const ConnectionRow row = ReadRow(oid_);
    return CpoConnectionParam(COidStruct(row.sink), row.sinkPoint);
}

HRESULT CpoConnection::Delete(const COidHandleBase& other, bool deleteOther, bool notify, bool checkLocks)
{
    return Mutate([&]() -> HRESULT {
        // The ends are copied out first because they are still needed after the row is deleted.
        const ConnectionRow row = ReadRow(oid_);
        const COidStruct source(row.source);
        const COidStruct sink(row.sink);
        if (other.NotNull() && other.GetOid() != source && other.GetOid() != sink)
            return E_INVALIDARG;
        if (checkLocks && (EndMayChange(source) != S_OK || EndMayChange(sink) != S_OK))
            return OBJSVC_S_REFUSED;
        const COidHandle<CpoPObject> otherEnd(other);
        // The other end is asked before the connection goes, so its refusal keeps both. With a
        // null other, deleteOther has no effect.
        if (deleteOther && otherEnd.NotNull() && otherEnd->CanDelete() != S_OK)
            return OBJSVC_S_REFUSED;
        Db().DeleteConnection(oid_.Value());
        objsvc::CurrentStore().ForgetClass(oid_.Value());
        if (notify) {
            // Both ends are reported while they still exist, even the one about to be deleted.
            Note(source, objsvc::kEventModified);
            Note(sink, objsvc::kEventModified);
        }
        // The connection is already gone here, and the result of deleting the end becomes the
        // result of the whole call.
        if (deleteOther && otherEnd.NotNull())
            return otherEnd->Delete();
        return S_OK;
    });
}
