/*
 * Finds library files and defers the opening of resource libraries: registration stores a function
 * under the bare file name, and that function opens the library at its full path when called.
 */
#include "platform/hostsvc/LibraryFile.h"

#include "platform/afx/Environment.h"

#include "platform/os/Library.h"

namespace hostsvc {

std::string LibraryPathOf(const void* address)
{
    return os::LibraryPathOf(address);
}

std::string FolderOf(const std::string& path)
{
    std::size_t slash = path.rfind(afx::PathSeparator);
    if (slash == std::string::npos)
        return {};
    // The root keeps its slash: "/a.so" gives "/", "/lib/a.so" gives "/lib".
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::unique_ptr<afx::ResourceModule> LoadResourceLibrary(const std::string& path)
{
    std::string error;
    os::LibraryHandle library = os::OpenLibrary(path, error);
    if (library == nullptr)
        return nullptr;
    auto create = reinterpret_cast<ResourceModuleExport>(os::LibrarySymbol(library, kResourceModuleExport));
    std::unique_ptr<afx::ResourceModule> module(create != nullptr ? create() : nullptr);
    os::CloseLibrary(library);
    return module;
}

bool RegisterResourceLibrary(const std::string& path)
{
    if (!afx::FileExists(path))
        return false;
    // Without a separator rfind gives npos, and adding 1 wraps to 0, so the whole path is the file
    // name.
    std::string fileName = path.substr(path.rfind(afx::PathSeparator) + 1);
    afx::RegisterLoadableModule(fileName, [path] { return LoadResourceLibrary(path); });
    return true;
}

}  // namespace hostsvc
