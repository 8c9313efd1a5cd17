// The clipboard commands of the link controller over one editor: Copy and Cut
// put the selection on the clipboard with every link block as its stored
// record (under the link clipboard format, or as plain text when it holds no
// link); Paste turns each record back into a new link of the edited code
// object. Copy Reference Link and Paste Reference Link carry one link through
// a process-wide clipboard of their own.
#pragma once

#include "platform/afx/AfxTypes.h"
#include "quill/links/MarkerBytes.h"
#include "quill/links/ReferenceTable.h"

#include <functional>
#include <optional>
#include <string>

class SECEditController;

namespace quill::links {

// The name the link clipboard format is registered under.
constexpr const char* kLinkClipboardFormatName = "Copy Paste TRL";

// What the paste commands work on: the editor, the document's tables and the
// code object that pasted links are copied into.
struct LinkEditing {
    SECEditController& editor;
    ReferenceTable& references;
    ReferenceTable& newReferences;
    std::string codeObjectOid;
    // Which marker bytes the pasted text may hold outside link records.
    MarkerRule markerRule = MarkerRule::Code;
};

// Widens the selection so that it holds every link block and question
// marker that one of its ends lies in.
void WidenSelectionToWholeBlocks(SECEditController& editor);
// Widens the selection to whole blocks, then puts it on the clipboard as a
// NUL-terminated payload with every link block replaced by its record: under
// `linkFormat` when the selection holds a link start marker, else under
// CF_TEXT. False when the clipboard cannot be opened.
bool CopyText(SECEditController& editor, const ReferenceTable& references, UINT linkFormat);

// Copies, then removes the selection; nothing is removed when the copy did
// not reach the clipboard. A cut link's reference object stays until the
// next reference update.
void CutText(SECEditController& editor, const ReferenceTable& references, UINT linkFormat);

// Reads the clipboard's text (the link clipboard format when it is there,
// else plain text); nothing when the clipboard cannot be read.
using ClipboardReader = std::function<std::optional<std::string>()>;

// Pastes the clipboard over the selection: plain text through the editing
// component, text with records as new links (each a copy of the recorded
// link with a name no shown link has). A selection may hold whole link
// blocks; one that ends at column 0 of a link line keeps that line's break.
// Nothing is pasted while the caret, with nothing selected, is on a link
// line, while the selection starts or ends inside a block, when the
// clipboard cannot be read, nor when one record cannot be copied (59406).
void PasteLinks(LinkEditing& target, const ClipboardReader& readClipboard);

// The link records that the clipboards still name: the link payload on the
// windowing system's clipboard and the reference-link clipboard as a record.
// A save keeps the link objects they name, so that a link cut and saved can
// still be pasted; the save after the clipboards have let go removes them.
std::string LinksNamedByClipboards();

// The process-wide reference-link clipboard: "identifier;SHORT;" or
// "identifier;LONG;", empty until a link is copied.
std::string& ReferenceLinkClipboard();

// Empties the reference-link clipboard and, when the selection shows a link
// of the table, puts that link there.
void CopyReferenceLink(SECEditController& editor, const ReferenceTable& references);

// Whether Paste Reference Link is enabled: the reference-link clipboard names
// an identifier whose object still exists (read transaction "IsTRLValid";
// message 59396 and false on a database failure).
bool CanPasteReferenceLink();

// Inserts a new copy of the reference-link clipboard's link at the caret (the
// selection stays), as one record of a paste.
void PasteReferenceLink(LinkEditing& target);

} // namespace quill::links
