// quill export DB FILE: writes the whole configuration as a JSON document.
#include "host/cli/archive/Archive.h"
#include "host/cli/commands/Command.h"
#include "host/cli/commands/Database.h"
#include "host/cli/commands/Files.h"
#include "platform/objsvc/snapshot/SnapshotIO.h"

namespace cli {

void RunExport(const CommandArguments& arguments)
{
    std::string document;
    WithConfiguration(arguments[0], [&](objsvc::Store& store) {
        document = archive::WriteArchive(objsvc::snapshot::ReadSnapshot(store));
    });
    ReplaceFile(arguments[1], document);
}

}  // namespace cli
