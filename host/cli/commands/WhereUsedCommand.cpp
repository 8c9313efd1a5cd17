// quill where-used DB OID: the links made from the template OID (or
// answering the substitution question OID) and the code objects that hold
// them. One line per link: PATH:LINE: NAME (LINK OID), PATH the holder's host
// path and LINE the one-based line its block starts on in the shown code
// ("-" for a link no code object holds); exit status 1 when there is none.
#include <iostream>
#include <stdexcept>

#include "host/cli/commands/Command.h"
#include "host/cli/commands/Database.h"
#include "host/cli/commands/SearchOptions.h"
#include "host/ui/EditorHost.h"
#include "quill/workspace/WhereUsed.h"

namespace cli {

void RunWhereUsed(const CommandArguments& arguments)
{
    std::vector<quill::workspace::Usage> usages;
    WithConfiguration(arguments[0], [&](objsvc::Store&) {
        hostui::EditorHost host;
        try {
            usages = quill::workspace::WhereUsed(arguments[1]);
        } catch (const std::invalid_argument& e) {
            throw CommandError(e.what());
        }
    });
    std::string out;
    for (const quill::workspace::Usage& usage : usages) {
        const std::string line = usage.line >= 0 ? std::to_string(usage.line + 1) : std::string("-");
        out += (usage.holder.oid.empty() ? std::string("-") : PrintableLine(usage.holder.path)) + ':' + line + ": "
               + PrintableLine(usage.linkName) + " (" + usage.linkOid + ")\n";
    }
    std::cout << out << std::flush;
    if (usages.empty())
        throw CommandExit(1);
}

}  // namespace cli
