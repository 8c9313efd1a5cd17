// quill grep [-i] [-w] [-E] DB PATTERN [PATH]: Find in Configuration from the
// command line. Prints PATH:LINE:COLUMN: text (one-based) for every match in
// the shown code of every object of DB the user may read (of the object PATH
// and the objects it encloses, when given); exit status 1 when nothing is
// found, 2 for a pattern or PATH that is not valid.
#include <iostream>

#include "host/cli/commands/Command.h"
#include "host/cli/commands/Database.h"
#include "host/cli/commands/SearchOptions.h"
#include "host/ui/EditorHost.h"
#include "quill/workspace/ConfigurationFind.h"

namespace cli {

void RunGrep(const CommandArguments& arguments)
{
    const SearchArguments read = ReadSearchArguments(arguments, false);
    if (read.rest.size() < 2 || read.rest.size() > 3)
        throw CommandError("usage: quill grep [-i] [-w] [-E] DB PATTERN [PATH]");
    secedit::SearchQuery query = read.query;
    query.pattern = read.rest[1];
    quill::workspace::Scope scope;
    if (read.rest.size() == 3)
        scope.within = ScopeOfPath(read.rest[2]);
    std::size_t found = 0;
    WithConfiguration(read.rest[0], [&](objsvc::Store&) {
        hostui::EditorHost host;
        quill::workspace::ConfigurationFind find;
        std::string error;
        if (!find.Start(query, scope, &error)) {
            std::cerr << "quill: " << error << std::endl;
            throw CommandExit(2);
        }
        quill::workspace::ObjectHits hits;
        std::string out;
        while (find.Next(hits)) {
            for (const quill::workspace::TextHit& hit : hits.hits) {
                out += PrintableLine(hits.object.path) + ':' + std::to_string(hit.line + 1) + ':'
                       + std::to_string(hit.column + 1) + ": " + PrintableLine(hit.lineText) + '\n';
                ++found;
            }
            std::cout << out;
            out.clear();
        }
    });
    std::cout << std::flush;
    if (found == 0)
        throw CommandExit(1);
}

}  // namespace cli
