// Helpers shared by the object classes' implementations: the current
// store's backend and the recording of changes. Not for callers outside
// platform/objsvc.
#pragma once

#include <string>

#include "platform/objsvc/Backend.h"
#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/Oid.h"
#include "platform/objsvc/Store.h"

namespace objsvc::detail {

inline Backend& Db()
{
    return CurrentStore().Db();
}

[[noreturn]] inline void ThrowMissing(const COidStruct& oid)
{
    throw CObjectStoreException("no object " + oid.Stringify());
}

// The value of an optional read, or the missing-object failure.
template <class T>
T Require(std::optional<T> value, const COidStruct& oid)
{
    if (!value)
        ThrowMissing(oid);
    return std::move(*value);
}

// Records `event` for the object `oid` (which must still exist, or have
// just been read, so that its class is known).
inline void Note(const COidStruct& oid, int event)
{
    Store& store = CurrentStore();
    const std::optional<std::string> objectClass = store.ClassOf(oid.Value());
    store.NoteChange(oid.Value(), objectClass.value_or(""), event);
}

// Runs a change as one whole (see Store::Mutate).
template <class F>
auto Mutate(F&& change)
{
    return CurrentStore().Mutate(std::forward<F>(change));
}

bool SameTextIgnoringCase(const std::string& a, const std::string& b);

}  // namespace objsvc::detail
