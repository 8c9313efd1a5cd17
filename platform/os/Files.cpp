/*
 * Works on files by path through stat, the C library and std::filesystem. ReplaceFile is the one
 * operation in several stages: a scratch file is made, filled and closed, then renamed over the
 * target. Failure reasons come from errno, so they must be fetched before another system call can
 * change it.
 */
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

// A new, empty file beside path with a name no other file has, with the
// permissions a newly created file gets; nothing when it cannot be made.
std::optional<std::string> MakeScratchFile(const std::string& path)
{
    // The scratch file lies in the target's own folder because rename cannot move a file across
    // file systems. mkstemp overwrites the six X's in place, so the name must be a writable copy.
    std::string name = path + ".new-XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0)
        return std::nullopt;
    // The mask can only be read by setting it, so it is set to 0 and put back at once. mkstemp
    // creates the file for its owner alone; with a mask of 022 the next step widens that to 0666 &
    // ~022 = 0644.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
    return name;
}

bool WriteAll(const std::string& path, const std::string& content)
{
    File file;
    if (!file.Open(path, "wb"))
        return false;
    const bool written = file.Write(content.data(), content.size());
    // Close is called first so that it runs even after a failed write; its result matters, since
    // buffered bytes may reach the disk only then.
    return file.Close() && written;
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
    // lstat looks at a link itself, so a link whose target is gone counts here but not in Exists.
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
    // Opening a folder for reading can succeed and fail only at the first read, so it is refused
    // beforehand.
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
    // A read of 0 bytes ends the loop both at the end of the file and on an error; only this test
    // tells them apart.
    if (file.Failed()) {
        error = SystemReason();
        return std::nullopt;
    }
    return content;
}

bool ReplaceFile(const std::string& path, const std::string& content, std::string& error)
{
    const std::optional<std::string> scratch = MakeScratchFile(path);
    if (!scratch) {
        error = SystemReason();
        return false;
    }
    // The rename runs only once the content is completely written and closed, so path never names
    // a half-written file.
    if (WriteAll(*scratch, content) && RenameFile(*scratch, path))
        return true;
    // Taken before unlink, which may overwrite errno.
    error = SystemReason();
    unlink(scratch->c_str());
    return false;
}

}  // namespace os
