// The JSON configuration archive: a whole configuration (objects,
// connections, users) as one JSON document, and back. docs/
// configuration-format.md describes the document.
#pragma once

#include <string>
#include <string_view>

#include "host/cli/archive/FormatError.h"
#include "platform/objsvc/snapshot/Snapshot.h"

namespace archive {

// The document's format name and the version of the layout written here.
inline constexpr const char* kFormatName = "quill-configuration";
inline constexpr int kFormatVersion = 1;

// The document of a snapshot. Objects and connections are written in
// identifier order, users in login order, parameters in name order, so the
// same configuration always gives the same text.
std::string WriteArchive(const objsvc::snapshot::Snapshot& snapshot);

// The snapshot a document describes. Throws FormatError naming the place
// (a JSON pointer) of the first thing that does not fit the format.
objsvc::snapshot::Snapshot ReadArchive(std::string_view document);

}  // namespace archive
