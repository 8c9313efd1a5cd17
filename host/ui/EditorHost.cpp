/*
 * Loads the code editor through its class object into a session, opens paths in it and closes
 * documents with their changes dropped. Members are built in declaration order, resources before
 * session, so the editor's resource module is current before the session exists and is put back
 * after the session is destroyed.
 */
#include "host/ui/EditorHost.h"

#include "host/ui/TempEnvironment.h"
#include "platform/afx/DocTemplate.h"
#include "quill/component/ComponentIds.h"
#include "quill/component/ComponentState.h"
#include "quill/component/MyHalvEditorFactory.h"
#include "quill/document/QuillDoc.h"
#include "quill/resources/ResourceModule.h"

#include <stdexcept>
#include <vector>

namespace hostui {

EditorHost::ComponentResources::ComponentResources()
    : m_module(quill::BuildResourceModule()),
      m_guard(m_module.get()),
      m_frameResourcesBefore(quill::component::ProcessState().resourceModule)
{
    quill::component::ProcessState().resourceModule = m_module.get();
}

EditorHost::ComponentResources::~ComponentResources()
{
    quill::component::ProcessState().resourceModule = m_frameResourcesBefore;
}

EditorHost::EditorHost()
{
    ProvideTempDirectory();  // before any object opens, so that no temporary file lands in the current folder
    m_editor = m_session.LoadEditor(&quill::component::GetEditorClassObject, quill::component::CLSID_QuillEditor,
                                    quill::component::kEditorName);
    // Throwing here skips the destructor, but the members already built are still destroyed, so
    // the earlier resource handle comes back.
    if (m_editor == nullptr)
        throw std::runtime_error("the code editor does not start");
}

EditorHost::~EditorHost() { CloseAll(); }

CQuillDoc* EditorHost::Open(const std::string& path)
{
    return dynamic_cast<CQuillDoc*>(m_session.OpenObject(path, quill::component::kEditorName));
}

void EditorHost::CloseAll()
{
    // Walks a copy, because closing a document changes the template's own list.
    for (CDocument* doc : std::vector<CDocument*>(Template().GetDocuments()))
        CloseWithoutAsking(*doc);
}

void EditorHost::CloseWithoutAsking(CDocument& doc)
{
    if (auto* code = dynamic_cast<CQuillDoc*>(&doc)) {
        code->CloseWithoutSaving();
        return;
    }
    // The qualified call runs the base version even where the document's class overrides it.
    doc.CDocument::SetModifiedFlag(FALSE);
    doc.OnCloseDocument();
}

}  // namespace hostui
