// The header line of a SEQ block's code. The SEQ controller keeps the first
// line of a block's text from being typed over, so a block whose code is
// still empty is shown with this line in front of an empty one, where the
// user writes; the first save stores it with the code.
#pragma once

#include <string>
#include <string_view>

namespace quill::document {

// "(* NAME *)" and a line end; a "*)" in the name cannot end the comment early.
std::string SEQHeaderLine(std::string_view blockName);

}  // namespace quill::document
