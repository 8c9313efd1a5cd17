#include "platform/afx/Environment.h"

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

}  // namespace afx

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
