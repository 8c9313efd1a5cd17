/*
 * Runs SQL on a PostgreSQL server through libpq's asynchronous calls, so that waits for an answer
 * are bounded. A waiting BEGIN and waiting savepoints are not sent alone: TakeLead puts them in
 * front of the next statement, which saves round trips. Run prepares a statement on first use and
 * later calls it by name, while Exec sends plain text. Failed statements end in Fail, which
 * decides between a deadlock, to be retried, and an ordinary store failure. Prepared names belong
 * to one session, so both ways of connecting again forget them.
 */
#include "platform/objsvc/postgres/PgConnection.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/Settings.h"
#include "platform/os/Descriptor.h"

namespace objsvc::postgres {
namespace {

// The server's own type numbers: Params declares its values with them, and Rows checks integer
// columns against them.
constexpr ::Oid kInt8 = 20;
constexpr ::Oid kInt2 = 21;
constexpr ::Oid kInt4 = 23;
constexpr ::Oid kBytea = 17;
constexpr ::Oid kInt8Array = 1016;

// Fills the string from its last byte backwards, the order the binary format wants: 258 puts 2 in
// byte 7 and 1 in byte 6, and the rest stay zero.
std::string BigEndian(std::uint64_t value)
{
    std::string bytes(8, '\0');
    for (int i = 7; i >= 0; --i, value >>= 8)
        bytes[i] = static_cast<char>(value & 0xff);
    return bytes;
}

// The first line of libpq's message: one line for the error report.
std::string FirstLine(const char* message)
{
    std::string text = message != nullptr ? message : "";
    if (auto end = text.find('\n'); end != std::string::npos)
        text.resize(end);
    return text;
}

// `conninfo` with a bound on the time a connection may take, unless it sets one itself.
std::string WithConnectTimeout(const std::string& conninfo)
{
    if (conninfo.find("connect_timeout") != std::string::npos)
        return conninfo;
    const std::string seconds = std::to_string(ConnectTimeoutSeconds());
    // The keyword form takes another word after a space, the URI form a query parameter. With the
    // default setting "service=NAME" becomes "service=NAME connect_timeout=10"; a URI that already
    // has a '?' gets "&connect_timeout=10".
    if (conninfo.find("://") == std::string::npos)
        return conninfo + " connect_timeout=" + seconds;
    return conninfo + (conninfo.find('?') == std::string::npos ? "?" : "&") + "connect_timeout=" + seconds;
}

// What the server answers a login without the privilege a statement needs.
constexpr const char* kInsufficientPrivilege = "42501";

// The SQLSTATE codes for a serialization failure, a detected deadlock and a lock that was not
// available: running the whole transaction again can succeed. A failure without a code is not
// retried.
bool IsRetryable(const char* state)
{
    return state != nullptr && (std::strcmp(state, "40001") == 0 || std::strcmp(state, "40P01") == 0 ||
                                std::strcmp(state, "55P03") == 0);
}

}  // namespace

int ConnectTimeoutSeconds()
{
    // At least 1, because libpq takes a timeout of 0 as waiting without end.
    return std::max(1, GetIntSetting("CONNECT_TIMEOUT_S", 10));
}

int StatementTimeoutSeconds()
{
    return std::max(1, GetIntSetting("STATEMENT_TIMEOUT_S", 30));
}

Params& Params::Int(std::int64_t value)
{
    // The cast to unsigned keeps the two's complement bits, so negative values travel unchanged.
    // Format 1 marks the value as binary; the three vectors must grow together, one entry a
    // parameter.
    m_values.push_back(BigEndian(static_cast<std::uint64_t>(value)));
    m_types.push_back(kInt8);
    m_formats.push_back(1);
    return *this;
}

Params& Params::Bytes(const std::string& value)
{
    m_values.push_back(value);
    m_types.push_back(kBytea);
    m_formats.push_back(1);
    return *this;
}

// A list travels in the text form of an array ("{1,2,3}"): a few digits a
// value, and no array header to build.
Params& Params::IntArray(const std::vector<std::int64_t>& values)
{
    std::string text = "{";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += ',';
        text += std::to_string(values[i]);
    }
    text += '}';
    m_values.push_back(std::move(text));
    m_types.push_back(kInt8Array);
    // Format 0 is text, unlike the other parameters. An empty list arrives as "{}", a valid empty
    // array.
    m_formats.push_back(0);
    return *this;
}

