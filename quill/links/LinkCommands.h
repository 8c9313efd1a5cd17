// The text and database steps of the commands that act on one link: finding
// the selected link, inserting a new link from the instance wizard, and
// expanding a link into plain code. The controller that runs the commands
// does the editing around them.
#pragma once

#include "quill/links/ReferenceTable.h"

#include <optional>
#include <string>
#include <string_view>

namespace quill::links {

// The identifier string of the link whose whole block is `selectedText` (the
// first table entry with the block's display name), or empty text when the
// selection is not one whole block or its name is not in the table.
// `caretInColumnZero`: the selection ends at the start of the next line.
std::string GetSelectedLinkOid(std::string_view selectedText, bool caretInColumnZero,
                               const ReferenceTable& references);

// The text that inserts the new link `oid` at the caret: CR LF, its short
// block, CR LF. The link is entered, short, in both tables under the name its
// block shows.
std::string NewLinkText(const std::string& oid, ReferenceTable& references, ReferenceTable& newReferences);

// The code the link `oid` generates, for turning the link into plain code:
// in the write transaction "ExpandLink" the reference object is locked for
// `lockOwner` (a refused lock expands nothing) and expanded. Nothing, after
// message 235, when the transaction does not complete, so that the caller
// keeps the link.
std::optional<std::string> ExpandLinkToCode(const std::string& oid, const void* lockOwner);

} // namespace quill::links
