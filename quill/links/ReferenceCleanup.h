// Removing reference objects that the text no longer uses: the links created
// since the last save when the user discards the changes, and every link of
// the code object that the shown text does not hold after loading or saving.
#pragma once

#include "platform/objsvc/Oid.h"
#include "quill/links/ReferenceTable.h"

#include <string_view>

namespace quill::links {

// Deletes the reference objects of `newReferences`, in order, in one write
// transaction. A link the version system refuses to lock for deletion undoes
// the whole run without a message; a database failure reports message 59397.
void DeleteNewReferences(const ReferenceTable& newReferences, const void* lockOwner);

// Empties `newReferences`, then deletes every reference connected to
// `codeObject` whose identifier string is neither in `shown` nor right after
// a link start marker (0xF0) of `text`, the current code text (which keeps
// the references that records kept as text still name), in one write
// transaction; a refused lock undoes the whole run without a message. A null
// code object (a SEQ block without code yet) has nothing to remove.
void UpdateReferences(const COidHandleBase& codeObject, const ReferenceTable& shown, std::string_view text,
                      ReferenceTable& newReferences, const void* lockOwner);

} // namespace quill::links
