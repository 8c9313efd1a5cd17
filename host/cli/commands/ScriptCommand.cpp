// quill script DB [FILE]: runs an editor session from FILE (or standard
// input), one command a line; a line whose first character that is not
// blank is "#" is a comment. A bad line is told as "line N: ..." on stderr
// and ends the script with status 2. quill script --help lists the commands.
#include "host/cli/commands/Command.h"
#include "host/cli/commands/Database.h"
#include "host/cli/commands/ScriptSession.h"
#include "host/cli/commands/TextEscape.h"
#include "platform/afx/File.h"

#include <iostream>
#include <sstream>

namespace cli {
namespace {

bool IsCommandLine(const std::string& line)
{
    const auto first = line.find_first_not_of(" \t\r");
    return first != std::string::npos && line[first] != '#';
}

void RunLines(std::istream& in)
{
    ScriptSession session;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!IsCommandLine(line))
            continue;
        try {
            session.Run(line, std::cout);
            std::cout << std::flush;  // a program driving the session reads each answer at once
        } catch (const ScriptError& e) {
            std::cout << std::flush;
            std::cerr << "line " << number << ": " << TerminalLine(e.what()) << std::endl;
            throw CommandExit(e.Status());
        }
    }
    std::cout << std::flush;
}

}  // namespace

void PrintScriptDetails(std::ostream& out) { ScriptSession::PrintHelp(out); }

void RunScript(const CommandArguments& arguments)
{
    const std::string& database = arguments[0];
    std::string text;
    if (arguments.size() == 2 && !afx::ReadWholeFile(arguments[1], text))
        throw CommandError(arguments[1] + ": the script cannot be read");
    std::istringstream file(text);
    WithConfiguration(database, [&](objsvc::Store&) { RunLines(arguments.size() == 2 ? file : std::cin); });
}

}  // namespace cli
