// One connection to a PostgreSQL server over libpq: statements with bound
// parameters (prepared once per connection), every value in binary form, the
// failures as object-store exceptions, reconnection after a lost connection
// and the notifications that arrive on the connection.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <libpq-fe.h>

#include "platform/objsvc/sql/SavepointQueue.h"

namespace objsvc::postgres {

// The parameters of one statement: 64-bit integers, byte strings and lists
// of 64-bit integers.
class Params {
public:
    Params& Int(std::int64_t value);
    Params& Bytes(const std::string& value);
    Params& IntArray(const std::vector<std::int64_t>& values);

    int Count() const { return static_cast<int>(m_values.size()); }
    const ::Oid* Types() const { return m_types.data(); }
    std::vector<const char*> Values() const;
    std::vector<int> Lengths() const;
    const int* Formats() const { return m_formats.data(); }

private:
    std::vector<std::string> m_values;
    std::vector<::Oid> m_types;
    std::vector<int> m_formats;  // 1: binary, 0: text
};

// The rows a statement answered, in binary form.
class Rows {
public:
    explicit Rows(PGresult* result) : m_result(result, &PQclear) {}
    int Count() const { return PQntuples(m_result.get()); }
    bool Empty() const { return Count() == 0; }
    bool IsNull(int row, int column) const { return PQgetisnull(m_result.get(), row, column) != 0; }
    int Columns() const { return PQnfields(m_result.get()); }
    // Whether the column holds integers (bigint, integer or smallint).
    bool IsIntColumn(int column) const;
    // An integer column.
    std::int64_t Int(int row, int column) const;
    // A bytea or text column, every byte as stored.
    std::string Bytes(int row, int column) const;
    // The rows an UPDATE, INSERT or DELETE touched.
    std::int64_t Affected() const;

private:
    std::unique_ptr<PGresult, decltype(&PQclear)> m_result;
};

// How long a connection may take, and a statement (the CONNECT_TIMEOUT_S and
// STATEMENT_TIMEOUT_S settings).
int ConnectTimeoutSeconds();
int StatementTimeoutSeconds();

class PgConnection {
public:
    // Connects with `conninfo` (a URI or "service=NAME"); `shown` names the
    // database in messages and never holds a password. Throws
    // CObjectStoreException when the server cannot be reached.
    PgConnection(std::string conninfo, std::string shown);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Runs `sql` (a string literal: it is prepared once and kept by its
    // address) with `params`; throws CDeadlockException on a serialization
    // failure, deadlock or lock timeout, CObjectStoreException on any other
    // failure. Once a transaction has met a failure to retry, every later
    // failure of that transaction is one to retry too: the server refuses
    // the statements of a failed transaction, whatever caught the first.
    Rows Run(const char* sql, const Params& params = {});
    // Runs statements without parameters or results (transaction control);
    // answers the command status of the last ("ROLLBACK" for a failed COMMIT).
    std::string Exec(const std::string& sql);

    // Savepoints go to the server with the first request after them, so that
    // a nested transaction that sends no statement costs no round trip.
    // Taking one never fails; giving one back or rolling back to one that
    // was sent throws like Exec. At a transaction's end ForgetSavepoints
    // drops those not sent.
    void Savepoint(const std::string& name);
    void ReleaseSavepoint(const std::string& name);
    void RollbackToSavepoint(const std::string& name);
    void ForgetSavepoints() { m_savepoints.Clear(); }
    // A transaction's BEGIN goes to the server with its first request, in
    // the same round trip; a transaction that sends none sends no BEGIN and
    // needs no COMMIT (BeginSent is then false).
    void BeginWithFirstRequest(std::string begin) { m_begin = std::move(begin); }
    bool BeginSent() const { return m_begin.empty(); }
    void ForgetBegin() { m_begin.clear(); }

    // Called after every new session, before its first statement: sets the
    // session up again (listening, the advisory locks it must hold).
    void OnSession(std::function<void()> setUp) { m_onSession = std::move(setUp); }
    // Reconnects when the connection was lost; answers whether it did.
    bool EnsureConnected();
    // Whether the connection to the server is lost.
    bool IsLost() const;
    // One step of connecting again without waiting for the server; true once
    // the connection is back (and its session set up again).
    bool TryReconnect();
    bool InTransaction() const { return !BeginSent() || PQtransactionStatus(m_conn) != PQTRANS_IDLE; }
    // Whether the transaction in progress met a failure to retry; a new
    // transaction starts with ForgetRetry.
    bool MustRetry() const { return m_mustRetry; }
    void ForgetRetry() { m_mustRetry = false; }
    // One empty round trip to the server; a failure shows at the next statement.
    void Ping();
    // Counts the notifications that arrived from other sessions since the
    // last count: those read from the socket now and those that came with the
    // answers to this connection's own statements.
    std::int64_t ReadNotifications();
    // Whether notifications came with the answers to this connection's own
    // statements and have not been counted yet. The socket then shows no
    // sign of them, so a watcher of the socket must ask this.
    bool HasNotifications() const { return m_notified > 0; }
    int BackendPid() const { return PQbackendPID(m_conn); }
    // The requests sent and waited for since the connection was made.
    std::int64_t RoundTrips() const { return m_roundTrips; }
    int Socket() const { return PQsocket(m_conn); }
    const std::string& Shown() const { return m_shown; }
    // The login the server knows this connection by (its session user).
    const std::string& Login() const { return m_login; }

private:
    void Connect();
    // Sets a new connection up: what libpq tells, the login, the session's state.
    void StartSession();
    // Counts a request that was sent (`sent`: libpq's answer to sending it).
    void Send(int sent);
    // The answer to the request sent last. The server ends a statement that
    // runs longer than the statement timeout; a server that does not answer
    // even a few seconds after that is taken as lost.
    PGresult* Await();
    [[noreturn]] void Fail(PGresult* result, const char* what);
    // The waiting BEGIN and savepoints, as the statements that send them
    // ("" when none wait); they count as sent from here on.
    std::string TakeLead();
    // Sends `lead` (statements without parameters), the statement's
    // preparation when `prepare`, and the statement, in one round trip;
    // answers the statement's result.
    PGresult* RunPipelined(const std::string& lead, bool prepare, const std::string& name, const char* sql,
                           const Params& params);
    // The next result of a request, waiting for it as Await does.
    PGresult* NextResult();
    // Takes the notifications libpq has read off its queue and counts those
    // of other sessions.
    void TakeNotifications();

    static constexpr int kAnswerGraceSeconds = 5;
    static constexpr int kReconnectPauseMs = 1000;  // between failed attempts to connect again

    std::string m_conninfo;
    std::string m_shown;
    std::string m_login;
    PGconn* m_conn = nullptr;
    PGconn* m_connecting = nullptr;  // a connection being made again, step by step
    PostgresPollingStatusType m_polling = PGRES_POLLING_WRITING;
    std::chrono::steady_clock::time_point m_nextAttempt;
    std::unordered_map<const char*, std::string> m_prepared;  // statement text -> name
    std::function<void()> m_onSession;
    bool m_mustRetry = false;
    std::int64_t m_roundTrips = 0;
    std::int64_t m_notified = 0;  // notifications taken and not yet counted
    SavepointQueue m_savepoints;
    std::string m_begin;  // the BEGIN not sent yet
};

}  // namespace objsvc::postgres