// The pointers lead into this object's strings, so it must outlive the send and stay unchanged
// until then. An empty string still gives a non-null pointer and so is sent as an empty value, not
// as an SQL null.
std::vector<const char*> Params::Values() const
{
    std::vector<const char*> values;
    for (const std::string& v : m_values)
        values.push_back(v.data());
    return values;
}

std::vector<int> Params::Lengths() const
{
    std::vector<int> lengths;
    for (const std::string& v : m_values)
        lengths.push_back(static_cast<int>(v.size()));
    return lengths;
}

bool Rows::IsIntColumn(int column) const
{
    const ::Oid type = PQftype(m_result.get(), column);
    return type == kInt8 || type == kInt4 || type == kInt2;
}

std::int64_t Rows::Int(int row, int column) const
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(PQgetvalue(m_result.get(), row, column));
    const int length = PQgetlength(m_result.get(), row, column);
    // An SQL null has length 0 and is refused here too, instead of being read as a number.
    if (!IsIntColumn(column) || (length != 8 && length != 4 && length != 2))
        throw CObjectStoreException("the database answered a value of an unexpected type");
    // Big-endian two's complement of 2, 4 or 8 bytes.
    std::int64_t value = static_cast<signed char>(bytes[0]);
    // The first byte was read as signed and carries the sign: the two bytes FF FE give -1, then -1
    // * 256 + 254 = -2.
    for (int i = 1; i < length; ++i)
        value = value * 256 + bytes[i];
    return value;
}

std::string Rows::Bytes(int row, int column) const
{
    // The explicit length keeps zero bytes inside the value; an SQL null reads as an empty string.
    return std::string(PQgetvalue(m_result.get(), row, column),
                       static_cast<std::size_t>(PQgetlength(m_result.get(), row, column)));
}

std::int64_t Rows::Affected() const
{
    return std::atoll(PQcmdTuples(m_result.get()));
}

PgConnection::PgConnection(std::string conninfo, std::string shown)
    : m_conninfo(std::move(conninfo)), m_shown(std::move(shown))
{
    Connect();
}

PgConnection::~PgConnection()
{
    PQfinish(m_connecting);
    PQfinish(m_conn);
}

// Opens a new session, waiting for the server. What belonged to the old one is dropped first: the
// prepared names, the waiting BEGIN and the savepoints mean nothing to the new session.
void PgConnection::Connect()
{
    PQfinish(m_conn);
    m_prepared.clear();
    m_begin.clear();
    m_savepoints.Clear();
    m_conn = PQconnectdb(WithConnectTimeout(m_conninfo).c_str());
    if (PQstatus(m_conn) != CONNECTION_OK) {
        const std::string why = FirstLine(PQerrorMessage(m_conn));
        // Released by hand, since the destructor does not run when the constructor's Connect
        // throws.
        PQfinish(m_conn);
        m_conn = nullptr;
        throw CObjectStoreException(m_shown + ": cannot connect to the database server: " + why);
    }
    StartSession();
}

void PgConnection::StartSession()
{
    // The empty processor keeps server notices off the standard error stream, where libpq would
    // print them.
    PQsetNoticeProcessor(m_conn, [](void*, const char*) {}, nullptr);
    m_login = PQuser(m_conn);
    if (m_onSession)
        m_onSession();
}

bool PgConnection::IsLost() const
{
    return m_conn == nullptr || PQstatus(m_conn) != CONNECTION_OK;
}

