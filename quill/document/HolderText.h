// The texts that tell the user who holds an object another editor wants to
// change, and string-table messages with their "%1", "%2", "%3" filled in.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/objsvc/VersionSystem.h"

#include <initializer_list>
#include <string>

namespace quill::document {

// String `id` with "%1", "%2", ... replaced by `values` in one pass, so that
// a value holding a marker stays as it is.
std::string FormatMessageText(UINT id, std::initializer_list<std::string> values);

// "user in another editor window", or "user (process N on the workstation H)".
std::string HolderText(const objsvc::LockHolder& holder);

}  // namespace quill::document
