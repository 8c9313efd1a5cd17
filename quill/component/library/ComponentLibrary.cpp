#include "quill/component/library/ComponentLibrary.h"

#include "platform/afx/Environment.h"
#include "platform/hostsvc/LibraryFile.h"
#include "quill/component/ComponentState.h"
#include "quill/resources/ResourceModule.h"

namespace quill::component {
namespace {

// The component's own copy of its resources, under the library's file name so
// that the module's file name is the library's.
std::unique_ptr<afx::ResourceModule> OwnResources(const std::string& libraryPath)
{
    auto module = std::make_unique<afx::ResourceModule>(libraryPath);
    AddStringResources(*module);
    AddMenuResources(*module);
    AddDialogResources(*module);
    return module;
}

}  // namespace

ComponentLibrary::ComponentLibrary(const std::string& libraryPath) : m_ownResources(OwnResources(libraryPath))
{
    ComponentState& state = ProcessState();
    if (!AfxInitExtensionModule(state.extensionModule, m_ownResources.get()))
        return;
    m_dynLinkLibrary = std::make_unique<CDynLinkLibrary>(state.extensionModule);
    // The resource module's file sits beside the library.
    hostsvc::RegisterResourceLibrary(afx::JoinPath(hostsvc::FolderOf(libraryPath), kResourceModuleFileName));
    state.resourceModule = m_resourceLoader.Load(kResourceModuleBaseName);
}

ComponentLibrary::~ComponentLibrary()
{
    ComponentState& state = ProcessState();
    AfxTermExtensionModule(state.extensionModule, FALSE);
    state.resourceModule = nullptr;
}

}  // namespace quill::component
