// One connection to a PostgreSQL server over libpq: statements with bound
// parameters (prepared once per connection), every value in binary form, the
// failures as object-store exceptions, reconnection after a lost connection
// and the notifications that arrive on the connection.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <libpq-fe.h>

namespace objsvc::postgres {

// The parameters of one statement: 64-bit integers and byte strings.
class Params {
public:
    Params& Int(std::int64_t value);
    Params& Bytes(const std::string& value);

    int Count() const { return static_cast<int>(values_.size()); }
    const ::Oid* Types() const { return types_.data(); }
    std::vector<const char*> Values() const;
    std::vector<int> Lengths() const;
    std::vector<int> Formats() const { return std::vector<int>(values_.size(), 1); }

private:
    std::vector<std::string> values_;
    std::vector<::Oid> types_;
};

// The rows a statement answered, in binary form.
class Rows {
public:
    explicit Rows(PGresult* result) : result_(result, &PQclear) {}
    int Count() const { return PQntuples(result_.get()); }
    bool Empty() const { return Count() == 0; }
    bool IsNull(int row, int column) const { return PQgetisnull(result_.get(), row, column) != 0; }
    int Columns() const { return PQnfields(result_.get()); }
    // Whether the column holds integers (bigint, integer or smallint).
    bool IsIntColumn(int column) const;
    // An integer column.
    std::int64_t Int(int row, int column) const;
    // A bytea or text column, every byte as stored.
    std::string Bytes(int row, int column) const;
    // The rows an UPDATE, INSERT or DELETE touched.
    std::int64_t Affected() const;

private:
    std::unique_ptr<PGresult, decltype(&PQclear)> result_;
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

    // Called after every new session, before its first statement: sets the
    // session up again (listening, the advisory locks it must hold).
    void OnSession(std::function<void()> setUp) { onSession_ = std::move(setUp); }
    // Reconnects when the connection was lost; answers whether it did.
    bool EnsureConnected();
    bool InTransaction() const { return PQtransactionStatus(conn_) != PQTRANS_IDLE; }
    // Whether the transaction in progress met a failure to retry; a new
    // transaction starts with ForgetRetry.
    bool MustRetry() const { return mustRetry_; }
    void ForgetRetry() { mustRetry_ = false; }
    // One empty round trip to the server; a failure shows at the next statement.
    void Ping();
    // Counts the notifications that arrived from other sessions.
    std::int64_t ReadNotifications();
    int BackendPid() const { return PQbackendPID(conn_); }
    // The requests sent and waited for since the connection was made.
    std::int64_t RoundTrips() const { return roundTrips_; }
    int Socket() const { return PQsocket(conn_); }
    const std::string& Shown() const { return shown_; }

private:
    void Connect();
    // Counts a request that was sent (`sent`: libpq's answer to sending it).
    void Send(int sent);
    // The answer to the request sent last. The server ends a statement that
    // runs longer than the statement timeout; a server that does not answer
    // even a few seconds after that is taken as lost.
    PGresult* Await();
    [[noreturn]] void Fail(PGresult* result, const char* what);

    static constexpr int kAnswerGraceSeconds = 5;

    std::string conninfo_;
    std::string shown_;
    PGconn* conn_ = nullptr;
    std::unordered_map<const char*, std::string> prepared_;  // statement text -> name
    std::function<void()> onSession_;
    bool mustRetry_ = false;
    std::int64_t roundTrips_ = 0;
};

}  // namespace objsvc::postgres
