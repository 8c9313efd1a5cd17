// Reading a value of many pages (a long code text) from a file: straight
// from the table into the caller's memory, with the page cache kept small while it
// is read, so that neither SQLite's copy of the value nor its pages stay
// beside the one the caller keeps.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/objsvc/sqlite/Statement.h"

namespace objsvc::sqlite {

// The page cache of a connection, in KiB: point reads stay off the disk.
inline constexpr int kPageCacheKiB = 65536;
// While it lives, the connection keeps few pages: what is read passes
// through the cache and leaves it (a long value, a whole-database read).
// The full cache comes back afterwards, filling again as point reads need it.
class SmallPageCache {
public:
    explicit SmallPageCache(Connection& db);
    ~SmallPageCache();
    SmallPageCache(const SmallPageCache&) = delete;
    SmallPageCache& operator=(const SmallPageCache&) = delete;

private:
    Connection& m_db;
};

// Values from this size on are read through ReadLargeValue.
inline constexpr std::int64_t kLargeValueBytes = 1 << 20;

// Writes the bytes of `column` in the row `rowid` of `table` (names from
// the caller's fixed tables, never from outside input) where `room`
// answers for their size; false when they cannot be read that way (no such
// row, or `table` is a view), before `room` is asked.
bool ReadLargeValue(Connection& db, const char* table, const char* column, std::int64_t rowid,
                    const std::function<char*(std::size_t)>& room);

}  // namespace objsvc::sqlite
