// The start and end of the component's library: what happens when the host
// loads it and when it goes away.
#pragma once

#include "platform/afx/ExtensionModule.h"
#include "platform/afx/Resources.h"
#include "quill/component/HandleResources.h"

#include <memory>
#include <string>

namespace quill::component {

class ComponentLibrary {
public:
    // Library start: the extension module over the component's own resources,
    // which join the framework's resource chain, then the resource module.
    explicit ComponentLibrary(const std::string& libraryPath);
    // Library end: the extension module ends; the resource module is freed.
    ~ComponentLibrary();
    ComponentLibrary(const ComponentLibrary&) = delete;
    ComponentLibrary& operator=(const ComponentLibrary&) = delete;

private:
    // Declared so that they end in the reverse order: out of the chain first,
    // then the resource module freed, then the own resources.
    std::unique_ptr<afx::ResourceModule> m_ownResources;  // named after the library file
    CHandleResources m_resourceLoader;
    std::unique_ptr<CDynLinkLibrary> m_dynLinkLibrary;
};

}  // namespace quill::component
