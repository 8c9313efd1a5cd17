// CHandleResources: loads the component's resource module, the file of its
// localised resources, and frees it when the loader ends.
#pragma once

#include "platform/afx/AfxTypes.h"

#include <string>

namespace quill::component {

// The language suffix of the resource module's file name.
inline constexpr const char* kResourceLanguageSuffix = "ENU";

}  // namespace quill::component

class CHandleResources {
public:
    CHandleResources() = default;
    ~CHandleResources();
    CHandleResources(const CHandleResources&) = delete;
    CHandleResources& operator=(const CHandleResources&) = delete;

    // Loads the module of that name ("QuillRes" becomes the file "QuillRes.ENU";
    // a name with a "." is taken as it is) and answers its handle. When it
    // cannot be loaded the user is told with the file name and the answer is
    // null. An empty name loads nothing.
    HINSTANCE Load(const std::string& moduleName);

    const std::string& ModuleName() const { return m_moduleName; }
    HINSTANCE Module() const { return m_hModule; }

private:
    std::string m_moduleName;     // the file name last asked for
    HINSTANCE m_hModule = nullptr;  // null until a module is loaded
};
