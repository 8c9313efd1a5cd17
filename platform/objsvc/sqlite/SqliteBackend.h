// The SQLite storage backend: one database file per configuration.
#pragma once

#include <memory>
#include <string>

#include "platform/objsvc/Backend.h"
#include "platform/objsvc/Store.h"
#include "platform/objsvc/StoreFormat.h"

namespace objsvc::sqlite {


// Opens or creates the database at `path` (":memory:" for a private one in
// memory); throws DatabaseError with a one-line reason.
std::unique_ptr<Backend> OpenBackend(const std::string& path, OpenMode mode);

}  // namespace objsvc::sqlite
