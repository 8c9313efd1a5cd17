// Reporting messages through the error manager.
#include "quill/resources/MessageReport.h"

#include "platform/objsvc/ErrorMgr.h"
#include "quill/resources/StringTable.h"

namespace quill {
namespace {

// The error manager's display mode for every report of the component.
constexpr int kReportMode = 2;

} // namespace

// Sends a message, given as text or as a string id, to the error manager, and hands transactions
// to the object services with their failure text already loaded.
void ReportText(objsvc::SourceLocation where, const std::string& text, int level)
{
    GetErrorManager()->ReportError(objsvc::DebugPrefix(where.file, where.line) + text, level, nullptr,
                                   kReportMode);
}

void ReportMessage(objsvc::SourceLocation where, UINT id, int level)
{
    ReportText(where, LoadString(id), level);
}

bool RunTransaction(const std::string& name, objsvc::TransMode mode, UINT failureId,
                    objsvc::SourceLocation where, const objsvc::TransactionBody& body)
{
    // The failure text is looked up before the transaction starts, so the lookup also happens for
    // runs that commit.
    return objsvc::RunTransaction(name, mode, LoadString(failureId), where, body);
}

bool RunTransaction(const std::string& name, objsvc::TransMode mode, objsvc::SourceLocation where,
                    const objsvc::TransactionBody& body)
{
    // An absent value, not an empty text, says that the operation has no failure message.
    return objsvc::RunTransaction(name, mode, std::nullopt, where, body);
}

} // namespace quill
