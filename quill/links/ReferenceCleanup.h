// Removing reference objects that the text no longer uses: the links created
// since the last save when the user discards the changes, and every link of
// the code object that the shown text does not hold after loading or saving.
#pragma once

#include "platform/objsvc/Oid.h"
#include "quill/links/ReferenceTable.h"

namespace quill::links {

// Deletes the reference objects of `newReferences`, in order, in one write
// transaction. A link the version system refuses to lock for deletion undoes
// the whole run without a message; a database failure reports message 59397.
void DeleteNewReferences(const ReferenceTable& newReferences, const void* lockOwner);

// Empties `newReferences`, then deletes every reference connected to
// `codeObject` whose identifier string is not in `shown`, in one write
// transaction; a refused lock undoes the whole run without a message. A null
// code object (a SEQ block without code yet) has nothing to remove.
void UpdateReferences(const COidHandleBase& codeObject, const ReferenceTable& shown,
                      ReferenceTable& newReferences, const void* lockOwner);

} // namespace quill::links
