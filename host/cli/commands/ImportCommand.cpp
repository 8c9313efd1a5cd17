// quill import DB FILE: reads a JSON document into a new or empty database,
// keeping every identifier. The document is checked whole before the
// database is touched.
#include "host/cli/archive/Archive.h"
#include "host/cli/commands/Command.h"
#include "host/cli/commands/Files.h"
#include "platform/objsvc/snapshot/SnapshotIO.h"

namespace cli {
namespace {

// The largest document import reads: far beyond any configuration (10,000
// code objects of 20 lines take about 10 MB), and small enough to hold.
constexpr std::uint64_t kLargestDocument = std::uint64_t(1) << 30;

objsvc::snapshot::Snapshot ReadDocument(const std::string& path)
{
    const std::string document = ReadWholeFile(path, kLargestDocument);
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
