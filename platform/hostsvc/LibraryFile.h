// Library files on disk: where a loaded library lives, and resource libraries,
// shared libraries that carry a resource module (strings, menus, dialogs,
// toolbars) and hand it out through one exported function. The framework opens
// resource modules by file name (AfxLoadLibrary); registering a resource
// library file makes its name open the file.
#pragma once

#include "platform/afx/Resources.h"

#include <memory>
#include <string>

namespace hostsvc {

// The function a resource library exports under kResourceModuleExport: a new
// module, owned by the caller.
using ResourceModuleExport = afx::ResourceModule* (*)();
constexpr const char* kResourceModuleExport = "CreateResourceModule";

// The path of the loaded library (or program) whose code or data holds
// `address`; empty when it cannot be told.
std::string LibraryPathOf(const void* address);

// The folder part of a path ("" for a bare file name).
std::string FolderOf(const std::string& path);

// Opens the resource library at `path` and takes its resource module; null
// when the file is missing, is no library or exports no module. The library is
// closed again at once: the module holds copies of its resources.
std::unique_ptr<afx::ResourceModule> LoadResourceLibrary(const std::string& path);

// Makes AfxLoadLibrary(file name of `path`) open the resource library at
// `path`. False, registering nothing, when there is no file at `path`.
bool RegisterResourceLibrary(const std::string& path);

}  // namespace hostsvc
