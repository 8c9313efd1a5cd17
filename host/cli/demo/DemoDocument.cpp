#include "host/cli/demo/DemoDocument.h"

#include <algorithm>
#include <cstddef>

#include "host/cli/archive/Archive.h"

extern const char kDemoDocumentText[];
extern const std::size_t kDemoDocumentTextSize;

namespace demo {
namespace {

// Every right a user of a configuration can hold.
const std::vector<std::string> kFullRights = {"Read", "Write"};

}  // namespace

std::string_view DemoDocument() { return {kDemoDocumentText, kDemoDocumentTextSize}; }

objsvc::snapshot::Snapshot DemoSnapshot(const std::string& creator)
{
    objsvc::snapshot::Snapshot snapshot = archive::ReadArchive(DemoDocument());
    auto& users = snapshot.users;
    // The creator holds every right, also when the demo names a user of that login.
    users.erase(std::remove_if(users.begin(), users.end(), [&](const auto& u) { return u.login == creator; }),
                users.end());
    users.insert(users.begin(), objsvc::snapshot::User{creator, kFullRights});
    return snapshot;
}

}  // namespace demo
