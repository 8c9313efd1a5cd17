#include "platform/objsvc/Transaction.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "platform/objsvc/ErrorMgr.h"
#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/Settings.h"
#include "platform/objsvc/Store.h"

namespace objsvc {
namespace {

TransactionFaultHook& FaultHook()
{
    static TransactionFaultHook hook;
    return hook;
}

// What the user reads when an operation without a failure message gave up
// because the database stayed busy: the database's own words name its
// internals, not what the user was doing.
constexpr const char* kBusyText = "The database is busy with other users' changes; try again.";

// Waits before attempt `retries` + 1: a random time up to a bound that
// doubles with each retry, so that writers that collided start apart.
void BackOff(int retries)
{
    const int base = GetIntSetting("RETRY_BACKOFF_MS", 2);
    if (base <= 0)
        return;
    static thread_local std::minstd_rand random(std::random_device{}());
    const int bound = std::min(base << std::min(retries, 16), kMaxBackoffMs);
    std::uniform_int_distribution<int> pick(bound / 2, bound);
    std::this_thread::sleep_for(std::chrono::milliseconds(pick(random)));
}

// Runs one attempt: start, body, commit. Answers false when the body aborted.
bool RunAttempt(CTransToken& token, const std::string& name, TransMode mode, int attempt,
                const TransactionBody& body)
{
    const int started = mode == TransMode::Read ? token.Read(name, true, false) : token.Write(name, true, true);
    if (started != 0)
        throw CObjectStoreException("the transaction " + name + " could not be started");
    if (FaultHook())
        FaultHook()(name, attempt);
    body(token);
    // Commit on a closed token does nothing and throws nothing, so without this test an aborted
    // body would count as committed.
    if (!token.IsOpen())
        return false;
    token.Commit();
    return true;
}

// Whether the failure came from a lost connection to a server whose loss
// the subscribers of the connection were told of (now or before).
bool ConnectionLossTold()
{
    Store* store = Store::Current();
    if (store == nullptr)
        return false;
    return store->NoticeLostConnection();
}

// Step 5 at the top level: answers true when the transaction is to start again.
bool HandleFailure(CTransToken& token, const std::optional<std::string>& failureMessage, SourceLocation where,
                   const CObjectStoreException& failure)
{
    token.SetFailureText(failure.what());
    const std::string prefix = LocationPrefix(where.file, where.line);
    const int answer = failureMessage ? token.HandleException(prefix, *failureMessage, 5)
                                      : token.HandleException(prefix, "", 2);
    return answer == kAnswerRetry;
}

}  // namespace

bool RunTransaction(const std::string& name, TransMode mode, const std::optional<std::string>& failureMessage,
                    SourceLocation where, const TransactionBody& body)
{
    int retries = 0;
    int attempt = 0;
    for (;;) {
        CTransToken token;
        ++attempt;
        try {
            return RunAttempt(token, name, mode, attempt, body);
        } catch (const CDeadlockException& deadlock) {
            token.Abort();
            // Only the outermost transaction can start again with a fresh
            // view of the database.
            if (!token.IsTopLevel())
                throw;
            ++retries;
            if (retries < kMaxTransactionAttempts) {
                GetErrorManager()->ReportError(8, DebugPrefix(where.file, where.line), nullptr, 2);
                BackOff(retries);
                continue;
            }
            if (!HandleFailure(token, failureMessage, where, CObjectStoreException(kBusyText)))
                return false;
            retries = 0;
        } catch (const CObjectStoreException& failure) {
            token.Abort();
            if (!token.IsTopLevel())
                throw;
            // A lost server is told once, to whoever follows the connection,
            // not again by every operation that fails while it is away.
            if (ConnectionLossTold())
                return false;
            if (!HandleFailure(token, failureMessage, where, failure))
                return false;
            retries = 0;
        }
    }
}

void SetTransactionFaultHook(TransactionFaultHook hook)
{
    FaultHook() = std::move(hook);
}

}  // namespace objsvc
