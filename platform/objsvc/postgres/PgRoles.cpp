/*
 * Maps a configuration's rights onto PostgreSQL roles and reads them back from the server's
 * privileges. PrepareSchema calls CreateRoles once new tables stand and CreateMissingRoles for an
 * existing configuration, both inside its transaction. The reading functions ask for USAGE on the
 * schema and SELECT or UPDATE on objects rather than for role membership, so rights held by
 * ownership count too. GrantRights changes membership through the server function
 * quill_set_rights. Every query takes the configuration from current_schema(), so the connection's
 * search path decides which one is meant.
 */
#include "platform/objsvc/postgres/PgRoles.h"

#include <algorithm>

#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/Rights.h"

namespace objsvc::postgres {
namespace {

// The roles are named after the database and the schema, with a number when
// such roles exist already (left by a configuration that was dropped), and
// every name is quoted by the server. The rights function runs as the
// configuration's owner with a fixed search path; it grants and revokes only
// the two roles it was made with, and only for a login that may write.
constexpr const char* kCreateRoles = R"SQL(
DO $quill$
DECLARE
  s text := current_schema();
  base text := left('quill_' || current_database() || '_' || current_schema(), 40);
  r text;
  w text;
  n int := 0;
BEGIN
  LOOP
    r := base || CASE WHEN n = 0 THEN '' ELSE '_' || n END || '_read';
    w := base || CASE WHEN n = 0 THEN '' ELSE '_' || n END || '_write';
    EXIT WHEN NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname IN (r, w));
    n := n + 1;
  END LOOP;
  EXECUTE format('CREATE ROLE %I NOLOGIN', r);
  EXECUTE format('CREATE ROLE %I NOLOGIN IN ROLE %I', w, r);
  EXECUTE format('GRANT USAGE ON SCHEMA %I TO %I', s, r);
  EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA %I TO %I', s, r);
  EXECUTE format('GRANT INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO %I', s, w);
  EXECUTE format('GRANT USAGE ON ALL SEQUENCES IN SCHEMA %I TO %I', s, w);
  EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT SELECT ON TABLES TO %I', s, r);
  EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT INSERT, UPDATE, DELETE ON TABLES TO %I', s, w);
  EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT USAGE ON SEQUENCES TO %I', s, w);
  EXECUTE format($f$
CREATE FUNCTION %1$I.quill_set_rights(login text, may_read boolean, may_write boolean) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp SET client_min_messages = error AS $body$
BEGIN
  IF NOT (has_schema_privilege(session_user, %5$L, 'USAGE') AND has_table_privilege(session_user, %2$L, 'UPDATE')) THEN
    RAISE EXCEPTION 'the login %% may not change who may read or write', session_user USING ERRCODE = '42501';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = login AND rolcanlogin) THEN
    RAISE EXCEPTION 'the server has no login %%', login USING ERRCODE = '42704';
  END IF;
  IF may_write THEN
    EXECUTE format('GRANT %%I TO %%I', %4$L, login);
  ELSE
    EXECUTE format('REVOKE %%I FROM %%I', %4$L, login);
  END IF;
  IF may_read AND NOT may_write THEN
    EXECUTE format('GRANT %%I TO %%I', %3$L, login);
  ELSE
    EXECUTE format('REVOKE %%I FROM %%I', %3$L, login);
  END IF;
  PERFORM pg_notify('quill_changes', '0 0 0');
END
$body$$f$, s, quote_ident(s) || '.objects', r, w, s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.quill_set_rights(text, boolean, boolean) FROM PUBLIC', s);
  EXECUTE format('GRANT EXECUTE ON FUNCTION %I.quill_set_rights(text, boolean, boolean) TO %I', s, w);
END
$quill$
)SQL";

bool Holds(const std::vector<std::string>& rights, const char* right)
{
    return std::find(rights.begin(), rights.end(), right) != rights.end();
}

// Has no case for a login without rights: both callers drop such logins in their queries first.
std::vector<std::string> RightsOf(bool mayWrite)
{
    if (mayWrite)
        return FullRights();
    return {kRightRead};
}

}  // namespace

// The tables must exist before this runs, because GRANT ON ALL TABLES reaches only those present;
// the default privileges cover tables that the same login creates later.
void CreateRoles(PgConnection& db)
{
    // For database plant and schema public the roles are quill_plant_public_read and
    // quill_plant_public_write; if either name is taken, the loop tries quill_plant_public_1_read
    // and quill_plant_public_1_write.
    db.Exec(kCreateRoles);
}

