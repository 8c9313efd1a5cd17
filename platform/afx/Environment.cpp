/*
 * Finds the temporary directory, the program's path and the state of paths on disk through the os
 * layer. The temp functions build on each other: variables give the shared directory, and the
 * private folder is made inside it. The two functions at the end wrap these helpers in C-style
 * calls that fill a caller's buffer or structure.
 */
#include "platform/afx/Environment.h"

#include "platform/afx/Resources.h"

#include <algorithm>

#include "platform/os/Environment.h"
#include "platform/os/Files.h"
#include "platform/os/PrivateFolder.h"
#include "platform/os/Process.h"

namespace afx {

std::string GetEnvironmentVariable(const std::string& name)
{
    return os::VariableOr(name);
}

std::string GetTempDirectory()
{
    std::string dir = GetEnvironmentVariable("TEMP");
    if (dir.empty())
        dir = GetEnvironmentVariable("TMPDIR");
    if (dir.empty())
        dir = "/tmp";
    // Strips repeated separators but keeps a lone root: "/var/tmp//" becomes "/var/tmp", while "/"
    // stays.
    while (dir.size() > 1 && dir.back() == PathSeparator)
        dir.pop_back();
    return dir;
}

std::string GetPrivateTempDirectory()
{
    const std::string parent = GetTempDirectory();
    return os::PrivateFolderIn(parent).value_or(parent);
}

std::string JoinPath(const std::string& dir, const std::string& name)
{
    if (dir.empty())
        return name;
    if (dir.back() == PathSeparator)
        return dir + name;
    return dir + PathSeparator + name;
}

bool FileExists(const std::string& path)
{
    return !path.empty() && os::IsFile(path);
}

bool DirectoryExists(const std::string& path)
{
    return !path.empty() && os::IsDirectory(path);
}

std::string ModuleFileName(HMODULE module)
{
    if (module != nullptr)
        return module->FileName();
    return os::ExecutablePath();
}

}  // namespace afx

DWORD GetModuleFileNameA(HMODULE hModule, char* lpFilename, DWORD nSize)
{
    std::string name = afx::ModuleFileName(hModule);
    if (name.empty() || lpFilename == nullptr || nSize == 0)
        return 0;
    // One byte is kept for the terminator: with nSize 5, "/bin/app" is cut to "/bin" and 4 is
    // returned.
    size_t n = std::min<size_t>(name.size(), nSize - 1);
    name.copy(lpFilename, n);
    lpFilename[n] = '\0';
    return static_cast<DWORD>(n);
}

DWORD_PTR SHGetFileInfoA(const char* pszPath, DWORD, SHFILEINFOA* psfi, UINT, UINT)
{
    std::string path = pszPath != nullptr ? pszPath : "";
    if (path.empty() || !os::Exists(path))
        return 0;
    // psfi may be null for a bare existence test; a missing path returned earlier and left it
    // untouched.
    if (psfi != nullptr)
        psfi->dwAttributes = SFGAO_FILESYSTEM | (afx::DirectoryExists(path) ? SFGAO_FOLDER : 0);
    return 1;
}
