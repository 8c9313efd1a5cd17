// A stand-in editor component with the four entry points and nothing else, for
// the loader's tests. Its one class id is {00000042-0000-0000-0000-000000000000}.
#include "platform/base/Com.h"

namespace {
int registrations = 0;
}

extern "C" {

HRESULT DllGetClassObject(REFCLSID clsid, REFIID, void** ppv)
{
    *ppv = nullptr;
    return clsid.Data1 == 0x42 ? E_NOINTERFACE : CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT DllCanUnloadNow() { return registrations == 0 ? S_OK : S_FALSE; }

HRESULT DllRegisterServer()
{
    ++registrations;
    return S_OK;
}

HRESULT DllUnregisterServer()
{
    --registrations;
    return S_OK;
}
}
