// The commands of the link controller that act on the selected link or
// insert one: Instance Wizard..., Modify Template Reference..., Convert Link
// to Code... and Expand/Collapse Template..., over an editor and the document
// that shows the links.
#pragma once

#include "quill/links/LinkDocument.h"

#include <string>
#include <vector>

class SECEditController;

namespace quill::links {

// The identifier string of the link whose whole block is selected, or empty.
std::string SelectedLinkOid(const SECEditController& editor, const ReferenceTable& references);
// Whether the selection is exactly one whole link block.
bool IsWholeLinkSelected(const SECEditController& editor);

// Runs the instance wizard for the document's code object (`option` handed
// on) and inserts at the caret what it made: a new link (InsertNewLink) or
// CR LF, the generated code, CR LF. A cancelled wizard changes nothing.
void InsertInstance(SECEditController& editor, LinkDocument& document, int option);
// Inserts CR LF, the short block of the new link `oid` and CR LF at the
// caret, entering the link in both tables.
void InsertNewLink(SECEditController& editor, LinkDocument& document, const std::string& oid);

// Runs the instance wizard on the selected link and shows its new answers
// (and name). Refused with 225 when no link is selected, with 253 when its
// template is not valid; a changed template version is how a link is brought
// up to date, so it is not refused.
void ModifyLink(SECEditController& editor, LinkDocument& document, int option);

// Replaces the selected link's block by the code the link generates.
// Refused with 225, 253 or 254; when the expansion fails (message 235) the
// block stays, so that the link is never lost.
void ConvertLinkToCode(SECEditController& editor, LinkDocument& document);

// Switches the selected link between its short and long form and rebuilds
// the text.
void ExpandCollapseLink(SECEditController& editor, LinkDocument& document);

// Sets every link of the reference table to the long form, keeping the forms
// they had in `savedShortFlags`, and rebuilds the text (for a compile, which
// puts the forms back afterwards).
void ShowAllLinksLong(LinkDocument& document, std::vector<bool>& savedShortFlags);

} // namespace quill::links
