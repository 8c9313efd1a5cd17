#include "platform/hostsvc/LibraryFile.h"

#include "platform/afx/Environment.h"

#include <dlfcn.h>

namespace hostsvc {

std::string LibraryPathOf(const void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr)
        return {};
    return info.dli_fname;
}

std::string FolderOf(const std::string& path)
{
    std::size_t slash = path.rfind(afx::PathSeparator);
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::unique_ptr<afx::ResourceModule> LoadResourceLibrary(const std::string& path)
{
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return nullptr;
    auto create = reinterpret_cast<ResourceModuleExport>(dlsym(library, kResourceModuleExport));
    std::unique_ptr<afx::ResourceModule> module(create != nullptr ? create() : nullptr);
    dlclose(library);
    return module;
}

bool RegisterResourceLibrary(const std::string& path)
{
    if (!afx::FileExists(path))
        return false;
    std::string fileName = path.substr(path.rfind(afx::PathSeparator) + 1);
    afx::RegisterLoadableModule(fileName, [path] { return LoadResourceLibrary(path); });
    return true;
}

}  // namespace hostsvc
