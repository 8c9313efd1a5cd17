/*
 * Picks a command from the table by its first word, checks the number of arguments and runs it,
 * turning whatever it throws into an exit status. Commands may index their required arguments
 * without a check because the count is tested here first.
 */
#include "host/cli/commands/CommandLine.h"

#include <algorithm>
#include <exception>
#include <iostream>

#include "host/cli/commands/Command.h"

namespace cli {
namespace {

void PrintUsage(std::ostream& out)
{
    out << "usage: quill COMMAND ARGUMENTS\n\ncommands:\n";
    for (const Command& command : Commands())
        out << "  quill " << command.name << ' ' << command.arguments << "\n      " << command.summary << '\n';
}

// Tells a failure on stderr as one line.
int Fail(std::string text)
{
    // A message may span lines, but a failure is told in one.
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::cerr << "quill: " << text << std::endl;
    return 1;
}

// The pointer leads into the static table, so it outlives the loop.
const Command* FindCommand(const std::string& name)
{
    for (const Command& command : Commands())
        if (command.name == name)
            return &command;
    return nullptr;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& arguments)
{
    if (arguments.empty()) {
        PrintUsage(std::cerr);
        return 1;
    }
    if (arguments[0] == "help" || arguments[0] == "--help" || arguments[0] == "-h") {
        PrintUsage(std::cout);
        return 0;
    }
    const Command* command = FindCommand(arguments[0]);
    if (command == nullptr)
        return Fail("unknown command \"" + arguments[0] + "\" (quill help lists the commands)");
    const CommandArguments rest(arguments.begin() + 1, arguments.end());
    // For show, with 2 arguments and 1 option, 2 or 3 words pass.
    if (rest.size() < command->argumentCount || rest.size() > command->argumentCount + command->optionCount)
        return Fail("usage: quill " + std::string(command->name) + " " + std::string(command->arguments));
    try {
        command->run(rest);
        return 0;
    } catch (const CommandExit& e) {
        // This handler must come first: CommandExit is also a std::exception and would be told as
        // "quill: exit" with status 1.
        return e.Status();
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}

}  // namespace cli
