// The template validity and version checks of links.
#include "quill/links/LinkChecks.h"

#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"

namespace quill::links {
namespace {

// Decides whether links may be shown or expanded, by running small checks that each open their own
// read transaction through one helper. A link's identifier is parsed first, then cast to a
// reference, and only then are template validity and version asked, since those calls go through
// the cast handle. MayShowLong does this for one identifier, CheckAllLinks for a whole table.
constexpr const char* kSource = "CtrlTRL";

// Runs `check` in a read transaction named `name`; a failure is reported
// once, by the bracket with `failureId`, and answers false.
template <typename Check>
bool CheckInTransaction(const char* name, UINT failureId, int line, Check&& check)
{
    bool passed = false;
    bool done = RunTransaction(name, objsvc::TransMode::Read, failureId, objsvc::SourceLocation{kSource, line},
                               [&](CTransToken&) { passed = check(); });
    // Both are needed: the check may have set passed before the transaction failed, and such an
    // answer must not count.
    return done && passed;
}

} // namespace

bool IsTemplateValid(const COidHandle<CpoSTReference>& reference, bool flag)
{
    return CheckInTransaction("IsTemplateValid", IDS_TEMPLATE_VALIDITY_FAILED, __LINE__,
                              [&] { return reference->IsTemplateValid(flag) == 1; });
}

bool IsVersionSame(const COidHandle<CpoSTReference>& reference)
{
    return CheckInTransaction("IsVersionSame", IDS_TEMPLATE_VERSION_FAILED, __LINE__,
                              [&] { return reference->IsVersionSame() == 1; });
}

bool DynCast(const COidHandleBase& object, COidHandle<CpoSTReference>& reference)
{
    return CheckInTransaction("DynCast", IDS_DYNAMIC_CAST_FAILED, __LINE__, [&] {
        // The assignment does the cast, and a null result means the object is not a reference.
        reference = object;
        return reference.NotNull();
    });
}

bool MayShowLong(const std::string& oid)
{
    COidHandleBase object;
    COidHandle<CpoSTReference> reference;
    if (FAILED(object.DeStringify(oid)) || !DynCast(object, reference))
        return false;
    // The version is not asked when the template is invalid, so that second transaction is not
    // opened.
    return IsTemplateValid(reference, false) && IsVersionSame(reference);
}

bool CheckAllLinks(const ReferenceTable& table)
{
    for (const ReferenceEntry& entry : table.Entries()) {
        COidHandleBase object;
        if (FAILED(object.DeStringify(entry.oid))) {
            ReportMessage(QUILL_HERE(kSource), IDS_DATABASE_ACTION_FAILED);
            return false;
        }
        COidHandle<CpoSTReference> reference;
        // Must come before the checks below, which call through the reference.
        if (!DynCast(object, reference))
            return false;
        if (!IsTemplateValid(reference, false)) {
            ReportMessage(QUILL_HERE(kSource), IDS_TEMPLATE_INVALID, kLevelTemplate);
            return false;
        }
        if (!IsVersionSame(reference)) {
            ReportMessage(QUILL_HERE(kSource), IDS_TEMPLATE_MODIFIED, kLevelTemplate);
            return false;
        }
    }
    // Also reached for an empty table, so callers that need at least one link must test for that
    // themselves.
    return true;
}

} // namespace quill::links
