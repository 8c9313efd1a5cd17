// CCorvoEdit: reading and writing the code text of a configuration object. Both
// run inside the caller's transaction; object-store failures reach its bracket.
#pragma once

#include "platform/objsvc/Oid.h"

#include <string>

class CCorvoEdit {
public:
    // The object's code text into text; E_FAIL (text emptied) for a null handle.
    static HRESULT ReadFile(const COidHandleBase& object, std::string& text);
    // Stores text as the object's code text; E_FAIL for a null handle.
    static HRESULT WriteFile(const COidHandleBase& object, const std::string& text);
};
