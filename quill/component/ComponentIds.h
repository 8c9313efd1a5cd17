// The constants under which the host finds and names the component.
#pragma once

#include "platform/base/Com.h"
#include "quill/resources/CommandIds.h"
#include "quill/resources/EditorName.h"

namespace quill::component {

// The class identifier of the editor: {5E0C2B71-93A4-4D6E-B1F8-27C4D9A06E35}.
inline constexpr CLSID CLSID_QuillEditor = {0x5E0C2B71, 0x93A4, 0x4D6E, {0xB1, 0xF8, 0x27, 0xC4, 0xD9, 0xA0, 0x6E, 0x35}};

// The name the host shows and opens objects under.
using quill::kEditorName;

// The resource id shared by the document string, menu, toolbar and icon of the
// document template.
inline constexpr UINT kDocTemplateResourceId = IDR_QUILL_TEMPLATE;

}  // namespace quill::component
