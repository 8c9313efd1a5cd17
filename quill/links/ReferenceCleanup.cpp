// Deleting reference objects that the text no longer uses.
#include "quill/links/ReferenceCleanup.h"

#include "platform/objsvc/Objects.h"
#include "platform/objsvc/Status.h"
#include "platform/objsvc/VersionSystem.h"
#include "quill/links/LinkMarkers.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace quill::links {
namespace {

// Deletes reference objects from the object store, with at most one write transaction per call.
// One path takes its candidates from a table of new references, the other from the connections of
// a code object, keeping those that the shown table or the text still names. Both pass each object
// to LockAndDelete, which must get the lock before it deletes and which aborts the transaction on
// a refusal. A false result therefore has to end the caller's loop at once, since the transaction
// is no longer usable.
constexpr const char* kSource = "QuillDoc";

// Locks `object` for deletion and deletes it; false (after aborting the
// transaction) when the version system refuses the lock.
bool LockAndDelete(CTransToken& token, const COidHandleBase& object, const void* lockOwner)
{
    if (CVersionSystem::GetInstance()->LockObject(object, lockOwner, 0, 0, 1, 0) == OBJSVC_S_REFUSED) {
        token.Abort();
        return false;
    }
    COidHandle<CpoPObject>(object)->Delete();
    return true;
}

// The identifier-string-long pieces of `text` right after each link start
// marker, in one pass.
std::unordered_set<std::string_view> IdentifiersAfterLinkStarts(std::string_view text)
{
    // The set holds views into `text`, so it must not outlive the caller's buffer.
    std::unordered_set<std::string_view> identifiers;
    // The search resumes one byte after the marker rather than after the identifier, so a marker
    // inside those bytes is found too. Near the end of the text the piece is shorter, or empty,
    // and matches no full identifier string.
    for (std::size_t at = text.find(kLinkStart); at != std::string_view::npos; at = text.find(kLinkStart, at + 1))
        identifiers.insert(text.substr(at + 1, kOidStringLength));
    return identifiers;
}

} // namespace

void DeleteNewReferences(const ReferenceTable& newReferences, const void* lockOwner)
{
    RunTransaction("DeleteNewReferences", objsvc::TransMode::Write, IDS_DELETE_NEW_REFERENCE_FAILED,
                   QUILL_HERE(kSource), [&](CTransToken& token) {
                       for (const ReferenceEntry& entry : newReferences.Entries()) {
                           COidHandleBase object;
                           // An identifier string that does not parse gives no object to delete;
                           // the remaining entries are still handled.
                           if (FAILED(object.DeStringify(entry.oid)))
                               continue;
                           if (!LockAndDelete(token, object, lockOwner))
                               return;
                       }
                   });
}

void UpdateReferences(const COidHandleBase& codeObject, const ReferenceTable& shown, std::string_view text,
                      ReferenceTable& newReferences, const void* lockOwner)
{
    // This comes before the null check, so the table is emptied for a null code object too.
    // `shown` must be a different table, or it would be empty when the loop below consults it.
    newReferences.Clear();
    if (codeObject.IsNull())
        return;
    const std::unordered_set<std::string_view> named = IdentifiersAfterLinkStarts(text);
    RunTransaction("UpdateTRLs", objsvc::TransMode::Write, IDS_UPDATE_REFERENCES_FAILED, QUILL_HERE(kSource),
                   [&](CTransToken& token) {
                       std::vector<COidHandle<CpoPObject>> linked;
                       if (COidHandle<CpoPObject>(codeObject.GetOid())
                               ->GetConnectedObjects(kCnxReferences, linked) == OBJSVC_E_NOTFOUND)
                           return;
                       for (const COidHandle<CpoPObject>& object : linked) {
                           const std::string oid = object.Stringify();
                           if (shown.FindOid(oid) != ReferenceTable::kNotFound || named.count(oid) != 0)
                               continue;
                           if (!LockAndDelete(token, object, lockOwner))
                               return;
                       }
                   });
}

} // namespace quill::links
