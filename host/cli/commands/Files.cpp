/*
 * Wraps the platform's file calls, which report a failure as a result and an error text, so that a
 * command gets a CommandError instead.
 */
#include "host/cli/commands/Files.h"

#include "host/cli/commands/Command.h"
#include "platform/os/Files.h"

namespace cli {

bool FileExists(const std::string& path) { return os::EntryExists(path); }

std::string ReadWholeFile(const std::string& path, std::uint64_t limit)
{
    std::string error;
    std::optional<std::string> content = os::ReadFile(path, error, limit);
    if (!content)
        throw CommandError(path + ": " + error);
    // Moved out, since returning *content would copy the whole file.
    return std::move(*content);
}

void ReplaceFile(const std::string& path, const std::string& content)
{
    std::string error;
    if (!os::ReplaceFile(path, content, error))
        throw CommandError(path + ": " + error);
}

}  // namespace cli
