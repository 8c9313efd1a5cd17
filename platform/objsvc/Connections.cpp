/*
 * Joins a named point of one object to a named point of another, and lists, reads and removes such
 * connections. A CpoConnectionParam carries just an object identifier and a point name, so its
 * methods query the database anew at each call, and the getters of CpoConnection read their row
 * again each time. Connect and Delete make their checks and their writes inside one Mutate call.
 * Refusals come back as status codes.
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
    // GetInt gives no value for an object that does not exist, so a missing end is refused like a
    // read-only one instead of being raised as an error.
    const std::optional<std::int64_t> readOnly = Db().GetInt(oid.Value(), objsvc::IntField::ReadOnly);
    if (!readOnly || *readOnly != 0)
        return OBJSVC_S_REFUSED;
    return objsvc::CheckNotLockedByOther(oid, "");
}

}  // namespace

COidHandle<CpoPObject> CpoConnectionParam::GetObject() const
{
    return COidHandle<CpoPObject>(m_object);
}

HRESULT CpoConnectionParam::GetConnections(std::vector<COidHandle<CpoConnection>>& connections) const
{
    connections.clear();
    // Tells a missing object from one without connections: the second case passes here and ends as
    // OBJSVC_E_NOTFOUND with an empty vector.
    if (!objsvc::CurrentStore().ClassOf(m_object.Value()))
        objsvc::detail::ThrowMissing(m_object);
    for (const ConnectionRow& row : Db().ConnectionsAt(m_object.Value(), m_point))
        connections.emplace_back(COidStruct(row.oid));
    return connections.empty() ? OBJSVC_E_NOTFOUND : S_OK;
}

HRESULT CpoConnectionParam::MayConnect(const CpoConnectionParam& sink) const
{
    if (IsNull() || sink.IsNull())
        return OBJSVC_S_REFUSED;
    for (const COidStruct& end : {m_object, sink.m_object})
        if (EndMayChange(end) != S_OK)
            return OBJSVC_S_REFUSED;
    // The point names are part of the question, so the same two objects may still be joined
    // through a different pair of points.
    return Db().HasConnection(m_object.Value(), m_point, sink.m_object.Value(), sink.m_point) ? OBJSVC_S_REFUSED : S_OK;
}

HRESULT CpoConnectionParam::Connect(const CpoConnectionParam& sink, COidHandle<CpoConnection>* connection) const
{
    return Mutate([&]() -> HRESULT {
        // Asked again inside Mutate, so that the insert does not depend on an answer the caller
        // got earlier.
        const HRESULT allowed = MayConnect(sink);
        if (allowed != S_OK)
            return allowed;
        // The leading 0 only fills the row's identifier; the real one is what AddConnection
        // returns.
        const objsvc::OidValue oid =
            Db().AddConnection({0, m_object.Value(), m_point, sink.m_object.Value(), sink.m_point, "", ""});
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
    return COidHandle<CpoPObject>(COidStruct(ReadRow(m_oid).source));
}

COidHandle<CpoPObject> CpoConnection::GetSinkObject() const
{
    return COidHandle<CpoPObject>(COidStruct(ReadRow(m_oid).sink));
}

CpoConnectionParam CpoConnection::GetSourceConnectionParam() const
{
    // One read supplies both the object and its point, so the two come from the same row.
    const ConnectionRow row = ReadRow(m_oid);
    return CpoConnectionParam(COidStruct(row.source), row.sourcePoint);
}

CpoConnectionParam CpoConnection::GetSinkConnectionParam() const
{
    const ConnectionRow row = ReadRow(m_oid);
    return CpoConnectionParam(COidStruct(row.sink), row.sinkPoint);
}

HRESULT CpoConnection::Delete(const COidHandleBase& other, bool deleteOther, bool notify, bool checkLocks)
{
    return Mutate([&]() -> HRESULT {
        // Read before anything is removed, because both ends are still needed for the checks and
        // for the notes after the row has gone.
        const ConnectionRow row = ReadRow(m_oid);
        const COidStruct source(row.source);
        const COidStruct sink(row.sink);
        if (other.NotNull() && other.GetOid() != source && other.GetOid() != sink)
            return E_INVALIDARG;
        if (checkLocks && (EndMayChange(source) != S_OK || EndMayChange(sink) != S_OK))
            return OBJSVC_S_REFUSED;
        const COidHandle<CpoPObject> otherEnd(other);
        // Asked before the removal, so that a refused end leaves the connection in place. It
        // applies even when checkLocks is false, which skips only the test of the two ends above.
        if (deleteOther && otherEnd.NotNull() && otherEnd->CanDelete() != S_OK)
            return OBJSVC_S_REFUSED;
        Db().DeleteConnection(m_oid.Value());
        // ClassOf serves as the existence test elsewhere, so the store must not go on knowing a
        // class for this identifier.
        objsvc::CurrentStore().ForgetClass(m_oid.Value());
        if (notify) {
            Note(source, objsvc::kEventModified);
            Note(sink, objsvc::kEventModified);
        }
        if (deleteOther && otherEnd.NotNull())
            return otherEnd->Delete();
        return S_OK;
    });
}
