/*
 * Opens a component's shared library and resolves its entry points by name, handing out an object
 * only when all four are found. That object owns the library handle, and its destructor decides
 * whether the library may be closed.
 */
#include "host/ui/ComponentLibrary.h"

#include "platform/os/Library.h"

namespace hostui {
namespace {

// The entry point name in the library, cast to its type; null when it is missing.
template <class Fn>
Fn Entry(void* handle, const char* name)
{
    return reinterpret_cast<Fn>(os::LibrarySymbol(handle, name));
}

}  // namespace

std::unique_ptr<ComponentLibrary> ComponentLibrary::Load(const std::string& path, std::string& error)
{
    std::string why;
    os::LibraryHandle handle = os::OpenLibrary(path, why);
    if (handle == nullptr) {
        error = "cannot load " + path + ": " + why;
        return nullptr;
    }
    // From here the object owns the handle, so an early return closes the library through the
    // destructor.
    std::unique_ptr<ComponentLibrary> library(new ComponentLibrary);
    library->m_handle = handle;
    library->m_path = path;
    library->m_getClassObject = Entry<GetClassObjectFn>(handle, "DllGetClassObject");
    library->m_canUnloadNow = Entry<NoArgumentFn>(handle, "DllCanUnloadNow");
    library->m_registerServer = Entry<NoArgumentFn>(handle, "DllRegisterServer");
    library->m_unregisterServer = Entry<NoArgumentFn>(handle, "DllUnregisterServer");
    if (!library->m_getClassObject || !library->m_canUnloadNow || !library->m_registerServer ||
        !library->m_unregisterServer) {
        error = path + " is not an editor component: an entry point is missing";
        // With no function to ask, the destructor closes the library unconditionally. No entry
        // point has been called yet, so no object from it can be in use.
        library->m_canUnloadNow = nullptr;
        return nullptr;
    }
    return library;
}

ComponentLibrary::~ComponentLibrary()
{
    if (m_canUnloadNow == nullptr || m_canUnloadNow() == S_OK)
        os::CloseLibrary(m_handle);
}

}  // namespace hostui
