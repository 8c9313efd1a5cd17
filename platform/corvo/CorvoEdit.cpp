/*
 * Moves code text between a string and the object behind a handle, refusing null handles before
 * the object is touched.
 */
#include "platform/corvo/CorvoEdit.h"

#include "platform/objsvc/Objects.h"

HRESULT CCorvoEdit::ReadFile(const COidHandleBase& object, std::string& text)
{
    // Cleared before the check, so a failed read cannot leave the caller's earlier text in place.
    text.clear();
    if (object.IsNull())
        return E_FAIL;
    text = COidHandle<CpoPObject>(object)->GetCode();
    return S_OK;
}

HRESULT CCorvoEdit::WriteFile(const COidHandleBase& object, const std::string& text)
{
    if (object.IsNull())
        return E_FAIL;
    COidHandle<CpoPObject>(object)->SetCode(text);
    return S_OK;
}
