#include "host/cli/commands/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/cli/commands/Command.h"

namespace cli {
namespace {

std::string SystemError(const std::string& path) { return path + ": " + std::strerror(errno); }

// A new, empty file beside `path` with a name no other file has, with the
// permissions a newly created file gets; its name.
std::string MakeScratchFile(const std::string& path)
{
    std::string name = path + ".new-XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0)
        throw CommandError(SystemError(path));
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
    return name;
}

}  // namespace

bool FileExists(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

std::string ReadWholeFile(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        throw CommandError(path + ": is a directory");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw CommandError(SystemError(path));
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad())
        throw CommandError(SystemError(path));
    return content.str();
}

void ReplaceFile(const std::string& path, const std::string& content)
{
    const std::string scratch = MakeScratchFile(path);
    std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    if (!out || std::rename(scratch.c_str(), path.c_str()) != 0) {
        const std::string error = SystemError(path);
        unlink(scratch.c_str());
        throw CommandError(error);
    }
}

}  // namespace cli
