// The demo configuration that `quill demo` creates: an archive document
// shipped with the program (demo/demo.json), plus the creating user.
#pragma once

#include <string>
#include <string_view>

#include "platform/objsvc/snapshot/Snapshot.h"

namespace demo {

// The shipped demo document, as it stands in the repository.
std::string_view DemoDocument();

// The demo configuration with `creator` added as a user with every right.
objsvc::snapshot::Snapshot DemoSnapshot(const std::string& creator);

}  // namespace demo
