// An editor component loaded from its shared library through its four exported
// entry points (DllGetClassObject, DllCanUnloadNow, DllRegisterServer,
// DllUnregisterServer), as the hosts load it.
//
// The component shares the framework's process-wide state (the host UI, the
// resource chain, the clipboard, the current database) with its host, so it must
// not carry copies of the platform libraries of its own: the platform libraries
// are shared libraries that the host and the component both link, and the process
// loads each of them once.
#pragma once

#include "platform/base/Com.h"

#include <memory>
#include <string>

namespace hostui {

class ComponentLibrary {
public:
    // Loads the library and finds its entry points; null with the reason in error
    // when the file cannot be loaded or lacks an entry point.
    static std::unique_ptr<ComponentLibrary> Load(const std::string& path, std::string& error);
    // Unloads the library when it says it can be unloaded; otherwise it stays loaded,
    // because objects it made may still be in use.
    ~ComponentLibrary();
    ComponentLibrary(const ComponentLibrary&) = delete;
    ComponentLibrary& operator=(const ComponentLibrary&) = delete;

    using GetClassObjectFn = HRESULT (*)(REFCLSID, REFIID, void**);
    using NoArgumentFn = HRESULT (*)();

    HRESULT GetClassObject(REFCLSID clsid, REFIID riid, void** ppv) const { return m_getClassObject(clsid, riid, ppv); }
    HRESULT CanUnloadNow() const { return m_canUnloadNow(); }
    HRESULT RegisterServer() const { return m_registerServer(); }
    HRESULT UnregisterServer() const { return m_unregisterServer(); }
    // The class-object entry, for HostSession::LoadEditor.
    GetClassObjectFn ClassObjectEntry() const { return m_getClassObject; }
    const std::string& Path() const { return m_path; }

private:
    ComponentLibrary() = default;

    void* m_handle = nullptr;
    std::string m_path;
    GetClassObjectFn m_getClassObject = nullptr;
    NoArgumentFn m_canUnloadNow = nullptr;
    NoArgumentFn m_registerServer = nullptr;
    NoArgumentFn m_unregisterServer = nullptr;
};

}  // namespace hostui
