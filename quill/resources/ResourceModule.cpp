// Putting the component's resources together into one resource module.
#include "quill/resources/ResourceModule.h"

#include "quill/resources/StringTable.h"

namespace quill {

// Fills one resource module with the strings, menus and dialogs, and registers the function that
// builds it under the module's file name.
void AddStringResources(afx::ResourceModule& module)
{
    for (const StringEntry& entry : StringTableEntries())
        module.AddString(entry.id, std::string(entry.text));
}

std::unique_ptr<afx::ResourceModule> BuildResourceModule()
{
    auto module = std::make_unique<afx::ResourceModule>(kResourceModuleFileName);
    AddStringResources(*module);
    AddMenuResources(*module);
    AddDialogResources(*module);
    return module;
}

void RegisterResourceModuleFile()
{
    // Only the function is handed over, so registering builds no module yet.
    afx::RegisterLoadableModule(kResourceModuleFileName, &BuildResourceModule);
}

} // namespace quill
