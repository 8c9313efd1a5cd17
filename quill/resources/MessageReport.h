// Reporting the component's messages, and running its transactions with a
// message from the string table. Every user-visible error goes through these:
// the text from the string table, the debugging prefix ("QuillDoc (123): ")
// when the object services have debugging enabled, the error manager with the
// report's level.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/objsvc/Transaction.h"

#include <string>

namespace quill {

// Report levels of the error manager.
constexpr int kLevelError = 2;
// Refusals because a link's template is invalid or was changed.
constexpr int kLevelTemplate = 4;
// A failed database action, as the transaction bracket reports it.
constexpr int kLevelDatabase = 5;

// Where a report or a transaction is written: the reporting source's short
// name ("QuillDoc", "CtrlTRL", ...) and the line.
#define QUILL_HERE(source) OBJSVC_HERE(source)

// Reports string `id`.
void ReportMessage(objsvc::SourceLocation where, UINT id, int level = kLevelError);
// Reports a text already made (a formatted message, a path followed by a message).
void ReportText(objsvc::SourceLocation where, const std::string& text, int level = kLevelError);

// Runs `body` in the transaction bracket; a failure that is not a deadlock is
// handled with string `failureId` as the operation's failure message. True
// when the transaction committed.
bool RunTransaction(const std::string& name, objsvc::TransMode mode, UINT failureId,
                    objsvc::SourceLocation where, const objsvc::TransactionBody& body);
// The same for an operation that names no failure message.
bool RunTransaction(const std::string& name, objsvc::TransMode mode, objsvc::SourceLocation where,
                    const objsvc::TransactionBody& body);

} // namespace quill
