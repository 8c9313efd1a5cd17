// CMyHalvEditorFactory: the class factory the host gets for the component's
// class identifier. It makes the editor objects and keeps the object count.
// GetEditorClassObject hands a new one out: the library's DllGetClassObject
// answers with it once the library has started, and a host that links the
// component into its own program calls it as its class-object entry.
#pragma once

#include "platform/corvo/HalvEditor.h"

class CMyHalvEditorFactory : public CHalvEditorFactory {
public:
    CMyHalvEditorFactory();
    ~CMyHalvEditorFactory() override;

    // A new editor, which becomes the current editor.
    CHalvEditor* CreateEditor() override;
    void IncrementLockCount() override;
    // Answers the count left.
    long DecrementLockCount() override;
};

namespace quill::component {

// A new factory as interface riid when rclsid is the editor's class identifier;
// CLASS_E_CLASSNOTAVAILABLE for any other class.
HRESULT GetEditorClassObject(REFCLSID rclsid, REFIID riid, void** ppv);

}  // namespace quill::component
