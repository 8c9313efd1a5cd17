// The `quill` command: configuration database set-up and batch work.
#include <string>
#include <vector>

#include "host/cli/commands/CommandLine.h"

int main(int argc, char** argv)
{
    return cli::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc));
}
