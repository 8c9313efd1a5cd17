/*
 * Finds the block around a code object by asking the object services first and climbing the
 * parents only when that gives nothing.
 */
#include "quill/document/EnclosingBlock.h"

#include "platform/objsvc/Objects.h"

namespace quill::document {

std::string FindEnclosingBlock(const COidHandleBase& object)
{
    COidHandle<CpoPObject> start(object.GetOid());
    std::string oid;
    start->GetEnclosingObject(kSTBlockType, oid, kEnclosingDepth);
    if (!oid.empty())
        return oid;
    COidHandle<CpoPObject> at = start->GetParent();
    for (int level = 0; level < kEnclosingDepth && at.NotNull(); ++level) {
        // The typed handle is null when the object is not a SEQ block, so this conversion serves
        // as the type test.
        if (COidHandle<CpoSEQ>(at).NotNull())
            return at.Stringify();
        at = at->GetParent();
    }
    return {};
}

}  // namespace quill::document
