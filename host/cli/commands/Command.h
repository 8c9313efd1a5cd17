// The commands of `quill`. Each command lives in a file of its own and is
// listed once in CommandTable.cpp.
#pragma once

#include <cstddef>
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

using CommandArguments = std::vector<std::string>;

struct Command {
    std::string_view name;
    std::string_view arguments;  // how the arguments are written in the usage, "DB FILE"
    std::string_view summary;
    std::size_t argumentCount;
    void (*run)(const CommandArguments& arguments);
    // Leading options the command may be given besides its arguments.
    std::size_t optionCount = 0;
};

// Every command, in the order the usage lists them.
std::span<const Command> Commands();

void RunDemo(const CommandArguments& arguments);
void RunList(const CommandArguments& arguments);
void RunExport(const CommandArguments& arguments);
void RunImport(const CommandArguments& arguments);
void RunShow(const CommandArguments& arguments);

}  // namespace cli
