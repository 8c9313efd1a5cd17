// The resource module file of the component ("QuillRes.ENU"): a library that
// hands out the component's resources, opened by the component at start.
#include "platform/hostsvc/LibraryFile.h"
#include "quill/resources/ResourceModule.h"

#include <string_view>

static_assert(std::string_view(hostsvc::kResourceModuleExport) == "CreateResourceModule",
              "the export below must carry the name the loader looks for");

extern "C" afx::ResourceModule* CreateResourceModule() { return quill::BuildResourceModule().release(); }
