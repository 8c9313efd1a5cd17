#include "host/cli/demo/DemoDocument.h"

#include <algorithm>
#include <cstddef>

#include "host/cli/archive/Archive.h"
#include "platform/objsvc/Rights.h"

extern const char kDemoDocumentText[];
extern const std::size_t kDemoDocumentTextSize;

namespace demo {

std::string_view DemoDocument() { return {kDemoDocumentText, kDemoDocumentTextSize}; }

objsvc::snapshot::Snapshot DemoSnapshot(const std::string& creator)
{
    objsvc::snapshot::Snapshot snapshot = archive::ReadArchive(DemoDocument());
    auto& users = snapshot.users;
    // The creator holds every right, unless the demo names a user of that
    // login: that user keeps the rights the demo gives it (viewer may only
    // read, whoever makes the database).
    if (std::none_of(users.begin(), users.end(), [&](const auto& u) { return u.login == creator; }))
        users.insert(users.begin(), objsvc::snapshot::User{creator, objsvc::FullRights()});
    return snapshot;
}

}  // namespace demo
