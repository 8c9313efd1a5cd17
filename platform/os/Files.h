// Files and folders by path: whether they exist, their size, removing,
// renaming, whole-file reading and replacing, folder listings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace os {

// Whether the path names anything (a link is followed to what it names).
bool Exists(const std::string& path);
// Whether a directory entry of that name exists (a link itself counts).
bool EntryExists(const std::string& path);
bool IsFile(const std::string& path);
bool IsDirectory(const std::string& path);
// The file's size in bytes; nothing when it cannot be looked at.
std::optional<std::uint64_t> FileSize(const std::string& path);

bool RemoveFile(const std::string& path);
// Whether this process may create files in the folder that holds `path`.
bool MayWriteFolderOf(const std::string& path);
// Whether the file may be written: this process has the right, and the file
// is not marked read-only (no write bit is set), which holds for a
// privileged process too.
bool MayWriteFile(const std::string& path);
// Cuts the file back to no bytes; false when it cannot be written.
bool TruncateFile(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to);
// Creates the folder and the missing folders above it; true when it exists afterwards.
bool CreateFolders(const std::string& path);
// The names of the folder's entries, unsorted; empty when it cannot be read.
std::vector<std::string> FolderEntries(const std::string& path);

// The whole content of the file; nothing, with the reason in error, when it
// cannot be read. Only a regular file is read (a folder is refused as "is a
// directory", a device, FIFO or socket as "is not a regular file", without
// waiting on it), and only when it holds at most `limit` bytes.
std::optional<std::string> ReadFile(const std::string& path, std::string& error,
                                    std::uint64_t limit = UINT64_MAX);
// Replaces (or creates) the file with content as one step, through a new file
// beside it that gets the permissions a new file gets: a failure leaves
// whatever was there before. False with the reason in error.
bool ReplaceFile(const std::string& path, const std::string& content, std::string& error);

}  // namespace os
