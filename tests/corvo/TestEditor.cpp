/*
 * Supplies the run-time class data through which a document template creates the test document,
 * view and frame, and hands out a fresh factory for the one class id it knows.
 */
#include "tests/corvo/TestEditor.h"

namespace corvo::test {

IMPLEMENT_DYNCREATE(CodeDoc, CCorvoDoc)
IMPLEMENT_DYNCREATE(CodeView, CCorvoViewEdit)
IMPLEMENT_DYNCREATE(ChildFrame, CCorvoChildFrame)

IHalvCorvo* ChildFrame::GetCorvoApplication() { return currentEditor->GetCorvoApplication(); }

HRESULT TestGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    if (!(clsid == CLSID_TestEditor)) {
        *ppv = nullptr;
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    return HalvGetClassObject(riid, ppv, new TestFactory);
}

}  // namespace corvo::test
