// The environment and the file system as the component may see them: variables,
// the temporary directory, and the existence of files and directories.
#pragma once

#include "platform/afx/AfxTypes.h"

#include <string>

namespace afx {

// The value of an environment variable; empty when it is not set.
std::string GetEnvironmentVariable(const std::string& name);
// The directory for temporary files: the variable "TEMP" when set and not empty,
// else "TMPDIR", else "/tmp". Never ends in a separator.
std::string GetTempDirectory();
// The folder of this process's temporary files: a folder of its own inside
// GetTempDirectory, that only this user may enter, made at the first call and
// removed when the process ends; GetTempDirectory itself when none can be made.
std::string GetPrivateTempDirectory();
// The separator between the components of a path on disk.
constexpr char PathSeparator = '/';
// dir + separator + name; just name when dir is empty.
std::string JoinPath(const std::string& dir, const std::string& name);
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// The file of a module: a loadable module's registered file name, or for a null
// handle the running program's path. Empty when it cannot be told.
std::string ModuleFileName(HMODULE module);

}  // namespace afx

// The shell's file information, as far as the component asks for it.
constexpr UINT SHGFI_ATTRIBUTES = 0x000000800;
struct SHFILEINFOA {
    DWORD dwAttributes = 0;
};
constexpr DWORD SFGAO_FOLDER = 0x20000000;
constexpr DWORD SFGAO_FILESYSTEM = 0x40000000;
// Copies the module's file name (ModuleFileName) into buffer, cut to nSize - 1
// characters; answers the length copied, 0 on failure.
DWORD GetModuleFileNameA(HMODULE hModule, char* lpFilename, DWORD nSize);

// Answers non-zero when the path (a file or a directory) exists, filling its attributes.
DWORD_PTR SHGetFileInfoA(const char* pszPath, DWORD dwFileAttributes, SHFILEINFOA* psfi, UINT cbFileInfo, UINT uFlags);
