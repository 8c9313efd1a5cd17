// The component's shared library opened as a host opens it, with its four
// entry points looked up by name. The scripted host UI is installed before the
// library starts, so that what the library shows at start is recorded.
#pragma once

#include "host/ui/ScriptedHostUi.h"
#include "platform/base/Com.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quill::component::testing {

struct EntryPoints {
    HRESULT (*getClassObject)(REFCLSID, REFIID, void**) = nullptr;
    HRESULT (*canUnloadNow)() = nullptr;
    HRESULT (*registerServer)() = nullptr;
    HRESULT (*unregisterServer)() = nullptr;
};

class LoadedComponent {
public:
    // Opens the library at path once for the process.
    static LoadedComponent& Open(const std::string& path)
    {
        static LoadedComponent component(path);
        return component;
    }

    const std::string& Path() const { return m_path; }
    void* Handle() const { return m_handle; }
    const EntryPoints& Entries() const { return m_entries; }
    hostui::ScriptedHostUi& Host() { return *m_host; }

private:
    explicit LoadedComponent(const std::string& path) : m_path(path), m_host(std::make_unique<hostui::ScriptedHostUi>())
    {
        m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (m_handle == nullptr) {
            ADD_FAILURE() << "cannot open " << path << ": " << dlerror();
            return;
        }
        m_entries.getClassObject = Entry<decltype(m_entries.getClassObject)>("DllGetClassObject");
        m_entries.canUnloadNow = Entry<decltype(m_entries.canUnloadNow)>("DllCanUnloadNow");
        m_entries.registerServer = Entry<decltype(m_entries.registerServer)>("DllRegisterServer");
        m_entries.unregisterServer = Entry<decltype(m_entries.unregisterServer)>("DllUnregisterServer");
    }

    template <class Function>
    Function Entry(const char* name)
    {
        auto entry = reinterpret_cast<Function>(dlsym(m_handle, name));
        EXPECT_NE(entry, nullptr) << name;
        return entry;
    }

    std::string m_path;
    // Stays installed for the whole process: the library keeps showing through it.
    std::unique_ptr<hostui::ScriptedHostUi> m_host;
    void* m_handle = nullptr;
    EntryPoints m_entries;
};

}  // namespace quill::component::testing
