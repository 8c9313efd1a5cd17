// The component's own name: what the host lists it under, what a saved SEQ
// block records as its "SelectedEditor", and what reference objects are asked
// for their question records under.
#pragma once

namespace quill {

inline constexpr const char* kEditorName = "Quill Editor";

}  // namespace quill
