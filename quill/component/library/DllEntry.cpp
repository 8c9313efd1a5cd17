// The component's exported entry points, through which the host gets the
// editor's class factory, asks whether the library may be unloaded, and
// registers or unregisters the editor; and the library's start and end.
#include "platform/afx/Environment.h"
#include "platform/hostsvc/LibraryFile.h"
#include "quill/component/ComponentIds.h"
#include "quill/component/ComponentState.h"
#include "platform/hostsvc/EditorRegistry.h"
#include "quill/component/MyHalvEditorFactory.h"
#include "quill/component/library/ComponentLibrary.h"

using namespace quill::component;

namespace {

// Any object of the library: its address tells the library's file.
const char libraryAnchor = 0;

// Started when the library is loaded, ended when it is unloaded.
const ComponentLibrary library(hostsvc::LibraryPathOf(&libraryAnchor));

std::string LibraryFile() { return afx::ModuleFileName(ProcessState().extensionModule.hModule); }

}  // namespace

extern "C" {

HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    if (!ProcessState().extensionModule.bInitialized)
        return CLASS_E_CLASSNOTAVAILABLE;
    return GetEditorClassObject(rclsid, riid, ppv);
}

HRESULT DllCanUnloadNow() { return HalvCanUnloadNow(ProcessState().objectCount); }

// Registers the editor with the framework and in the user's registration
// folder, where the host looks for editors.
HRESULT DllRegisterServer()
{
    HRESULT hr = HalvRegisterServer(CLSID_QuillEditor, kEditorName, ProcessState().extensionModule);
    if (FAILED(hr))
        return hr;
    return hostsvc::WriteRegistration(CLSID_QuillEditor, kEditorName, LibraryFile()) ? S_OK : E_FAIL;
}

// S_OK when a registration was removed, S_FALSE when there was none.
HRESULT DllUnregisterServer()
{
    HRESULT hr = HalvUnregisterServer(CLSID_QuillEditor, kEditorName);
    bool removed = hostsvc::RemoveRegistration(CLSID_QuillEditor, kEditorName);
    return hr == S_OK || removed ? S_OK : S_FALSE;
}

}  // extern "C"
