// Links on the clipboard. Copied text carries each link block as its stored
// record; pasting such text copies every referenced link object into the
// edited code object and inserts the new link's block in place of the record.
// A second, process-wide clipboard carries one link between documents as
// "identifier;SHORT;" or "identifier;LONG;".
#pragma once

#include "quill/links/LinkRecords.h"
#include "quill/links/ReferenceTable.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quill::links {

// The text to put on the clipboard for a selection, with every link block
// replaced by its record (as when storing), and whether the selection held a
// link start marker at all (the link clipboard format; otherwise plain text).
struct ClipboardText {
    std::string text;
    bool hasLinks = false;
};
ClipboardText LinksToClipboardText(std::string_view selectedText, const ReferenceTable& table);

// The reference-link clipboard's text for one link: identifier, ";", the
// length word, ";".
std::string ReferenceLinkText(std::string_view oid, bool isShort);

// Gives the block to insert for one pasted record, or nothing to stop the
// whole paste.
using RecordPaster = std::function<std::optional<std::string>(const StoredLinkFields& record)>;

// The text that pastes `clipText`: the text between records unchanged, each
// record replaced by CR LF, the block `pasteOne` gives and CR LF. Nothing when
// `pasteOne` stops the paste (no later record is pasted).
std::optional<std::string> BuildPastedText(std::string_view clipText, const RecordPaster& pasteOne);

// A copy of a link made for pasting.
struct CopiedLink {
    std::string oid;  // empty, or not an identifier, when the copy failed
    std::string name;
};

// Copies the link `oid` into the code object `copyTarget` (write transaction
// "CopyLink"). An identifier that does not parse or is null reports 225; a
// link whose template is not valid reports 59406; a database failure 237.
// The caller judges success by whether the copy's identifier parses.
CopiedLink CopyLink(const std::string& oid, const std::string& copyTarget);

// The document tables a paste fills, and the code object it pastes into.
struct PasteTarget {
    std::string codeObjectOid;
    ReferenceTable& references;
    ReferenceTable& newReferences;
};

// Pastes one record: copies its link (59406 and nothing when the copy
// fails), gives the copy a name no shown link has (renaming it in the write
// transaction "IsTRLValid"; 59407 when that fails), enters it in both tables
// and answers its block: short for a "SHORT" record or a link whose template
// is invalid or changed, else long.
std::optional<std::string> PasteLink(const StoredLinkFields& record, PasteTarget& target);

} // namespace quill::links
