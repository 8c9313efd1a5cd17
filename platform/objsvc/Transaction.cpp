/*
 * Runs a body in a token, again if need be, until it commits, gives up or fails for good.
 * RunAttempt tells of failures only by throwing; RunTransaction catches store failures, aborts,
 * and at the top level asks HandleFailure whether to go round again. A body can therefore run
 * several times, and what a failed attempt changed outside the store is not undone.
 */
#include "platform/objsvc/Transaction.h"

#include "platform/objsvc/ErrorMgr.h"
#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/Settings.h"

namespace objsvc {
namespace {

TransactionFaultHook& FaultHook()
{
    static TransactionFaultHook hook;
    return hook;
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
        // Each pass needs a token that has not been started, and it stands outside the try so that
        // the handlers can still abort it.
        CTransToken token;
        ++attempt;
        try {
            return RunAttempt(token, name, mode, attempt, body);
        } catch (const CDeadlockException& deadlock) {
            token.Abort();
            ++retries;
            // Thrown on as a plain store failure, so that the enclosing bracket does not count it
            // as a deadlock of its own.
            if (!token.IsTopLevel())
                throw CObjectStoreException(deadlock.what());
            // Deadlocks one to nine start again; at the tenth, 10 < 10 is false and the error
            // sink's answer decides.
            if (retries < kMaxTransactionAttempts) {
                GetErrorManager()->ReportError(8, DebugPrefix(where.file, where.line), nullptr, 2);
                continue;
            }
            if (!HandleFailure(token, failureMessage, where, deadlock))
                return false;
            retries = 0;
        } catch (const CObjectStoreException& failure) {
            token.Abort();
            if (!token.IsTopLevel())
                throw;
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
