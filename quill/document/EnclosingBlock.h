// The block that encloses a code object: an ST block or a SEQ block.
#pragma once

#include "platform/objsvc/Oid.h"

#include <string>

namespace quill::document {

// The type name the enclosing-object query is asked for.
constexpr const char* kSTBlockType = "STBlock";
// How many levels up the query looks.
constexpr int kEnclosingDepth = 99;

// The identifier string of the nearest block enclosing `object`, empty when
// there is none. Runs inside the caller's transaction.
//
// The object services answer the query by the exact type name, so a SEQ
// block (whose type is its kind: "MON", "IND", ...) is not found as an
// "STBlock". When the query finds nothing, the enclosing objects are walked
// through their parents and the first SEQ block counts as the block.
std::string FindEnclosingBlock(const COidHandleBase& object);

}  // namespace quill::document
