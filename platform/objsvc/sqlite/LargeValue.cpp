/*
 * Copies one column value through SQLite's incremental blob handle into a buffer the caller
 * supplies, while a scope object holds the page cache down until every exit path.
 */
#include "platform/objsvc/sqlite/LargeValue.h"

namespace objsvc::sqlite {
SmallPageCache::SmallPageCache(Connection& db) : m_db(db)
{
    // A negative cache_size counts KiB rather than pages, so this is 1 MiB whatever the page size.
    m_db.Exec("PRAGMA cache_size = -1024");
}

SmallPageCache::~SmallPageCache()
{
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal + a string temporary.
    const std::string restore = std::string("PRAGMA cache_size = -").append(std::to_string(kPageCacheKiB));
    sqlite3_exec(m_db.Handle(), restore.c_str(), nullptr, nullptr, nullptr);
}

bool ReadLargeValue(Connection& db, const char* table, const char* column, std::int64_t rowid,
                    const std::function<char*(std::size_t)>& room)
{
    SmallPageCache cache(db);
    sqlite3_blob* blob = nullptr;
    if (sqlite3_blob_open(db.Handle(), "main", table, column, rowid, 0, &blob) != SQLITE_OK) {
        // A failed open leaves the handle null, and closing null does nothing.
        sqlite3_blob_close(blob);
        return false;
    }
    const int size = sqlite3_blob_bytes(blob);
    int rc = SQLITE_OK;
    try {
        // The caller's allocation may throw, so the handle is closed before the exception travels
        // on.
        rc = sqlite3_blob_read(blob, room(static_cast<std::size_t>(size)), size, 0);
    } catch (...) {
        sqlite3_blob_close(blob);
        throw;
    }
    sqlite3_blob_close(blob);
    if (rc != SQLITE_OK)
        Fail(db.Handle(), rc, std::string("reading ") + table);
    return true;
}

}  // namespace objsvc::sqlite
