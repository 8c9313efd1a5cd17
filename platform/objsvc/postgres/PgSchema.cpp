#include "platform/objsvc/postgres/PgSchema.h"

#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/Rights.h"
#include "platform/objsvc/StoreFormat.h"
#include "platform/objsvc/postgres/PgRoles.h"

namespace objsvc::postgres {
namespace {

// Free text is kept as bytes (bytea), so that every byte of single-byte text
// survives whatever the database's encoding. Point names of connections are
// compared without regard to ASCII case through their folded copies (*_key).
// An object's code and its colour file live in tables of their own, so that
// the rows of objects stay small and a listing reads only names. Beside the
// code, the lines its links were shown on when the editor last saved it;
// any other write of the code, and its removal, forget them.
constexpr const char* kSchema = R"SQL(
CREATE TABLE meta(key text PRIMARY KEY, value text NOT NULL);
CREATE TABLE objects(
  oid bigint PRIMARY KEY,
  class bytea NOT NULL,
  type_name bytea NOT NULL DEFAULT '',
  name bytea NOT NULL DEFAULT '',
  flags bigint NOT NULL DEFAULT 0,
  read_only bigint NOT NULL DEFAULT 0,
  parent bigint NOT NULL DEFAULT 0,
  has_code bigint NOT NULL DEFAULT 0,
  has_color bigint NOT NULL DEFAULT 0,
  template_version bigint NOT NULL DEFAULT 0,
  template_valid bigint NOT NULL DEFAULT 1,
  ref_template bigint NOT NULL DEFAULT 0,
  ref_version bigint NOT NULL DEFAULT 0);
CREATE INDEX objects_by_parent ON objects(parent, class);
CREATE INDEX objects_by_name ON objects(class, name);
CREATE INDEX objects_by_template ON objects(ref_template) WHERE ref_template <> 0;
CREATE TABLE object_code(oid bigint PRIMARY KEY, code bytea NOT NULL);
CREATE TABLE object_color_files(oid bigint PRIMARY KEY, bytes bytea NOT NULL);
CREATE TABLE parameters(oid bigint NOT NULL, name bytea NOT NULL, value bytea NOT NULL, PRIMARY KEY(oid, name));
CREATE TABLE file_parameters(oid bigint NOT NULL, name bytea NOT NULL, bytes bytea NOT NULL, PRIMARY KEY(oid, name));
CREATE TABLE connections(
  oid bigint PRIMARY KEY,
  source bigint NOT NULL, source_point bytea NOT NULL, source_key bytea NOT NULL,
  sink bigint NOT NULL, sink_point bytea NOT NULL, sink_key bytea NOT NULL,
  source_param bytea NOT NULL DEFAULT '', sink_param bytea NOT NULL DEFAULT '');
CREATE INDEX connections_by_ends ON connections(source, source_key, sink, sink_key);
CREATE INDEX connections_by_sink ON connections(sink, sink_key);
CREATE TABLE answers(ref bigint NOT NULL, seq bigint NOT NULL, question bytea NOT NULL,
  answer bytea NOT NULL, path bytea NOT NULL, PRIMARY KEY(ref, seq));
CREATE INDEX answers_by_question ON answers(question);
CREATE TABLE users(login bytea PRIMARY KEY);
CREATE TABLE rights(login bytea NOT NULL, right_name bytea NOT NULL, PRIMARY KEY(login, right_name));
CREATE TABLE locks(oid bigint PRIMARY KEY, owner bytea NOT NULL, pid bigint NOT NULL, host bytea NOT NULL,
  "user" bytea NOT NULL DEFAULT '', started bigint NOT NULL DEFAULT 0, session bigint NOT NULL);
CREATE INDEX locks_by_owner ON locks(owner);
CREATE TABLE associations(oid bigint NOT NULL, other bigint NOT NULL, PRIMARY KEY(oid, other));
CREATE TABLE changes(seq bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY, oid bigint NOT NULL,
  category bigint NOT NULL, event bigint NOT NULL, origin bytea NOT NULL);
)SQL";

// Configurations of schema version 1 held the code and the colour file in the
// object's row; they move out inside the caller's transaction.
constexpr const char* kMoveTextsOutOfObjects = R"SQL(
CREATE TABLE object_code(oid bigint PRIMARY KEY, code bytea NOT NULL);
CREATE TABLE object_color_files(oid bigint PRIMARY KEY, bytes bytea NOT NULL);
INSERT INTO object_code(oid, code) SELECT oid, code FROM objects WHERE length(code) > 0;
INSERT INTO object_color_files(oid, bytes) SELECT oid, color_file FROM objects WHERE length(color_file) > 0;
ALTER TABLE objects DROP COLUMN code, DROP COLUMN color_file;
UPDATE meta SET value = '2' WHERE key = 'schema_version';
)SQL";

// The lines links were shown on, beside the code (made with the tables, or
// added empty to a configuration of schema version 2 inside the caller's
// transaction).
constexpr const char* kLinkLines = R"SQL(
CREATE TABLE IF NOT EXISTS object_link_lines(oid bigint PRIMARY KEY, lines bytea NOT NULL);
CREATE OR REPLACE FUNCTION quill_forget_link_lines() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM object_link_lines WHERE oid = OLD.oid;
  RETURN NULL;
