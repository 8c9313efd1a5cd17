#include "platform/objsvc/sqlite/Schema.h"

#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/Rights.h"
#include "platform/objsvc/Store.h"
#include "platform/objsvc/sqlite/SqliteBackend.h"
#include "platform/os/Files.h"

namespace objsvc::sqlite {
namespace {

// Text columns hold single-byte text as it is: SQLite keeps every byte. An
// object's code and its colour file live in tables of their own, so that the
// rows of objects stay small: a listing reads only names, and each large
// value is read alone, never by walking past the other.
constexpr const char* kSchema = R"SQL(
CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE objects(
  oid INTEGER PRIMARY KEY,
  class TEXT NOT NULL,
  type_name TEXT NOT NULL DEFAULT '',
  name TEXT NOT NULL DEFAULT '',
  flags INTEGER NOT NULL DEFAULT 0,
  read_only INTEGER NOT NULL DEFAULT 0,
  parent INTEGER NOT NULL DEFAULT 0,
  has_code INTEGER NOT NULL DEFAULT 0,
  has_color INTEGER NOT NULL DEFAULT 0,
  template_version INTEGER NOT NULL DEFAULT 0,
  template_valid INTEGER NOT NULL DEFAULT 1,
  ref_template INTEGER NOT NULL DEFAULT 0,
  ref_version INTEGER NOT NULL DEFAULT 0);
CREATE INDEX objects_by_parent ON objects(parent, class);
CREATE INDEX objects_by_name ON objects(class, name);
CREATE TABLE object_code(oid INTEGER PRIMARY KEY, code BLOB NOT NULL);
CREATE TABLE object_color_files(oid INTEGER PRIMARY KEY, bytes BLOB NOT NULL);
CREATE TABLE parameters(oid INTEGER NOT NULL, name TEXT NOT NULL, value TEXT NOT NULL,
  PRIMARY KEY(oid, name)) WITHOUT ROWID;
CREATE TABLE file_parameters(oid INTEGER NOT NULL, name TEXT NOT NULL, bytes BLOB NOT NULL,
  PRIMARY KEY(oid, name)) WITHOUT ROWID;
CREATE TABLE connections(
  oid INTEGER PRIMARY KEY,
  source INTEGER NOT NULL, source_point TEXT NOT NULL COLLATE NOCASE,
  sink INTEGER NOT NULL, sink_point TEXT NOT NULL COLLATE NOCASE,
  source_param TEXT NOT NULL DEFAULT '', sink_param TEXT NOT NULL DEFAULT '');
CREATE INDEX connections_by_sink ON connections(sink, sink_point);
CREATE TABLE answers(ref INTEGER NOT NULL, seq INTEGER NOT NULL, question TEXT NOT NULL,
  answer TEXT NOT NULL, path TEXT NOT NULL, PRIMARY KEY(ref, seq)) WITHOUT ROWID;
CREATE TABLE users(login TEXT PRIMARY KEY);
CREATE TABLE rights(login TEXT NOT NULL, right_name TEXT NOT NULL,
  PRIMARY KEY(login, right_name)) WITHOUT ROWID;
CREATE TABLE locks(oid INTEGER PRIMARY KEY, owner TEXT NOT NULL, pid INTEGER NOT NULL, host TEXT NOT NULL,
  user TEXT NOT NULL DEFAULT '', started INTEGER NOT NULL DEFAULT 0);
CREATE INDEX locks_by_owner ON locks(owner);
CREATE TABLE associations(oid INTEGER NOT NULL, other INTEGER NOT NULL,
  PRIMARY KEY(oid, other)) WITHOUT ROWID;
CREATE TABLE changes(seq INTEGER PRIMARY KEY AUTOINCREMENT, oid INTEGER NOT NULL,
  category INTEGER NOT NULL, event INTEGER NOT NULL, origin TEXT NOT NULL);
)SQL";

// Runs statements that change an older file in a transaction of their own;
// false, with the file left as it was, when they fail (a file that cannot be
// written now, or another program writing).
bool ChangeOlderFile(Connection& db, const std::string& statements)
{
    try {
        db.Exec(statements.c_str());
        return true;
    } catch (const CObjectStoreException&) {
        if (!sqlite3_get_autocommit(db.Handle()))
            sqlite3_exec(db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
}

// Connections by both ends: the connections at a source point, and whether
// one given connection exists, are each one lookup however many there are.
constexpr const char* kConnectionEnds =
    "CREATE INDEX IF NOT EXISTS connections_by_ends ON connections(source, source_point, sink, sink_point)";

// A file made before connections were indexed by both ends gets the index
// (it replaces the one of the source end alone). Older programs read such a
// file as before, so the schema version stays. A file that cannot be written
// now (read-only, or another program writing) opens without it and only
// checks new connections more slowly.
void IndexConnectionEnds(Connection& db)
{
    if (db.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = 'connections_by_ends'")->Step())
        return;
    ChangeOlderFile(db, std::string("BEGIN IMMEDIATE; ") + kConnectionEnds +
                            "; DROP INDEX IF EXISTS connections_by_source; COMMIT");
}

// The references of a template and those answering a question, each found
// through an index. A file made before them gets them as it gets the index of
// connection ends; without them (a file that cannot be written now) the same
// queries read the whole table.
constexpr const char* kReferenceIndexes =
    "CREATE INDEX IF NOT EXISTS objects_by_template ON objects(ref_template) WHERE ref_template <> 0; "
    "CREATE INDEX IF NOT EXISTS answers_by_question ON answers(question)";

void IndexReferences(Connection& db)
{
    if (db.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = 'answers_by_question'")->Step())
        return;
    ChangeOlderFile(db, std::string("BEGIN IMMEDIATE; ") + kReferenceIndexes + "; COMMIT");
}

// A file made before locks named their user and their process's start time
// gets the two columns; older programs fill them with the defaults. As for
// the index, a file that cannot be written now opens without them, and its
// locks then say less about their holder.
void AddLockHolderColumns(Connection& db)
{
    if (db.Prepare("SELECT 1 FROM pragma_table_info('locks') WHERE name = 'started'")->Step())
        return;
    ChangeOlderFile(db, "BEGIN IMMEDIATE; ALTER TABLE locks ADD COLUMN user TEXT NOT NULL DEFAULT ''; "
                        "ALTER TABLE locks ADD COLUMN started INTEGER NOT NULL DEFAULT 0; COMMIT");
}

// Files of schema version 1 held the code and the colour file in the
// object's row. Moving them out rewrites the objects table once, in one
// transaction: a failure leaves the file as it was. The code is kept as
// bytes, as the colour file is, so that its length is known without reading it.
constexpr const char* kMoveTextsOutOfObjects = R"SQL(
BEGIN IMMEDIATE;
CREATE TABLE object_code(oid INTEGER PRIMARY KEY, code BLOB NOT NULL);
CREATE TABLE object_color_files(oid INTEGER PRIMARY KEY, bytes BLOB NOT NULL);
INSERT INTO object_code(oid, code) SELECT oid, CAST(code AS BLOB) FROM objects WHERE length(code) > 0;
INSERT INTO object_color_files(oid, bytes) SELECT oid, color_file FROM objects WHERE length(color_file) > 0;
ALTER TABLE objects DROP COLUMN code;
ALTER TABLE objects DROP COLUMN color_file;
UPDATE meta SET value = '2' WHERE key = 'schema_version';
COMMIT;
)SQL";

// A file of version 1 that cannot be rewritten now (one the user may not
// write, or one another program is writing) is read through views of the
// same names over its old columns; they live only in this connection.
constexpr const char* kViewsOfInlineTexts = R"SQL(
CREATE TEMP VIEW object_code AS SELECT oid, code FROM main.objects;
CREATE TEMP VIEW object_color_files AS SELECT oid, color_file AS bytes FROM main.objects;
)SQL";

void MoveTextsOutOfObjects(Connection& db)
{
    if (ChangeOlderFile(db, kMoveTextsOutOfObjects))
        return;
    // Another program may have moved them in the meantime.
    if (db.Prepare("SELECT 1 FROM pragma_table_info('objects') WHERE name = 'code'")->Step())
        db.Exec(kViewsOfInlineTexts);
}

// Beside an object's code, in a table of its own so that reading them never
// walks past the code: the lines its links were shown on when the editor
// last saved it. Any other write of the code, and its removal, forget them.
constexpr const char* kLinkLines = R"SQL(
CREATE TABLE IF NOT EXISTS object_link_lines(oid INTEGER PRIMARY KEY, lines TEXT NOT NULL);
CREATE TRIGGER IF NOT EXISTS code_forgets_link_lines AFTER UPDATE OF code ON object_code
  BEGIN DELETE FROM object_link_lines WHERE oid = NEW.oid; END;
CREATE TRIGGER IF NOT EXISTS removed_code_forgets_link_lines AFTER DELETE ON object_code
  BEGIN DELETE FROM object_link_lines WHERE oid = OLD.oid; END;
)SQL";

// Files of schema version 2 kept no link lines: the table is added, empty,
// so that Where Used places their links by reading the code until the editor
// saves it again. A file that cannot be written now gets an empty table of
// this connection's own instead.
void AddLinkLines(Connection& db)
{
    if (db.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'object_link_lines'")->Step())
        return;
    if (ChangeOlderFile(db, std::string("BEGIN IMMEDIATE; ") + kLinkLines +
                                "UPDATE meta SET value = '3' WHERE key = 'schema_version'; COMMIT"))
        return;
    db.Exec("CREATE TEMP TABLE IF NOT EXISTS object_link_lines(oid INTEGER PRIMARY KEY, lines TEXT NOT NULL)");
}

// Why a database file could not be read, in words the user can act on, with
// SQLite's own word on it.
std::string UnreadableCause(const std::string& path, const std::string& detail)
{
    // A database kept with write-ahead logging needs files of its own beside
    // it, even to be read.
    if (!os::MayWriteFolderOf(path))
        return "cannot be opened: no right to write in its folder, which a configuration database needs (" + detail +
               ")";
    return "not a configuration database, or a damaged one (" + detail + ")";
}

}  // namespace

void CreateSchema(Connection& db, const std::string& creator)
{
    db.Exec(kSchema);
    db.Exec(kLinkLines);
    db.Exec(kConnectionEnds);
    db.Exec(kReferenceIndexes);
    auto meta = db.Prepare("INSERT INTO meta(key, value) VALUES(?1, ?2)");
    meta->Bind(1, std::string("format")).Bind(2, std::string(kFormatName)).Run();
    meta->Bind(1, std::string("schema_version")).Bind(2, std::to_string(kSchemaVersion)).Run();
    meta->Bind(1, std::string("next_oid")).Bind(2, std::to_string(kFirstOid)).Run();
    db.Prepare("INSERT INTO users(login) VALUES(?1)")->Bind(1, creator).Run();
    auto right = db.Prepare("INSERT INTO rights(login, right_name) VALUES(?1, ?2)");
    for (const std::string& name : FullRights())
        right->Bind(1, creator).Bind(2, name).Run();
}

void CheckSchema(Connection& db, const std::string& path)
{
    std::string format;
    std::string version;
    try {
        auto q = db.Prepare("SELECT key, value FROM meta WHERE key IN ('format', 'schema_version')");
        while (q->Step())
            (q->Text(0) == "format" ? format : version) = q->Text(1);
    } catch (const CDeadlockException&) {
        throw DatabaseError(path + ": the database is locked by another program");
    } catch (const CObjectStoreException& e) {
        throw DatabaseError(path + ": " + UnreadableCause(path, e.what()));
    }
    if (format != kFormatName)
        throw DatabaseError(path + ": not a configuration database");
    const int schema = std::atoi(version.c_str());
    if (schema > kSchemaVersion)
        throw DatabaseError(path + ": the database has schema version " + version + ", newer than this program's " +
                            std::to_string(kSchemaVersion));
    if (schema < 1)
        throw DatabaseError(path + ": not a configuration database (no schema version)");
    IndexConnectionEnds(db);
    IndexReferences(db);
    AddLockHolderColumns(db);
    if (schema < 2)
        MoveTextsOutOfObjects(db);
    if (schema < 3)
        AddLinkLines(db);
}

}  // namespace objsvc::sqlite
