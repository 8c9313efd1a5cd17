#include "platform/os/Files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/os/File.h"

namespace os {
namespace {

std::string SystemReason() { return std::strerror(errno); }

// Writes every byte of content to the open descriptor.
bool WriteAll(int fd, const std::string& content)
{
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// A new file beside `path` under a random name, created exclusively (never an
// entry somebody planted, nor through a link) with the permissions a new file
// gets, holding content; its name, or nothing when it could not be written
// whole (it is then removed).
std::optional<std::string> WriteScratchFile(const std::string& path, const std::string& content)
{
    std::string name = path + ".new-XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0)
        return std::nullopt;
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    const bool written = WriteAll(fd, content);
    if (close(fd) == 0 && written)
        return name;
    const int reason = errno;
    unlink(name.c_str());
    errno = reason;
    return std::nullopt;
}

}  // namespace

bool Exists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

bool EntryExists(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

bool IsFile(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsDirectory(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<std::uint64_t> FileSize(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(info.st_size);
}

bool RemoveFile(const std::string& path) { return std::remove(path.c_str()) == 0; }

bool TruncateFile(const std::string& path) { return ::truncate(path.c_str(), 0) == 0; }

bool RenameFile(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

bool CreateFolders(const std::string& path)
{
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return !ec && IsDirectory(path);
}

std::vector<std::string> FolderEntries(const std::string& path)
{
    std::vector<std::string> names;
    DIR* folder = opendir(path.c_str());
    if (folder == nullptr)
        return names;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(folder);
    return names;
}

std::optional<std::string> ReadFile(const std::string& path, std::string& error)
{
    if (IsDirectory(path)) {
        error = "is a directory";
        return std::nullopt;
    }
    File file;
    if (!file.Open(path, "rb")) {
        error = SystemReason();
        return std::nullopt;
    }
    std::string content;
    char chunk[65536];
    while (std::size_t n = file.Read(chunk, sizeof chunk))
        content.append(chunk, n);
    if (file.Failed()) {
        error = SystemReason();
        return std::nullopt;
    }
    return content;
}

bool ReplaceFile(const std::string& path, const std::string& content, std::string& error)
{
    const std::optional<std::string> scratch = WriteScratchFile(path, content);
    if (!scratch) {
        error = SystemReason();
        return false;
    }
    if (RenameFile(*scratch, path))
        return true;
    error = SystemReason();
    unlink(scratch->c_str());
    return false;
}

}  // namespace os
