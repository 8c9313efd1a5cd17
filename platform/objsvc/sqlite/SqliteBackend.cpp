#include "platform/objsvc/sqlite/SqliteBackend.h"

#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/Settings.h"
#include "platform/objsvc/sqlite/LargeValue.h"
#include "platform/objsvc/sqlite/Schema.h"
#include "platform/objsvc/sqlite/SqliteStorage.h"
#include "platform/objsvc/sqlite/Statement.h"
#include "platform/os/Files.h"

#include <cctype>

namespace objsvc::sqlite {
namespace {

bool FileHasContent(const std::string& path) { return os::FileSize(path).value_or(0) > 0; }

// Opens `path`, or `name` for it when that is given (a file URI).
std::unique_ptr<Connection> Connect(const std::string& path, int flags, const std::string& name = {})
{
    try {
        auto db = std::make_unique<Connection>(name.empty() ? path : name, flags);
        sqlite3_busy_timeout(db->Handle(), GetIntSetting("BUSY_TIMEOUT_MS", 200));
        return db;
    } catch (const CObjectStoreException& e) {
        throw DatabaseError(path + ": cannot open: " + e.what());
    }
}

// Settings of a connection to a checked configuration database: a large page
// cache keeps point reads off the disk. Reads are not memory-mapped: a map
// saves only the copy of a page from the system's file cache, which a point
// read does not notice (it is the statement and its read transaction that
// cost), while every page read through the map counts in the editor's
// resident memory for as long as the file is open; a large code text would
// be counted once more beside the text the editor holds.
std::unique_ptr<Backend> Tuned(std::unique_ptr<Connection> db, bool readOnly = false)
{
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal + a string temporary.
    const std::string pragmas =
        std::string("PRAGMA cache_size = -").append(std::to_string(kPageCacheKiB)).append("; PRAGMA mmap_size = 0");
    db->Exec(pragmas.c_str());
    return std::make_unique<SqliteStorage>(std::move(db), readOnly);
}

// The file URI of `path`, every byte but the unreserved ones and the folder
// separator escaped, so that no character of the path reads as a parameter.
std::string FileUri(const std::string& path, const char* parameters)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path) {
        if (std::isalnum(c) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
            continue;
        }
        uri += '%';
        uri += kHex[c >> 4];
        uri += kHex[c & 0xF];
    }
    return uri + "?" + parameters;
}

// A file the user may not write is opened for reading only. Without a
// write-ahead log holding changes not yet in the file, it is read as a file
// nothing changes, so that reading it creates no log or shared-memory file
// beside it; with one, the log must be read, and its files are used (and
// left) as they are.
std::unique_ptr<Connection> ConnectReadOnly(const std::string& path)
{
    if (os::FileSize(path + "-wal").value_or(0) > 0)
        return Connect(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
    return Connect(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, FileUri(path, "immutable=1"));
}

std::unique_ptr<Backend> CreateNew(const std::string& path)
{
    const bool existed = os::Exists(path);
    auto db = Connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
    try {
        // Write-ahead logging: readers and the writer do not wait for each
        // other, and a read costs no file lock of its own.
        if (path != ":memory:")
            db->Exec("PRAGMA journal_mode = WAL");
        db->Exec("BEGIN IMMEDIATE");
        CreateSchema(*db, CurrentUser());
        db->Exec("COMMIT");
    } catch (const CObjectStoreException& e) {
        db.reset();
        if (!existed && path != ":memory:")
            os::RemoveFile(path);
        throw DatabaseError(path + ": cannot create the database: " + e.what());
    }
    return Tuned(std::move(db));
}

}  // namespace

std::unique_ptr<Backend> OpenBackend(const std::string& path, OpenMode mode)
{
    if (path == ":memory:" || !FileHasContent(path)) {
        if (mode == OpenMode::Existing)
            throw DatabaseError(path + (os::Exists(path) ? ": not a configuration database (the file is empty)"
                                                         : ": no such configuration database"));
        return CreateNew(path);
    }
    if (mode == OpenMode::Create)
        throw DatabaseError(path + ": the file exists already");
    const bool readOnly = !os::MayWriteFile(path);
    auto db = readOnly ? ConnectReadOnly(path) : Connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    CheckSchema(*db, path);
    return Tuned(std::move(db), readOnly);
}

}  // namespace objsvc::sqlite
