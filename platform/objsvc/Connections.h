// Connections between named connection points of two objects.
#pragma once

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/objsvc/Objects.h"

// One named connection point of one object.
class CpoConnectionParam {
public:
    CpoConnectionParam() = default;
    CpoConnectionParam(const COidStruct& object, std::string point) : m_object(object), m_point(std::move(point)) {}

    COidHandle<CpoPObject> GetObject() const;
    const std::string& GetName() const { return m_point; }
    bool IsNull() const { return m_object.IsNull(); }

    // The connections at this point, in creation order; OBJSVC_E_NOTFOUND
    // when there is none.
    HRESULT GetConnections(std::vector<COidHandle<CpoConnection>>& connections) const;
    // S_OK when this point may be connected to `sink`; OBJSVC_S_REFUSED when
    // the two are connected already, an end is read-only or locked by an
    // owner of another connection, or an end does not exist.
    HRESULT MayConnect(const CpoConnectionParam& sink) const;
    // Connects this point (source) to `sink`; OBJSVC_S_REFUSED as MayConnect.
    HRESULT Connect(const CpoConnectionParam& sink, COidHandle<CpoConnection>* connection = nullptr) const;
    // Nothing is held; kept for the callers' symmetry.
    void Release() {}

private:
    COidStruct m_object;
    std::string m_point;
};

class CpoConnection : public CpoPObject {
public:
    static bool FitsClass(const std::string& objectClass);

    COidHandle<CpoPObject> GetSourceObject() const;
    COidHandle<CpoPObject> GetSinkObject() const;
    CpoConnectionParam GetSourceConnectionParam() const;
    CpoConnectionParam GetSinkConnectionParam() const;

    // Removes the connection. `other`, when not null, must be one of its
    // ends; `deleteOther` deletes that end too; `notify` reports the ends as
    // modified; `checkLocks` refuses (OBJSVC_S_REFUSED) when an end is
    // read-only or locked by another owner.
    HRESULT Delete(const COidHandleBase& other, bool deleteOther, bool notify, bool checkLocks);
};
