// quill replace [-i] [-w] [-E] DB PATTERN REPLACEMENT [PATH] [--dry-run]:
// Replace in Configuration from the command line. First the preview: per
// change "PATH:LINE:COLUMN: text" with the line as it is and
// "  -> text" as it will be; hits in protected text as
// "PATH:LINE:COLUMN: protected: text"; what each save marks as
// "PATH: the save marks ...". Then, unless --dry-run, each object is changed
// and saved as the editor saves it: "PATH: saved, N replaced" or
// "PATH: not changed: REASON". Exit status 1 when nothing is found, 2 for a
// pattern, replacement or PATH that is not valid, 3 when an object could not
// be changed.
#include <iostream>

#include "host/cli/commands/Command.h"
#include "host/cli/commands/Database.h"
#include "host/cli/commands/SearchOptions.h"
#include "host/ui/EditorHost.h"
#include "quill/workspace/ConfigurationReplace.h"

namespace cli {
namespace {

namespace ws = quill::workspace;

std::string Place(const ws::ObjectPlan& plan, const ws::TextHit& hit)
{
    return PrintableLine(plan.object.path) + ':' + std::to_string(hit.line + 1) + ':' + std::to_string(hit.column + 1)
           + ": ";
}

std::string Preview(const std::vector<ws::ObjectPlan>& plans)
{
    std::string out;
    for (const ws::ObjectPlan& plan : plans) {
        for (const ws::PlannedChange& change : plan.changes)
            out += Place(plan, change.hit) + PrintableLine(change.hit.lineText) + "\n  -> "
                   + PrintableLine(ws::ChangedLine(change)) + '\n';
        for (const ws::TextHit& hit : plan.protectedHits)
            out += Place(plan, hit) + "protected: " + PrintableLine(hit.lineText) + '\n';
        for (const std::string& mark : plan.marks)
            out += PrintableLine(plan.object.path) + ": the save marks " + PrintableLine(mark) + '\n';
    }
    return out;
}

}  // namespace

void RunReplace(const CommandArguments& arguments)
{
    const SearchArguments read = ReadSearchArguments(arguments, true);
    if (read.rest.size() < 3 || read.rest.size() > 4)
        throw CommandError("usage: quill replace [-i] [-w] [-E] DB PATTERN REPLACEMENT [PATH] [--dry-run]");
    ws::ReplaceRequest request{read.query, read.rest[2], {}};
    request.query.pattern = read.rest[1];
    if (read.rest.size() == 4)
        request.scope.within = ScopeOfPath(read.rest[3]);
    bool found = false;
    bool refused = false;
    WithConfiguration(read.rest[0], [&](objsvc::Store&) {
        hostui::EditorHost host;
        std::vector<ws::ObjectPlan> plans;
        std::string error;
        if (!ws::PlanReplace(request, plans, &error)) {
            std::cerr << "quill: " << error << std::endl;
            throw CommandExit(2);
        }
        found = !plans.empty();
        std::cout << Preview(plans) << std::flush;
        if (read.dryRun)
            return;
        for (const ws::ObjectPlan& plan : plans) {
            if (plan.changes.empty())
                continue;
            const ws::ReplaceResult result = ws::ReplaceInEditor(request, plan, host.Editor());
            refused = refused || !result.saved;
            std::cout << PrintableLine(plan.object.path)
                             + (result.saved ? ": saved, " + std::to_string(result.replaced) + " replaced"
                                             : ": not changed: " + result.reason)
                      << '\n';
        }
        std::cout << std::flush;
    });
    if (!found)
        throw CommandExit(1);
    if (refused)
        throw CommandExit(3);
}

}  // namespace cli