END $$;
CREATE OR REPLACE TRIGGER code_forgets_link_lines AFTER UPDATE OF code OR DELETE ON object_code
  FOR EACH ROW EXECUTE FUNCTION quill_forget_link_lines();
)SQL";

void CreateTables(PgConnection& db, const std::string& creator)
{
    db.Exec(kSchema);
    db.Exec(kLinkLines);
    const char* meta = "INSERT INTO meta(key, value) VALUES(convert_from($1, 'UTF8'), convert_from($2, 'UTF8'))";
    db.Run(meta, Params().Bytes("format").Bytes(kFormatName));
    db.Run(meta, Params().Bytes("schema_version").Bytes(std::to_string(kSchemaVersion)));
    db.Run(meta, Params().Bytes("next_oid").Bytes(std::to_string(kFirstOid)));
    db.Run("INSERT INTO users(login) VALUES($1)", Params().Bytes(creator));
    for (const std::string& name : FullRights())
        db.Run("INSERT INTO rights(login, right_name) VALUES($1, $2)", Params().Bytes(creator).Bytes(name));
    CreateRoles(db);
}

// Checks the configuration's format and schema version; answers the version.
int CheckTables(PgConnection& db, const std::string& shown)
{
    std::string format;
    std::string version;
    try {
        Rows rows = db.Run("SELECT key, value FROM meta WHERE key IN ('format', 'schema_version')");
        for (int i = 0; i < rows.Count(); ++i)
            (rows.Bytes(i, 0) == "format" ? format : version) = rows.Bytes(i, 1);
    } catch (const CObjectStoreException&) {
        throw DatabaseError(shown + ": not a configuration database");
    }
    if (format != kFormatName)
        throw DatabaseError(shown + ": not a configuration database");
    const int schema = std::atoi(version.c_str());
    if (schema > kSchemaVersion)
        throw DatabaseError(shown + ": the database has schema version " + version + ", newer than this program's " +
                            std::to_string(kSchemaVersion));
    if (schema < 1)
        throw DatabaseError(shown + ": not a configuration database (no schema version)");
    return schema;
}

// Whether the search path names a schema that holds a configuration which
// this login may not use (the server leaves such schemas out of the path).
bool HiddenConfiguration(PgConnection& db)
{
    return !db.Run("SELECT 1 FROM pg_tables t JOIN pg_namespace n ON n.nspname = t.schemaname "
                   "WHERE t.tablename = 'meta' AND NOT has_schema_privilege(n.oid, 'USAGE') "
                   "AND n.nspname = ANY(string_to_array(replace(current_setting('search_path'), ' ', ''), ','))")
                .Empty();
}

}  // namespace

void PrepareSchema(PgConnection& db, OpenMode mode)
{
    const std::string& creator = db.Login();
    const std::string& shown = db.Shown();
    try {
        // One creator at a time: a second one waits, then finds the tables.
        db.Exec("BEGIN");
        db.Run("SELECT pg_advisory_xact_lock(7291530001)");
        Rows found = db.Run("SELECT has_table_privilege(quote_ident(schemaname) || '.meta', 'SELECT')::int "
                            "FROM pg_tables WHERE schemaname = current_schema() AND tablename = 'meta'");
        const bool exists = !found.Empty();
        if (exists && found.Int(0, 0) == 0)
            throw DatabaseError(shown + ": the login " + db.Login() + " may not read this configuration");
        if (!exists && mode == OpenMode::Existing)
            throw DatabaseError(shown + (HiddenConfiguration(db) ? ": the login " + db.Login() +
                                                                       " may not read this configuration"
                                                                 : std::string(": no configuration database")));
        if (exists && mode == OpenMode::Create)
            throw DatabaseError(shown + ": the database holds a configuration already");
        if (exists) {
            const int schema = CheckTables(db, shown);
            // Configurations made before the references were indexed.
            if (db.Run("SELECT 1 FROM pg_indexes WHERE schemaname = current_schema() "
                       "AND indexname = 'answers_by_question'").Empty())
                db.Exec("CREATE INDEX IF NOT EXISTS objects_by_template ON objects(ref_template) WHERE ref_template <> 0; "
                        "CREATE INDEX IF NOT EXISTS answers_by_question ON answers(question)");
            if (schema < 2)
                db.Exec(kMoveTextsOutOfObjects);
            if (schema < 3) {
                db.Exec(kLinkLines);
                db.Exec("UPDATE meta SET value = '3' WHERE key = 'schema_version'");
            }
            CreateMissingRoles(db);
        }
        else
            CreateTables(db, creator);
        db.Exec("COMMIT");
    } catch (const DatabaseError&) {
        db.Exec("ROLLBACK");
        throw;
    } catch (const CObjectStoreException& e) {
        try {
            db.Exec("ROLLBACK");
        } catch (const CObjectStoreException&) {
        }
        throw DatabaseError(shown + ": cannot open the configuration: " + e.what());
    }
}

}  // namespace objsvc::postgres