void CreateMissingRoles(PgConnection& db)
{
    // A row comes back only when the function is missing, the login has the privileges of the
    // owner of meta, and it is a superuser or may create roles. Otherwise the configuration opens
    // as it is. to_regprocedure answers NULL for an unknown function instead of raising an error,
    // which would fail the caller's transaction.
    if (db.Run("SELECT 1 WHERE to_regprocedure('quill_set_rights(text, boolean, boolean)') IS NULL "
               "AND pg_has_role((SELECT relowner FROM pg_class WHERE oid = 'meta'::regclass), 'USAGE') "
               "AND (SELECT rolsuper OR rolcreaterole FROM pg_roles WHERE rolname = current_user)")
            .Empty())
        return;
    CreateRoles(db);
}

std::optional<std::vector<std::string>> LoginRights(PgConnection& db, const std::string& login)
{
    // The login is bound as bytea, hence convert_from. The cast to int is there because Rows reads
    // integers, not booleans. A login with SELECT but not UPDATE yields 0 and so the read right
    // alone; one with UPDATE but not SELECT yields no row.
    Rows rows = db.Run("SELECT (u AND w)::int FROM (SELECT has_schema_privilege(oid, current_schema(), 'USAGE') AS u, "
                       "has_table_privilege(oid, quote_ident(current_schema()) || '.objects', 'SELECT') AS r, "
                       "has_table_privilege(oid, quote_ident(current_schema()) || '.objects', 'UPDATE') AS w "
                       "FROM pg_roles WHERE rolname = convert_from($1, 'UTF8')) p WHERE u AND r",
                       Params().Bytes(login));
    if (rows.Empty())
        return std::nullopt;
    return RightsOf(rows.Int(0, 0) != 0);
}

std::vector<snapshot::User> LoginsWithRights(PgConnection& db)
{
    // rolcanlogin keeps out group roles, among them the NOLOGIN roles made by CreateRoles;
    // LoginRights applies no such filter.
    Rows rows = db.Run("SELECT rolname::text, (u AND w)::int FROM (SELECT rolname, "
                       "has_schema_privilege(oid, current_schema(), 'USAGE') AS u, "
                       "has_table_privilege(oid, quote_ident(current_schema()) || '.objects', 'SELECT') AS r, "
                       "has_table_privilege(oid, quote_ident(current_schema()) || '.objects', 'UPDATE') AS w "
                       "FROM pg_roles WHERE rolcanlogin) p WHERE u AND r ORDER BY rolname");
    std::vector<snapshot::User> users;
    for (int i = 0; i < rows.Count(); ++i)
        users.push_back({rows.Bytes(i, 0), RightsOf(rows.Int(i, 1) != 0)});
    return users;
}

void GrantRights(PgConnection& db, const std::string& login, const std::vector<std::string>& rights)
{
    // Checked ahead of quill_set_rights, whose own exception would leave the transaction failed on
    // the server.
    if (db.Run("SELECT 1 FROM pg_roles WHERE rolname = convert_from($1, 'UTF8') AND rolcanlogin", Params().Bytes(login))
            .Empty())
        throw CObjectStoreException("the database server has no login " + login);
    const bool mayWrite = Holds(rights, kRightWrite);
    // Writing implies reading. Names in the list other than these two rights have no effect.
    const bool mayRead = mayWrite || Holds(rights, kRightRead);
    // Write alone sends 1 and 1: the function grants the write role and revokes direct membership
    // in the read role, which the write role already includes. Read alone sends 1 and 0, an empty
    // list 0 and 0, which revokes both. The function's notification reaches listeners only when
    // the transaction commits.
    db.Run("SELECT 1 FROM quill_set_rights(convert_from($1, 'UTF8'), $2 <> 0, $3 <> 0)",
           Params().Bytes(login).Int(mayRead ? 1 : 0).Int(mayWrite ? 1 : 0));
}

bool MayWrite(PgConnection& db)
{
    // Without a login argument the server tests current_user, while quill_set_rights tests
    // session_user. The SELECT has no FROM, so there is always a row to read.
    return db.Run("SELECT (has_schema_privilege(current_schema(), 'USAGE') AND "
                  "has_table_privilege(quote_ident(current_schema()) || '.objects', 'UPDATE'))::int")
               .Int(0, 0) != 0;
}

}  // namespace objsvc::postgres
