// Shows stored links as the editor does on opening, without telling the user
// about links that name no object: finding and where-used only read.
#pragma once

#include "quill/links/LinkReader.h"

namespace quill::workspace {

class QuietRenderer : public links::StoreLinkRenderer {
public:
    void ReportUnresolved() override {}
};

// The same for many conversions at once: the links of all of them are read
// ahead together, and each conversion uses what was read (a link left out is
// read on its own when asked for).
class BatchRenderer : public QuietRenderer {
public:
    void ReadAllAhead(const std::vector<links::LinkNeed>& needs) { QuietRenderer::ReadAhead(needs); }
    void ReadAhead(const std::vector<links::LinkNeed>& needs) override { (void)needs; }
};

}  // namespace quill::workspace
