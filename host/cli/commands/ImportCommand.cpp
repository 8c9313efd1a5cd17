// quill import DB FILE: reads a JSON document into a new or empty database,
// keeping every identifier. The document is checked whole before the
// database is touched.
#include "host/cli/archive/Archive.h"
#include "host/cli/commands/Command.h"
#include "host/cli/commands/Files.h"
#include "platform/objsvc/snapshot/SnapshotIO.h"

namespace cli {
namespace {

objsvc::snapshot::Snapshot ReadDocument(const std::string& path)
{
    const std::string document = ReadWholeFile(path);
    objsvc::snapshot::Snapshot configuration;
    try {
        configuration = archive::ReadArchive(document);
    } catch (const archive::FormatError& e) {
        throw CommandError(path + ": " + e.what());
    }
    return configuration;
}

}  // namespace

void RunImport(const CommandArguments& arguments)
{
    const objsvc::snapshot::Snapshot configuration = ReadDocument(arguments[1]);
    objsvc::snapshot::ImportSnapshot(arguments[0], configuration);
}

}  // namespace cli
