// The checks a link must pass before it is shown in the long form, copied or
// expanded for a compile: the object is a reference, its template is valid,
// and the template has the version the link was made with. Each check runs in
// a read transaction of its own and, on a database failure, reports its
// message and answers false.
#pragma once

#include "platform/objsvc/Objects.h"
#include "quill/links/ReferenceTable.h"

namespace quill::links {

// True only when the reference's template validity call answers exactly 1;
// `flag` is handed to the call unchanged (copying a link passes true).
bool IsTemplateValid(const COidHandle<CpoSTReference>& reference, bool flag);
// True only when the reference's version call answers exactly 1.
bool IsVersionSame(const COidHandle<CpoSTReference>& reference);
// Casts `object` to a reference into `reference`; true when it is one.
bool DynCast(const COidHandleBase& object, COidHandle<CpoSTReference>& reference);

// The three checks of a stored long link, without messages of their own
// beyond the database-failure ones: true when the link may be shown long.
bool MayShowLong(const std::string& oid);

// Checks every link of `table` in order and stops at the first that fails:
// an identifier that does not parse (message 225), an object that is not a
// reference (no message), an invalid template (message 253) or a changed
// template (message 254), the last two at the template refusal level.
bool CheckAllLinks(const ReferenceTable& table);

} // namespace quill::links
