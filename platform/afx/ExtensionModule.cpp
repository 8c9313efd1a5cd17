/*
 * Records an extension module's handle in its state and ties its place in the resource chain to a
 * CDynLinkLibrary. AfxInitExtensionModule must run first, since the constructor copies hResource
 * from the state.
 */
#include "platform/afx/ExtensionModule.h"

#include "platform/afx/Resources.h"

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HINSTANCE hModule)
{
    if (hModule == nullptr)
        return FALSE;
    state.hModule = hModule;
    state.hResource = hModule;
    state.bInitialized = TRUE;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL)
{
    AfxRemoveResourceModule(state.hResource);
    state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state) : m_hResource(state.hResource)
{
    AfxAddResourceModule(m_hResource);
}

CDynLinkLibrary::~CDynLinkLibrary() { AfxRemoveResourceModule(m_hResource); }
