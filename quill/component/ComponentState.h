// The component's process-wide state: what the library start sets up and what
// the factory, the editors and the child frames share. Everything runs on the
// host's user-interface thread, so the counts are plain counters.
#pragma once

#include "platform/afx/ExtensionModule.h"
#include "platform/afx/AfxTypes.h"

#include <string>

class CMyHalvEditor;

namespace quill::component {

struct ComponentState {
    AFX_EXTENSION_MODULE extensionModule;
    // What the resource loader answered at start; null when loading failed.
    HINSTANCE resourceModule = nullptr;
    // Server locks plus live editor objects; zero when the library may be unloaded.
    long objectCount = 0;
    // The editor the factory made last; null before the first and once it is gone.
    CMyHalvEditor* currentEditor = nullptr;
    // The module the editor framework keeps through Set/GetResourceModule.
    HINSTANCE frameworkResource = nullptr;
    // The text child frames give as the description of their editor: always empty.
    const std::string editorDescription;
};

ComponentState& ProcessState();

}  // namespace quill::component
