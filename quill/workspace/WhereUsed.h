// Where Used: the links made from a template, or answering a substitution
// question, and the code objects that hold them, found through the object
// services' indexed queries and connections (no text is searched).
#pragma once

#include "quill/workspace/CodeObjects.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace quill::workspace {

struct Usage {
    std::string linkOid;
    std::string linkName;
    // The object whose code holds the link (empty oid when none does); its
    // `code` handle is set only when the line was found by reading it.
    CodeObject holder;
    long line = -1;      // zero-based shown line where the link's block starts; -1 when its code does not show it
};

// The usages of the template or question `oid`, by holder in identifier
// order, each holder's links in text order. Throws std::invalid_argument when
// `oid` is neither a template nor a question (or names no object).
std::vector<Usage> WhereUsed(const std::string& oid);

}  // namespace quill::workspace
