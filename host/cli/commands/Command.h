// The commands of `quill`. Each command lives in a file of its own and is
// listed once in CommandTable.cpp.
#pragma once

#include <cstddef>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// A failure that ends a command; what() is the one line told to the user.
class CommandError : public std::runtime_error {
public:
    explicit CommandError(const std::string& what) : std::runtime_error(what) {}
};

// A command line the command cannot take: what() names the bad or missing
// argument in one line; the program exits with status 2.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& what) : std::runtime_error(what) {}
};

// Ends a command with an exit status of its own, after the command itself
// has told the user why.
class CommandExit : public std::runtime_error {
public:
    explicit CommandExit(int status) : std::runtime_error("exit"), m_status(status) {}
    int Status() const { return m_status; }

private:
    int m_status;
};

using CommandArguments = std::vector<std::string>;

struct Command {
    std::string_view name;
    std::string_view arguments;  // how the arguments are written in the usage, "DB FILE"
    std::string_view summary;
    std::size_t argumentCount;
    void (*run)(const CommandArguments& arguments);
    // Leading options the command may be given besides its arguments.
    std::size_t optionCount = 0;
    // What --help prints after the usage and summary; nothing when null.
    void (*printDetails)(std::ostream& out) = nullptr;
};

// Every command, in the order the usage lists them.
std::span<const Command> Commands();

void RunDemo(const CommandArguments& arguments);
void RunLsp(const CommandArguments& arguments);
void PrintLspDetails(std::ostream& out);
void PrintShowDetails(std::ostream& out);
void PrintCheckDetails(std::ostream& out);
void PrintScriptDetails(std::ostream& out);
void RunList(const CommandArguments& arguments);
void RunExport(const CommandArguments& arguments);
void RunImport(const CommandArguments& arguments);
void RunShow(const CommandArguments& arguments);
void RunScript(const CommandArguments& arguments);
void RunCheck(const CommandArguments& arguments);
void RunSimulate(const CommandArguments& arguments);
void RunGrep(const CommandArguments& arguments);
void RunReplace(const CommandArguments& arguments);
void RunWhereUsed(const CommandArguments& arguments);
void RunUsers(const CommandArguments& arguments);
void RunGrant(const CommandArguments& arguments);
void RunRevoke(const CommandArguments& arguments);

}  // namespace cli
