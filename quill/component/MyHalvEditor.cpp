/*
 * Ties an editor object's lifetime to the process-wide component state and builds the template its
 * documents open with. Construction raises the shared object count; destruction frees the
 * framework's module, withdraws the editor as current one and lowers the count. The module handle
 * lives in that shared state, not in the object, so editors alive together see the same one.
 */
#include "quill/component/MyHalvEditor.h"

#include "quill/workspace/EditorSearch.h"

#include "quill/component/ChildFrame.h"
#include "quill/component/ComponentIds.h"
#include "quill/component/ComponentState.h"
#include "quill/controllers/KindControllers.h"
#include "quill/document/QuillDoc.h"
#include "quill/editing/QuillView.h"
#include "quill/resources/ResourceModule.h"

using quill::component::ProcessState;

CMyHalvEditor::CMyHalvEditor() { IncrementObjectCount(); }

// Frees the module the framework handed over; a frame asking for the current
// editor after this one is gone gets none rather than a dangling one.
CMyHalvEditor::~CMyHalvEditor()
{
    if (HINSTANCE module = GetResourceModule()) {
        AfxFreeLibrary(module);
        // Cleared because the handle is shared: the next editor to end would otherwise free it a
        // second time.
        SetResourceModule(nullptr);
    }
    // An older editor ending leaves a newer current one in place.
    if (ProcessState().currentEditor == this)
        ProcessState().currentEditor = nullptr;
    DecrementObjectCount();
}

// Factories add to this count too: one factory and two editors make 3.
void CMyHalvEditor::IncrementObjectCount() { ++ProcessState().objectCount; }

void CMyHalvEditor::DecrementObjectCount() { --ProcessState().objectCount; }

UINT CMyHalvEditor::GetResourceID() { return quill::component::kDocTemplateResourceId; }

HINSTANCE CMyHalvEditor::GetResourceModule() { return ProcessState().frameworkResource; }

void CMyHalvEditor::SetResourceModule(HINSTANCE hModule) { ProcessState().frameworkResource = hModule; }

std::string CMyHalvEditor::GetResourceModuleName() { return quill::kResourceModuleBaseName; }

CDocTemplate* CMyHalvEditor::CreateDocTemplate()
{
    // Comes before the template exists, so views made from it find the controllers installed.
    quill::controllers::InstallKindControllers();
    return new CMultiDocTemplate(GetResourceID(), RUNTIME_CLASS(CQuillDoc), RUNTIME_CLASS(CChildFrame),
                                 RUNTIME_CLASS(CQuillView));
}

std::unique_ptr<corvo::ConfigurationSearch> CMyHalvEditor::MakeConfigurationSearch()
{
    return quill::workspace::MakeEditorSearch(*this);
}
