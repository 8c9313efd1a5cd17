/*
 * Hands out one temporary folder for each parent and remembers them in a process-wide table whose
 * destructor deletes them at exit. The table records the process it belongs to, so a forked child
 * neither reuses nor deletes the folders of its parent.
 */
#include "platform/os/PrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

namespace os {
namespace {

// The folders this process made, by their parent; removed at exit by the
// process that made them (a forked child makes its own).
struct Folders {
    std::mutex mutex;
    pid_t owner = 0;
    // The key is the parent as the caller spelt it: "/tmp" and "/tmp/" get a folder each.
    std::map<std::string, std::string> byParent;

    ~Folders() { RemoveAll(); }

    void RemoveAll()
    {
        if (owner != getpid())
            return;
        for (const auto& [parent, folder] : byParent) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
        byParent.clear();
    }
};

Folders& MadeFolders()
{
    static Folders folders;
    return folders;
}

bool IsOwnPrivateFolder(const std::string& path)
{
    // lstat makes a link put in the folder's place fail the test. Mode 0700 & 077 is 0 and passes;
    // 0750 leaves 050 and is refused.
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid()
           && (info.st_mode & 077) == 0;
}

}  // namespace

std::optional<std::string> PrivateFolderIn(const std::string& parent)
{
    Folders& folders = MadeFolders();
    std::lock_guard<std::mutex> hold(folders.mutex);
    if (folders.owner != getpid()) {
        // After a fork the copied entries still name the parent process's folders, so they are
        // forgotten without being deleted.
        folders.byParent.clear();
        folders.owner = getpid();
    }
    if (auto known = folders.byParent.find(parent); known != folders.byParent.end()) {
        if (IsOwnPrivateFolder(known->second))
            return known->second;
        folders.byParent.erase(known);
    }
    // "/tmp" becomes "/tmp/quill-XXXXXX"; mkdtemp overwrites the X letters in place, so name then
    // holds the real path.
    std::string name = (parent.empty() || parent.back() == '/' ? parent : parent + "/") + "quill-XXXXXX";
    if (mkdtemp(name.data()) == nullptr)
        return std::nullopt;
    folders.byParent[parent] = name;
    return name;
}

}  // namespace os
