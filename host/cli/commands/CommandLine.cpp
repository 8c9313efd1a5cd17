/*
 * Takes the program's arguments, finds the command they name, checks their number and runs it,
 * turning the outcome into an exit status. Help and usage faults are settled before the command
 * runs. After that commands report failure by throwing, and RunCommandLine maps the kind of
 * exception to a status and, except for CommandExit, to one line on stderr.
 */
#include "host/cli/commands/CommandLine.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <sstream>

#include "host/cli/commands/Command.h"
#include "host/cli/commands/TextEscape.h"

namespace cli {
namespace {

constexpr int kFailure = 1;
constexpr int kUsageFault = 2;

void PrintUsage(std::ostream& out)
{
    out << "usage: quill COMMAND ARGUMENTS (quill COMMAND --help tells more of one)\n\ncommands:\n";
    for (const Command& command : Commands())
        out << "  quill " << command.name << ' ' << command.arguments << "\n      " << command.summary << '\n';
}

std::string UsageOf(const Command& command)
{
    return "usage: quill " + std::string(command.name) + " " + std::string(command.arguments);
}

void PrintCommandHelp(const Command& command, std::ostream& out)
{
    out << UsageOf(command) << "\n  " << command.summary << '\n';
    if (command.printDetails != nullptr)
        command.printDetails(out);
}

// Tells a failure on stderr as one line.
int Fail(const std::string& text, int status)
{
    std::cerr << "quill: " << TerminalLine(text) << std::endl;
    return status;
}

// The name must match exactly. The pointer refers to the command table itself, so it stays usable
// after the loop.
const Command* FindCommand(const std::string& name)
{
    for (const Command& command : Commands())
        if (command.name == name)
            return &command;
    return nullptr;
}

// Used for the first word only; after a command name just "--help" asks for help, and "-h" is
// passed on as an argument.
bool IsHelp(const std::string& argument) { return argument == "--help" || argument == "-h"; }

// The words of the usage that name arguments, not options ("[--stored]").
std::vector<std::string> ArgumentNames(const Command& command)
{
    std::istringstream words{std::string(command.arguments)};
    std::vector<std::string> names;
    // For "[--stored] DB FILE" this gives DB and FILE. Words read with >> are never empty, so
    // front() has a character to look at.
    for (std::string word; words >> word;)
        if (word.front() != '[')
            names.push_back(word);
    return names;
}

// The usage fault of a command line with the wrong number of arguments,
// naming the first missing or the first unexpected one.
std::string CountFault(const Command& command, const CommandArguments& rest)
{
    const std::string prefix = std::string(command.name) + ": ";
    if (rest.size() > command.argumentCount) {
        // Options stand before the arguments, so each one moves the first surplus argument one
        // place on. With two arguments allowed, "--stored a b c" has one option, and index 2 + 1
        // names "c". The minimum keeps the index inside the list when there are more options than
        // expected.
        const std::size_t options = static_cast<std::size_t>(
            std::count_if(rest.begin(), rest.end(), [](const std::string& a) { return a.starts_with("-"); }));
        const std::string& extra = rest[std::min(rest.size() - 1, command.argumentCount + options)];
        return prefix + "unexpected argument \"" + extra + "\" (" + UsageOf(command) + ")";
    }
    const std::vector<std::string> names = ArgumentNames(command);
    // The number of arguments given is the index of the first missing name: with "DB FILE" and one
    // argument, FILE is missing. The general wording serves when the usage text has fewer names
    // than the command requires.
    const std::string missing = rest.size() < names.size() ? names[rest.size()] : std::string("an argument");
    return prefix + "missing " + missing + " (" + UsageOf(command) + ")";
}

// An option given to a command that takes none.
const std::string* UnknownOption(const Command& command, const CommandArguments& rest)
{
    // A command that takes options judges them itself.
    if (command.optionCount != 0)
        return nullptr;
    // Only words with two hyphens count as options here, so an argument such as "-5" passes. The
    // result points into rest and is valid only as long as that is.
    const auto option = std::find_if(rest.begin(), rest.end(), [](const std::string& a) { return a.starts_with("--"); });
    return option != rest.end() ? &*option : nullptr;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return Fail("missing COMMAND (quill --help lists the commands)", kUsageFault);
    if (arguments[0] == "help" || IsHelp(arguments[0])) {
        PrintUsage(std::cout);
        return 0;
    }
    const Command* command = FindCommand(arguments[0]);
    if (command == nullptr)
        return Fail("unknown command \"" + arguments[0] + "\" (quill --help lists the commands)", kUsageFault);
    const CommandArguments rest(arguments.begin() + 1, arguments.end());
    // Help is looked for anywhere after the command and before the other checks, so it also works
    // on an otherwise incomplete command line.
    if (std::any_of(rest.begin(), rest.end(), [](const std::string& a) { return a == "--help"; })) {
        PrintCommandHelp(*command, std::cout);
        return 0;
    }
    // Comes before the count check, so that a mistyped option is named as such and not as an
    // unexpected argument.
    if (const std::string* option = UnknownOption(*command, rest))
        return Fail(std::string(command->name) + ": unknown option \"" + *option + "\" (" + UsageOf(*command) + ")",
                    kUsageFault);
    // Options are counted together with the arguments: two arguments and one option allow two or
    // three words.
    if (rest.size() < command->argumentCount || rest.size() > command->argumentCount + command->optionCount)
        return Fail(CountFault(*command, rest), kUsageFault);
    try {
        command->run(rest);
        // Both special exceptions must be caught before std::exception, their base, which would
        // otherwise take them and answer 1. CommandExit adds no message because the command has
        // already told the user why. A CommandError reaches the last handler.
        return 0;
    } catch (const CommandExit& e) {
        return e.Status();
    } catch (const UsageError& e) {
        return Fail(std::string(command->name) + ": " + e.what() + " (" + UsageOf(*command) + ")", kUsageFault);
    } catch (const std::exception& e) {
        return Fail(e.what(), kFailure);
    }
}

}  // namespace cli