// libpq's connection in steps: each call goes on only as far as the socket
// lets it without waiting; a failed attempt is tried again a little later.
bool PgConnection::TryReconnect()
{
    if (!IsLost())
        return true;
    if (m_connecting == nullptr) {
        const auto now = std::chrono::steady_clock::now();
        if (now < m_nextAttempt)
            return false;
        // Set when an attempt starts, so a server that refuses at once is still asked no more
        // often than the pause allows.
        m_nextAttempt = now + std::chrono::milliseconds(kReconnectPauseMs);
        m_connecting = PQconnectStart(WithConnectTimeout(m_conninfo).c_str());
        // libpq asks that a fresh attempt be treated as if the last poll had wanted to write.
        m_polling = PGRES_POLLING_WRITING;
        if (m_connecting == nullptr)
            return false;
        if (PQstatus(m_connecting) == CONNECTION_BAD || PQsocket(m_connecting) < 0) {
            PQfinish(m_connecting);
            m_connecting = nullptr;
            return false;
        }
    }
    // With a timeout of 0 the loop ends as soon as the socket is not ready; m_connecting and
    // m_polling keep the progress for the next call. The socket is asked for each time because
    // libpq may change it between polls.
    while (m_polling == PGRES_POLLING_READING ? os::WaitReadable(PQsocket(m_connecting), 0)
                                              : os::WaitWritable(PQsocket(m_connecting), 0)) {
        m_polling = PQconnectPoll(m_connecting);
        if (m_polling == PGRES_POLLING_OK)
            break;
        if (m_polling == PGRES_POLLING_FAILED || PQsocket(m_connecting) < 0) {
            PQfinish(m_connecting);
            m_connecting = nullptr;
            return false;
        }
    }
    if (m_polling != PGRES_POLLING_OK)
        return false;
    // The lost connection is given up only now that its successor is ready.
    PQfinish(m_conn);
    m_prepared.clear();
    m_conn = std::exchange(m_connecting, nullptr);
    StartSession();
    return true;
}

// Answers true when a new session had to be opened, false when the old one still works; throws
// when the server cannot be reached.
bool PgConnection::EnsureConnected()
{
    if (m_conn != nullptr && PQstatus(m_conn) == CONNECTION_OK)
        return false;
    Connect();
    return true;
}

Rows PgConnection::Run(const char* sql, const Params& params)
{
    if (m_conn == nullptr || PQstatus(m_conn) != CONNECTION_OK)
        throw CObjectStoreException(m_shown + ": the connection to the database server is lost");
    // Taking the lead empties it, so this comes after the check for a lost connection.
    const std::string lead = TakeLead();
    // A new statement is named after the number of those already prepared: with three known, the
    // next is q3.
    const auto it = m_prepared.find(sql);
    const bool prepare = it == m_prepared.end();
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal + a string temporary.
    const std::string name = prepare ? std::string("q").append(std::to_string(m_prepared.size())) : it->second;
    PGresult* result = nullptr;
    if (lead.empty() && !prepare) {
        const std::vector<const char*> values = params.Values();
        const std::vector<int> lengths = params.Lengths();
        // The last argument asks for binary results, which Rows::Int relies on.
        Send(PQsendQueryPrepared(m_conn, name.c_str(), params.Count(), values.data(), lengths.data(),
                                 params.Formats(), 1));
        result = Await();
    } else {
        result = RunPipelined(lead, prepare, name, sql, params);
    }
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        Fail(result, "a statement failed");
    return Rows(result);
}

