// The name the document's reports and transactions are written under.
#pragma once

namespace quill::document {

constexpr const char* kDocSource = "QuillDoc";

}  // namespace quill::document
