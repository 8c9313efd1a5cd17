/*
 * Picks where a test's data lives: without a server URI it is a path in the test's folder,
 * otherwise the server's URI extended so that connections opened with it work in a newly created
 * schema. The resulting location string is what the query and login functions take, and each of
 * their calls opens and closes its own connection, so session state does not carry over between
 * calls.
 */
#include "tests/support/TestDatabase.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <libpq-fe.h>
#include <unistd.h>

namespace testsupport {
namespace {

std::string ServerUri()
{
    if (const char* uri = std::getenv("QUILL_TEST_DATABASE"); uri != nullptr && *uri != '\0')
        return uri;
    const char* file = std::getenv("QUILL_TEST_DATABASE_FILE");
    if (file == nullptr || *file == '\0')
        return "";
    // A file that cannot be read, or whose first line is empty, yields "", which callers take as
    // no server.
    std::ifstream in(file);
    std::string uri;
    std::getline(in, uri);
    return uri;
}

// A new schema, so that each test starts with no configuration.
std::string NewSchema(const std::string& uri)
{
    // The process id keeps parallel test processes apart and the counter keeps calls within one
    // process apart, for example t4711_1, then t4711_2.
    static int count = 0;
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal + a string temporary.
    const std::string name = std::string("t").append(std::to_string(getpid())).append("_").append(std::to_string(++count));
    PGconn* conn = PQconnectdb(uri.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        const std::string why = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error("cannot reach the test database server: " + why);
    }
    // Process ids get reused, so a schema left by an earlier run may already have this name.
    PQclear(PQexec(conn, ("DROP SCHEMA IF EXISTS " + name + " CASCADE").c_str()));
    PGresult* made = PQexec(conn, ("CREATE SCHEMA " + name).c_str());
    const bool ok = PQresultStatus(made) == PGRES_COMMAND_OK;
    PQclear(made);
    PQfinish(conn);
    if (!ok)
        throw std::runtime_error("cannot create the schema " + name);
    return name;
}

// `text` with every byte but letters and digits written as %XX.
std::string UriEscaped(const std::string& text)
{
    static const char* kHex = "0123456789ABCDEF";
    std::string escaped;
    for (unsigned char c : text) {
        if (std::isalnum(c) != 0) {
            escaped += static_cast<char>(c);
            continue;
        }
        escaped += '%';
        // The high four bits, then the low four: '-' is 0x2D, so "a-b" becomes "a%2Db".
        escaped += kHex[c >> 4];
        escaped += kHex[c & 15];
    }
    return escaped;
}

}  // namespace

bool OnServer()
{
    return !ServerUri().empty();
}

std::string FreshDatabase(const TempFolder& dir, const std::string& file)
{
    const std::string uri = ServerUri();
    if (uri.empty())
        return dir.File(file);
    const char joint = uri.find('?') == std::string::npos ? '?' : '&';
    // The inner equals sign is written %3D because it belongs to the value of options.
    return uri + joint + "options=-csearch_path%3D" + NewSchema(uri);
}

void RunOnServer(const std::string& location, const std::string& sql)
{
    QueryOnServer(location, sql);
}

std::string QueryOnServer(const std::string& location, const std::string& sql)
{
    PGconn* conn = PQconnectdb(location.c_str());
    PGresult* result = PQexec(conn, sql.c_str());
    const ExecStatusType status = PQresultStatus(result);
    // Copied before PQfinish, which frees the connection's message. A failed connection also ends
    // in the throw below, since its result status is an error.
    const std::string why = PQerrorMessage(conn);
    const std::string value =
        status == PGRES_TUPLES_OK && PQntuples(result) > 0 && PQnfields(result) > 0 ? PQgetvalue(result, 0, 0) : "";
    PQclear(result);
    PQfinish(conn);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(why);
    return value;
}

}  // namespace testsupport

namespace testsupport {

std::string ServerLogin(const std::string& location, const std::string& login)
{
    PGconn* conn = PQconnectdb(location.c_str());
    char* quoted = PQescapeIdentifier(conn, login.c_str(), login.size());
    const std::string name = quoted != nullptr ? quoted : "";
    PQfreemem(quoted);
    PQfinish(conn);
    // Tests of several processes may make the same login at once.
    RunOnServer(location, "DO $$ BEGIN CREATE ROLE " + name +
                              " LOGIN; EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END $$");
    // Everything between "://" and '@' is replaced, a password included; a location without '@'
    // makes substr throw std::out_of_range.
    const std::size_t from = location.find("://") + 3;
    const std::size_t at = location.find('@', from);
    return location.substr(0, from) + UriEscaped(login) + location.substr(at);
}

}  // namespace testsupport