PGresult* PgConnection::RunPipelined(const std::string& lead, bool prepare, const std::string& name, const char* sql,
                                     const Params& params)
{
    // A pipelined request may hold only one statement, so the lead is cut at its semicolons:
    // "BEGIN;SAVEPOINT a;" gives "BEGIN" and "SAVEPOINT a", and nothing empty after the last one.
    std::vector<std::string> statements;
    for (std::size_t at = 0; at < lead.size();) {
        const std::size_t end = std::min(lead.find(';', at), lead.size());
        statements.push_back(lead.substr(at, end - at));
        at = end + 1;
    }
    if (PQenterPipelineMode(m_conn) == 0)
        Fail(nullptr, "a statement could not be sent");
    for (const std::string& statement : statements)
        PQsendQueryParams(m_conn, statement.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
    if (prepare)
        PQsendPrepare(m_conn, name.c_str(), sql, params.Count(), params.Types());
    const std::vector<const char*> values = params.Values();
    const std::vector<int> lengths = params.Lengths();
    PQsendQueryPrepared(m_conn, name.c_str(), params.Count(), values.data(), lengths.data(), params.Formats(), 1);
    Send(PQpipelineSync(m_conn));
    // Every request's results, each list ended by a null; then the sync.
    const std::size_t requests = statements.size() + (prepare ? 1 : 0) + 1;
    // Only the first real failure is kept. The requests after it come back as aborted, which says
    // nothing about the cause.
    PGresult* failed = nullptr;
    PGresult* answer = nullptr;
    for (std::size_t request = 0; request < requests; ++request) {
        for (PGresult* result = NextResult(); result != nullptr; result = NextResult()) {
            const ExecStatusType status = PQresultStatus(result);
            const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
            if (!ok && failed == nullptr && status != PGRES_PIPELINE_ABORTED) {
                failed = result;
                continue;
            }
            // The prepare is the last request but one, the execution the last. With two lead
            // statements there are 4 requests: index 2 is the prepare, index 3 the answer. The
            // name is remembered even if the execution then fails, because the server keeps it.
            if (ok && prepare && request + 2 == requests)
                m_prepared.emplace(sql, name);
            if (ok && request + 1 == requests && answer == nullptr) {
                answer = result;
                continue;
            }
            PQclear(result);
        }
    }
    // This takes the result of the sync itself; libpq does not leave pipeline mode while results
    // are pending.
    PQclear(NextResult());
    PQexitPipelineMode(m_conn);
    TakeNotifications();
    // Thrown only after the pipeline is drained and left, so that the connection can still carry
    // the rollback.
    if (failed != nullptr) {
        PQclear(answer);
        Fail(failed, "a statement failed");
    }
    if (answer == nullptr)
        Fail(nullptr, "a statement was not answered");
    return answer;
}

void PgConnection::Send(int sent)
{
    ++m_roundTrips;
    if (sent == 0)
        Fail(nullptr, "a statement could not be sent");
}

// Waits for the next result, null at the end of a request's list. The bound applies to each wait
// for data, not to the whole answer.
PGresult* PgConnection::NextResult()
{
    const int seconds = StatementTimeoutSeconds() + kAnswerGraceSeconds;
    while (PQisBusy(m_conn) != 0) {
        if (!os::WaitReadable(PQsocket(m_conn), seconds * 1000)) {
            // The connection is given up, because a late answer would otherwise be taken for that
            // of the next statement.
            PQfinish(m_conn);
            m_conn = nullptr;
            throw CObjectStoreException(m_shown + ": the database server did not answer within " +
                                        std::to_string(seconds) + " s");
        }
        // On a read error the loop ends, and PQgetResult hands out the failure.
        if (PQconsumeInput(m_conn) == 0)
            break;
    }
    return PQgetResult(m_conn);
}

// Reads up to the closing null, since libpq accepts no new statement before that, and keeps the
// last result. For a text of several statements that is the last one's, or the error that stopped
// them.
PGresult* PgConnection::Await()
{
    PGresult* last = nullptr;
    for (;;) {
        PGresult* next = nullptr;
        try {
            next = NextResult();
        } catch (const CObjectStoreException&) {
            PQclear(last);
            throw;
        }
        if (next == nullptr) {
            TakeNotifications();
            return last;
        }
        PQclear(last);
        last = next;
    }
}

std::string PgConnection::Exec(const std::string& sql)
{
    if (m_conn == nullptr || PQstatus(m_conn) != CONNECTION_OK)
        throw CObjectStoreException(m_shown + ": the connection to the database server is lost");
    const std::string lead = TakeLead().append(sql);
    Send(PQsendQuery(m_conn, lead.c_str()));
    PGresult* result = Await();
    if (PQresultStatus(result) != PGRES_COMMAND_OK && PQresultStatus(result) != PGRES_TUPLES_OK)
        Fail(result, "a statement failed");
    // Copied first, as the text belongs to the result being cleared.
    std::string status = PQcmdStatus(result);
    PQclear(result);
    return status;
}

// Only noted here; TakeLead sends it with the next statement. A savepoint released or rolled back
// before that costs no round trip.
void PgConnection::Savepoint(const std::string& name)
{
    m_savepoints.Take(name);
}

void PgConnection::ReleaseSavepoint(const std::string& name)
{
    if (!m_savepoints.ReleaseUnsent(name))
        Exec("RELEASE SAVEPOINT " + name);
}

void PgConnection::RollbackToSavepoint(const std::string& name)
{
    // ROLLBACK TO leaves the savepoint itself in place, so it is released as well.
    if (!m_savepoints.RollbackUnsent(name))
        Exec("ROLLBACK TO SAVEPOINT " + name + "; RELEASE SAVEPOINT " + name);
}

// Answers what must precede the next statement, BEGIN before the savepoints, and forgets it so
// that it is sent once.
std::string PgConnection::TakeLead()
{
    std::string sql = std::exchange(m_begin, std::string());
    if (!sql.empty())
        sql += ';';
    for (const std::string& name : m_savepoints.TakeWaiting())
        sql.append("SAVEPOINT ").append(name).append(";");
    return sql;
}

// Always throws, and clears `result`, so callers must not use it afterwards. The texts are copied
// out before that.
void PgConnection::Fail(PGresult* result, const char* what)
{
    if (m_conn == nullptr)
        throw CObjectStoreException(m_shown + ": the connection to the database server is lost");
    const char* state = result != nullptr ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const bool retry = IsRetryable(state);
    const bool denied = state != nullptr && std::strcmp(state, kInsufficientPrivilege) == 0;
    std::string message = FirstLine(result != nullptr ? PQresultErrorMessage(result) : nullptr);
    if (message.empty())
        message = FirstLine(PQerrorMessage(m_conn));
    PQclear(result);
    if (PQstatus(m_conn) != CONNECTION_OK)
        throw CObjectStoreException(m_shown + ": the connection to the database server is lost: " + message);
    // Stays set once a retryable error has come: later statements of the broken transaction fail
    // with other codes, and they too must reach the bracket as a deadlock.
    m_mustRetry = m_mustRetry || retry;
    if (m_mustRetry)
        throw CDeadlockException(message);
    if (denied)
        throw CObjectStoreException("the login " + m_login + " may not do this on the database server");
    throw CObjectStoreException(std::string(what) + ": " + message);
}

// An empty query makes the server answer without doing work; Await collects the notifications that
// come along.
void PgConnection::Ping()
{
    if (m_conn == nullptr || PQstatus(m_conn) != CONNECTION_OK || PQsendQuery(m_conn, "") == 0)
        return;
    ++m_roundTrips;
    try {
        PQclear(Await());
    } catch (const CObjectStoreException&) {
        // The connection is given up; the next statement says so.
    }
}

void PgConnection::TakeNotifications()
{
    while (PGnotify* note = PQnotifies(m_conn)) {
        // Notifications this session sent itself are not counted, only those of others.
        if (note->be_pid != PQbackendPID(m_conn))
            ++m_notified;
        PQfreemem(note);
    }
}

// Reads what has already arrived, without waiting, and answers the count since the last call,
// setting it back to 0.
std::int64_t PgConnection::ReadNotifications()
{
    if (m_conn != nullptr && PQconsumeInput(m_conn) != 0)
        TakeNotifications();
    return std::exchange(m_notified, 0);
}

}  // namespace objsvc::postgres
