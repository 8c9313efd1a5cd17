// Shows stored links as the editor does on opening, without telling the user
// about links that name no object: finding and where-used only read.
#pragma once

#include "quill/links/LinkReader.h"

namespace quill::workspace {

class QuietRenderer : public links::StoreLinkRenderer {
public:
    void ReportUnresolved() override {}
};

}  // namespace quill::workspace
