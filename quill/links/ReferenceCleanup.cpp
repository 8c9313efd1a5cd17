// Deleting reference objects that the text no longer uses.
#include "quill/links/ReferenceCleanup.h"

#include "platform/objsvc/Objects.h"
#include "platform/objsvc/Status.h"
#include "platform/objsvc/VersionSystem.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"

#include <vector>

namespace quill::links {
namespace {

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

} // namespace

void DeleteNewReferences(const ReferenceTable& newReferences, const void* lockOwner)
{
    RunTransaction("DeleteNewReferences", objsvc::TransMode::Write, IDS_DELETE_NEW_REFERENCE_FAILED,
                   QUILL_HERE(kSource), [&](CTransToken& token) {
                       for (const ReferenceEntry& entry : newReferences.Entries()) {
                           COidHandleBase object;
                           if (FAILED(object.DeStringify(entry.oid)))
                               continue;
                           if (!LockAndDelete(token, object, lockOwner))
                               return;
                       }
                   });
}

void UpdateReferences(const COidHandleBase& codeObject, const ReferenceTable& shown,
                      ReferenceTable& newReferences, const void* lockOwner)
{
    newReferences.Clear();
    if (codeObject.IsNull())
        return;
    RunTransaction("UpdateTRLs", objsvc::TransMode::Write, IDS_UPDATE_REFERENCES_FAILED, QUILL_HERE(kSource),
                   [&](CTransToken& token) {
                       std::vector<COidHandle<CpoPObject>> linked;
                       if (COidHandle<CpoPObject>(codeObject.GetOid())
                               ->GetConnectedObjects(kCnxReferences, linked) == OBJSVC_E_NOTFOUND)
                           return;
                       for (const COidHandle<CpoPObject>& object : linked) {
                           if (shown.FindOid(object.Stringify()) != ReferenceTable::kNotFound)
                               continue;
                           if (!LockAndDelete(token, object, lockOwner))
                               return;
                       }
                   });
}

} // namespace quill::links
