/*
 * Answers questions about paths and changes files through POSIX calls and std::filesystem. The
 * yes-or-no questions turn a failed system call into false, so a missing entry and one that may
 * not be looked at give the same answer; ReadFile and ReplaceFile are the ones that pass on a
 * reason. ReadFile opens first, judges the open descriptor and then hands it to ReadAll, while
 * ReplaceFile leaves the writing and renaming to ReplacingFile.
 */
#include "platform/os/Files.h"

#include "platform/os/ReplacingFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>


namespace os {
namespace {

// Has to run right after the failed call, because a later system call may overwrite errno.
std::string SystemReason() { return std::strerror(errno); }

// Every byte of the open file; nothing, with the reason in error, on a failure.
std::optional<std::string> ReadAll(int fd, std::string& error)
{
    std::string content;
    char chunk[65536];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        // A signal came before any byte was read, so trying again loses nothing.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = SystemReason();
            return std::nullopt;
        }
        // A read may give fewer bytes than asked for before the end is reached; only a count of 0
        // marks the end.
        if (n == 0)
            return content;
        content.append(chunk, static_cast<std::size_t>(n));
    }
}

}  // namespace

bool Exists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

bool MayWriteFolderOf(const std::string& path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare name such as "a.txt" has an empty parent, which stands for the current folder. Making
    // an entry needs the right to search the folder as well as to write it.
    return access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) == 0;
}

bool MayWriteFile(const std::string& path)
{
    struct stat info {};
    // For a privileged process access alone can say yes to a file of mode 0444; the mode test says
    // no, since 0444 & 0222 is 0.
    return stat(path.c_str(), &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
           access(path.c_str(), W_OK) == 0;
}

bool EntryExists(const std::string& path)
{
    struct stat info {};
    // lstat does not follow a link, so a link whose target is gone counts here although Exists
    // gives false for it.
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
    // create_directories also returns false when the folder was already there, so its result is
    // passed over and the folder itself is looked at.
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

std::optional<std::string> ReadFile(const std::string& path, std::string& error, std::uint64_t limit)
{
    // Opened without waiting, so that a FIFO's missing writer cannot hold the read.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = SystemReason();
        return std::nullopt;
    }
    // The descriptor is examined rather than the path, so the file that is judged is the one that
    // is read, even if the path is renamed in between.
    struct stat info {};
    std::optional<std::string> content;
    if (fstat(fd, &info) != 0)
        error = SystemReason();
    else if (S_ISDIR(info.st_mode))
        error = "is a directory";
    else if (!S_ISREG(info.st_mode))
        error = "is not a regular file";
    else if (static_cast<std::uint64_t>(info.st_size) > limit)
        error = "is larger than " + std::to_string(limit) + " bytes";
    else
        content = ReadAll(fd, error);
    close(fd);
    return content;
}

bool ReplaceFile(const std::string& path, const std::string& content, std::string& error)
{
    ReplacingFile file(path);
    // When the new file could not be created, Write fails even for empty content, so Commit is not
    // reached and Reason tells why.
    if (file.Write(content) && file.Commit())
        return true;
    error = file.Reason();
    return false;
}

}  // namespace os
