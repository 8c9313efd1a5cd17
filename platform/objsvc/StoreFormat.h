// What marks a configuration database, whichever backend stores it: the
// format name, the schema version this program writes and the first
// identifier a new database hands out.
#pragma once

#include <cstdint>

namespace objsvc {

// The value of meta "format" that marks a configuration database.
inline constexpr const char* kFormatName = "Quill configuration database";
// The schema this program writes; a database of a higher version is refused.
// Version 2 keeps the code and the colour file out of the objects' rows;
// version 3 keeps beside the code the lines its links were shown on.
inline constexpr int kSchemaVersion = 3;
// The version of what a configuration holds, as an exported file carries it
// (it changes with the contents, not with how a database stores them); a
// file of a higher version is refused.
inline constexpr int kSnapshotVersion = 1;
// The first identifier a new database hands out: "1-000-0000-00000001".
inline constexpr std::int64_t kFirstOid = 1000000000000001;

}  // namespace objsvc
