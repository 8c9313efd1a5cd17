// Link records in code text: a record runs from a link start marker to the
// next link end marker, whatever lies between (a stored record or a displayed
// block). These functions walk a text's records, read and write the stored
// record form (start marker, identifier string, ";", "SHORT" or "LONG", ";",
// end marker) and tidy stored records after loading.
//
// A start marker with no end marker after it, or followed by another start
// marker before any end marker, opens no record: it is text and is kept
// exactly as it stands, so that no text is lost.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quill::links {

// The result of rewriting the records of a text.
struct RecordRewrite {
    std::string text;       // the rewritten text
    bool markerMet = false; // the text holds at least one start marker
    std::size_t records = 0; // complete records replaced
    // Where each record's replacement stands in `text`: [first, second).
    std::vector<std::pair<std::size_t, std::size_t>> spans;
};

// Finds the next complete record at or after `pos`: a start marker and the
// first end marker after it, with no other start marker between (a start
// marker that meets another start marker first is text). Sets `start` and
// `end` to the positions of the two markers; false when there is none.
bool FindRecord(std::string_view text, std::size_t pos, std::size_t& start, std::size_t& end);

// Appends the replacement of one record to `out`; `body` is the text between
// the record's markers (markers excluded).
using RecordReplacer = std::function<void(std::string_view body, std::string& out)>;

// Copies `text`, replacing every complete record, markers included, by what
// `replace` appends. Text between records is copied unchanged. Linear in the
// text plus the replacements.
RecordRewrite RewriteLinkRecords(std::string_view text, const RecordReplacer& replace);

// The two fields of a stored record's body: the identifier string up to the
// first ";" (the whole body when there is none) and the length word up to the
// next ";" (the rest when there is none).
struct StoredLinkFields {
    std::string_view oid;
    std::string_view lengthWord;
};
StoredLinkFields ParseStoredLink(std::string_view body);

// Appends a stored record: start marker, `oid`, ";", "SHORT;" or "LONG;", end marker.
void AppendStoredLink(std::string& out, std::string_view oid, bool isShort);

// The result of tidying the stored records of a loaded text.
struct NormalisedLinks {
    std::string text;
    // Some non-empty text was dropped from a record; only then is the editor
    // text to be replaced by `text`.
    bool droppedText = false;
};

// Tidies stored records: each record starts on a line of its own (CR LF
// inserted before its start marker when the text before does not end with CR
// LF, including a record at the very start) and is followed by CR LF
// (inserted when missing); anything in a record after its second ";" is
// dropped. A record with fewer than two ";" loses nothing. Text between
// records is copied unchanged.
NormalisedLinks NormaliseStoredLinkText(std::string_view text);

} // namespace quill::links
