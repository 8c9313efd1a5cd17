// quill users DB, quill grant DB LOGIN read|write, quill revoke DB LOGIN: the
// users of a configuration and their rights. On a database server these are
// the server's logins and the configuration's roles.
#include <algorithm>
#include <iostream>

#include "host/cli/commands/Command.h"
#include "host/cli/commands/Database.h"
#include "host/cli/commands/TextEscape.h"
#include "platform/objsvc/Rights.h"
#include "platform/objsvc/SecMgr.h"
#include "platform/objsvc/Status.h"

namespace cli {
namespace {

bool Holds(const std::vector<std::string>& rights, const char* right)
{
    return std::find(rights.begin(), rights.end(), right) != rights.end();
}

// The word of the commands for a set of rights: "write", "read" or "none".
const char* RightsWord(const std::vector<std::string>& rights)
{
    if (Holds(rights, objsvc::kRightWrite))
        return "write";
    return Holds(rights, objsvc::kRightRead) ? "read" : "none";
}

// Gives `login` exactly `rights`, as the current user may.
void SetRights(objsvc::Store& store, const std::string& login, const std::vector<std::string>& rights)
{
    if (CSecMgr::GetInstance()->SetUserRights(login, rights) != S_OK)
        throw CommandError(store.Location().Shown() + ": the user " + EscapeLine(objsvc::StoreUser()) +
                           " may not change who may read or write");
}

}  // namespace

void RunUsers(const CommandArguments& arguments)
{
    std::string out;
    WithConfiguration(arguments[0], [&](objsvc::Store& store) {
        for (const objsvc::snapshot::User& user : store.Db().Users())
            out += EscapeLine(user.login) + '\t' + RightsWord(user.rights) + '\n';
    });
    std::cout << out << std::flush;
}

void RunGrant(const CommandArguments& arguments)
{
    const std::string& level = arguments[2];
    if (level != "read" && level != "write")
        throw UsageError("the right must be read or write, not " + TerminalLine(level));
    const std::vector<std::string> rights =
        level == "write" ? objsvc::FullRights() : std::vector<std::string>{objsvc::kRightRead};
    WithConfiguration(arguments[0], [&](objsvc::Store& store) { SetRights(store, arguments[1], rights); });
}

void RunRevoke(const CommandArguments& arguments)
{
    const std::string& login = arguments[1];
    WithConfiguration(arguments[0], [&](objsvc::Store& store) {
        SetRights(store, login, {});
        // A server gives every right to the configuration's owner and to its superusers.
        if (store.Db().Rights(login))
            throw CommandError(store.Location().Shown() + ": " + EscapeLine(login) +
                               " keeps its rights: it owns the configuration or is a superuser of the server");
    });
}

}  // namespace cli
