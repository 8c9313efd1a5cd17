#include "platform/afx/Environment.h"

#include "platform/afx/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace afx {

std::string GetEnvironmentVariable(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    return value != nullptr ? value : "";
}

std::string GetTempDirectory()
{
    std::string dir = GetEnvironmentVariable("TEMP");
    if (dir.empty())
        dir = GetEnvironmentVariable("TMPDIR");
    if (dir.empty())
        dir = "/tmp";
    while (dir.size() > 1 && dir.back() == PathSeparator)
        dir.pop_back();
    return dir;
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
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

bool DirectoryExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

std::string ModuleFileName(HMODULE module)
{
    if (module != nullptr)
        return module->FileName();
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

}  // namespace afx

DWORD GetModuleFileNameA(HMODULE hModule, char* lpFilename, DWORD nSize)
{
    std::string name = afx::ModuleFileName(hModule);
    if (name.empty() || lpFilename == nullptr || nSize == 0)
        return 0;
    size_t n = std::min<size_t>(name.size(), nSize - 1);
    name.copy(lpFilename, n);
    lpFilename[n] = '\0';
    return static_cast<DWORD>(n);
}

DWORD_PTR SHGetFileInfoA(const char* pszPath, DWORD, SHFILEINFOA* psfi, UINT, UINT)
{
    std::string path = pszPath != nullptr ? pszPath : "";
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec))
        return 0;
    if (psfi != nullptr)
        psfi->dwAttributes = SFGAO_FILESYSTEM | (afx::DirectoryExists(path) ? SFGAO_FOLDER : 0);
    return 1;
}
