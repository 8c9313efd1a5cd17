/*
 * Passes library handling straight to the system's dynamic loader; a handle from OpenLibrary is
 * dlopen's own and goes back through CloseLibrary.
 */
#include "platform/os/Library.h"

#include <dlfcn.h>

namespace os {

LibraryHandle OpenLibrary(const std::string& path, std::string& error)
{
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // dlerror clears the message it returns, so it is called once and the result kept.
        const char* why = dlerror();
        error = why != nullptr ? why : "unknown reason";
    }
    return handle;
}

void* LibrarySymbol(LibraryHandle library, const char* name) { return dlsym(library, name); }

void CloseLibrary(LibraryHandle library) { dlclose(library); }

std::string LibraryPathOf(const void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr)
        return {};
    return info.dli_fname;
}

}  // namespace os
