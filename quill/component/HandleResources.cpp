/*
 * Loads a resource module by name and frees it with the object, holding at most one module at a
 * time.
 */
#include "quill/component/HandleResources.h"

#include "platform/afx/MessageBox.h"
#include "platform/afx/Resources.h"

CHandleResources::~CHandleResources()
{
    if (m_hModule != nullptr)
        AfxFreeLibrary(m_hModule);
}

HINSTANCE CHandleResources::Load(const std::string& moduleName)
{
    if (moduleName.empty())
        return nullptr;
    m_moduleName = moduleName;
    if (m_moduleName.find('.') == std::string::npos)
        m_moduleName += std::string(".") + quill::component::kResourceLanguageSuffix;
    HINSTANCE loaded = AfxLoadLibrary(m_moduleName.c_str());
    if (loaded == nullptr) {
        AfxMessageBox("HandleResources(): LoadLibrary FAILED=" + m_moduleName, MB_OK);
        return nullptr;
    }
    // The earlier module is freed only after the new one has loaded. A failed load therefore keeps
    // the old handle, although m_moduleName already has the new name.
    if (m_hModule != nullptr)
        AfxFreeLibrary(m_hModule);
    m_hModule = loaded;
    return m_hModule;
}
