// quill demo DB: creates the demo configuration database; DB must not exist.
#include "host/cli/commands/Command.h"
#include "host/cli/commands/Files.h"
#include "host/cli/demo/DemoDocument.h"
#include "platform/objsvc/Settings.h"
#include "platform/objsvc/snapshot/SnapshotIO.h"

namespace cli {

void RunDemo(const CommandArguments& arguments)
{
    const std::string& database = arguments[0];
    if (FileExists(database))
        throw CommandError(database + ": already exists");
    objsvc::snapshot::ImportSnapshot(database, demo::DemoSnapshot(objsvc::CurrentUser()));
}

}  // namespace cli
