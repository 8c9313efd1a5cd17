// Conversion of the links of a whole text between the stored form (records
// holding identifier strings) and the displayed form (link blocks), as the
// document runs it after loading, around saving and for the expanded view.
//
// The text walks are here; what needs the object services (reading a link's
// block, checking its template, reporting) comes through LinkRenderer, which
// the caller implements over the database.
#pragma once

#include "quill/links/LinkRecords.h"
#include "quill/links/ReferenceTable.h"

#include <string>
#include <string_view>
#include <vector>

namespace quill::links {

// Turns every displayed block into its stored record: the n-th block of a
// display name is the n-th entry of that name in `table` (the first entry
// when there are more blocks than entries), and the entry's identifier
// string and form are written; a block whose name is not in the table, or
// which shows no name, is stored with the null identifier in the short form.
RecordRewrite LinksToStoredForm(std::string_view text, const ReferenceTable& table);

// Gives each entry of `table` the form its block shows in `text` (long when
// the block holds the snippet banner), matching blocks to entries as
// LinksToStoredForm does: after an undo has brought back blocks of another
// form. Linear in the text.
void TakeFormsFromBlocks(std::string_view text, ReferenceTable& table);

// What a conversion will ask the renderer for about one stored link.
enum class LinkForm {
    Short,       // the short-form block
    Long,        // the long-form block
    ByTemplate,  // the long form when MayShowLong allows it, else the short
    Code,        // the generated code alone
};
struct LinkNeed {
    std::string oid;
    LinkForm form;
};

// How stored links are shown.
enum class LinkRendering {
    Blocks,       // link blocks, short or long
    ExpandedCode, // the generated code alone (expanded view, compile)
};

// The object-services side of showing stored links.
class LinkRenderer {
public:
    virtual ~LinkRenderer() = default;
    // Told, before a conversion asks anything, what it will ask for, link by
    // link in text order, so that the renderer may read every link at once.
    virtual void ReadAhead(const std::vector<LinkNeed>& needs) { (void)needs; }
    // Whether the identifier string parses and names an object.
    virtual bool Resolves(std::string_view oid) = 0;
    // The short-form and long-form blocks of a link, markers included; empty
    // when the link names an object but cannot be read.
    virtual std::string ShortLink(std::string_view oid) = 0;
    virtual std::string LongLink(std::string_view oid) = 0;
    // The code a link generates, without any link line.
    virtual std::string ExpandedCode(std::string_view oid) = 0;
    // Whether a stored long link may be shown long: the object is a reference,
    // its template is valid and of the version the link was made with.
    virtual bool MayShowLong(std::string_view oid) = 0;
    // Tells the user that a stored link names no object.
    virtual void ReportUnresolved() = 0;
};

// What a first conversion of `text` asks of its renderer ahead, so that the
// links of many texts can be read at once.
std::vector<LinkNeed> LinkNeedsOf(std::string_view text, LinkRendering rendering);

// Turns every stored record into its displayed form. A record whose
// identifier does not resolve is reported and shown as the removed-object
// text. With blocks, a first conversion (empty table) shows "SHORT" records
// short and others long when the renderer allows it, appending each link's
// display name, identifier and form to `table`; a later conversion shows each
// link in the form its table entry records. A link that cannot be read is
// shown as the unreadable-link block, which stores back to the record as it
// was read, and keeps its table entry. A link missing from the table on
// a later conversion is treated as on a first one. Expanded code adds no
// table entries. The renderer is told first what will be asked of it.
RecordRewrite LinksToDisplayedForm(std::string_view text, ReferenceTable& table,
                                   LinkRenderer& renderer, LinkRendering rendering);

} // namespace quill::links
