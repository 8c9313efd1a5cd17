/*
 * Registers the framework's own strings as one resource module, once however often it is called;
 * the module is static because AfxAddResourceModule receives its address.
 */
#include "platform/afx/AfxRes.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/Resources.h"

namespace afx {

void RegisterFrameworkResources()
{
    static ResourceModule module("framework");
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    module.AddString(AFX_IDS_ALLFILTER, "All Files (*.*)");
    module.AddString(AFX_IDP_ASK_TO_SAVE, "Save changes to %1?");
    AfxAddResourceModule(&module);
}

}  // namespace afx
