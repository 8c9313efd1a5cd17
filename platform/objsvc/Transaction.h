// The transaction bracket: every operation that reads or writes configuration
// data runs its body through RunTransaction.
//
//  1. The retry count starts at 0.
//  2. The token is started with Read(name, true, false) or
//     Write(name, true, true); a non-zero answer counts as a store failure.
//  3. The body runs.
//  4. A deadlock (a busy database, or a conflict the server asks to retry)
//     aborts and counts a retry. At the top level, below 10 retries, it is
//     reported with ReportError(8, debugging prefix or empty, no result, 2)
//     and the bracket starts again after a short random wait that grows
//     with each retry (the RETRY_BACKOFF_MS setting); after 10 attempts it
//     counts as a store failure described as a busy database, never with the
//     database's own text. Inside another transaction it is passed on as a
//     deadlock, so that the outermost transaction starts again.
//  5. Any other store failure aborts. At the top level HandleException is
//     called with (location prefix, failure message, 5), or (location prefix,
//     "", 2) for an operation without a failure message; the answer 4 sets the
//     retry count back to 0 and starts again. Inside another transaction the
//     failure is passed on to it.
//  6. Commit closes the bracket.
//
// A body that decides to give up (a refused lock, say) calls token.Abort():
// the bracket then ends at once, reports nothing and answers false.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/objsvc/TransToken.h"

namespace objsvc {

enum class TransMode { Read, Write };

// Where an operation is written: the source file's short name and the line.
struct SourceLocation {
    const char* file;
    int line;
};

#define OBJSVC_HERE(file) (::objsvc::SourceLocation{(file), __LINE__})

inline constexpr int kMaxTransactionAttempts = 10;
// The longest wait between two attempts.
inline constexpr int kMaxBackoffMs = 200;
// The answer of HandleException that starts a failed transaction again.
inline constexpr int kAnswerRetry = 4;

using TransactionBody = std::function<void(CTransToken& token)>;

// Runs `body` in the bracket; true when it committed.
bool RunTransaction(const std::string& name, TransMode mode, const std::optional<std::string>& failureMessage,
                    SourceLocation where, const TransactionBody& body);

// Tests: a hook called at the start of every attempt, after the token has
// started and before the body runs; it may throw CDeadlockException or
// CObjectStoreException to make the attempt fail. Null removes it.
using TransactionFaultHook = std::function<void(const std::string& name, int attempt)>;
void SetTransactionFaultHook(TransactionFaultHook hook);

}  // namespace objsvc
