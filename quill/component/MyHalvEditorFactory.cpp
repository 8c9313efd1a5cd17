#include "quill/component/MyHalvEditorFactory.h"

#include "quill/component/ComponentIds.h"
#include "quill/component/ComponentState.h"
#include "quill/component/MyHalvEditor.h"

#include <new>

using quill::component::ProcessState;

// A factory counts as a lock on the server for as long as it lives, so that
// the library stays loaded while the host holds it.
CMyHalvEditorFactory::CMyHalvEditorFactory() { IncrementLockCount(); }

CMyHalvEditorFactory::~CMyHalvEditorFactory() { DecrementLockCount(); }

CHalvEditor* CMyHalvEditorFactory::CreateEditor()
{
    auto* editor = new CMyHalvEditor;
    ProcessState().currentEditor = editor;
    return editor;
}

void CMyHalvEditorFactory::IncrementLockCount() { ++ProcessState().objectCount; }

long CMyHalvEditorFactory::DecrementLockCount() { return --ProcessState().objectCount; }

namespace quill::component {

HRESULT GetEditorClassObject(REFCLSID rclsid, REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    if (!IsEqualGUID(rclsid, CLSID_QuillEditor))
        return CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new (std::nothrow) CMyHalvEditorFactory;
    if (factory == nullptr)
        return CLASS_E_CLASSNOTAVAILABLE;
    return HalvGetClassObject(riid, ppv, factory);
}

}  // namespace quill::component
