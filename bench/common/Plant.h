// A configuration generated as a plant's would be: one area; SEQ blocks of
// 200 to 2,000 lines with their code objects, ST code objects of 20 to 100
// lines, text objects, templates and links to them, and plain blocks with
// parameters making up the rest. Deterministic: the same count gives the same
// configuration.
#pragma once

#include <string>

#include "platform/objsvc/snapshot/Snapshot.h"

namespace bench {

// About `objects` objects; with `withCode` false the same objects hold no code
// (to tell a cost that follows the names from one that follows the texts).
objsvc::snapshot::Snapshot Plant(int objects, bool withCode = true);

// Writes Plant(objects, withCode) into the new database file `path`.
void MakePlant(const std::string& path, int objects, bool withCode = true);

}  // namespace bench
