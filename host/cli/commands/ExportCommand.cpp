// quill export DB FILE: writes the whole configuration as a JSON document,
// object by object as they are read, so that only a few objects are held at
// once; FILE is replaced only when the document is whole.
#include "host/cli/archive/Archive.h"
#include "host/cli/commands/Command.h"
#include "host/cli/commands/Database.h"
#include "platform/objsvc/StoreFormat.h"
#include "platform/objsvc/snapshot/SnapshotIO.h"
#include "platform/os/ReplacingFile.h"

namespace cli {

void RunExport(const CommandArguments& arguments)
{
    const std::string& path = arguments[1];
    os::ReplacingFile file(path);
    if (!file.IsOpen())
        throw CommandError(path + ": " + file.Reason());
    bool written = true;
    archive::ArchiveWriter writer([&](std::string_view piece) { written = written && file.Write(piece); },
                                  objsvc::kSnapshotVersion);
    WithConfiguration(arguments[0], [&](objsvc::Store& store) {
        const objsvc::snapshot::Snapshot rest =
            objsvc::snapshot::ReadSnapshot(store, [&](const objsvc::snapshot::Object& o) { writer.Object(o); });
        for (const objsvc::snapshot::Connection& c : rest.connections)
            writer.Connection(c);
        for (const objsvc::snapshot::User& u : rest.users)
            writer.User(u);
    });
    writer.Finish();
    if (!written || !file.Commit())
        throw CommandError(path + ": " + file.Reason());
}

}  // namespace cli
