// The code of an open SEQ block as its compile reads it: the stored text
// with every link replaced by the code it generates.
#pragma once

#include <string>

class CQuillDoc;

namespace cli {

std::string ExpandedBlockCode(const CQuillDoc& doc);

}  // namespace cli
