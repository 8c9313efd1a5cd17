// Which marker bytes code text may take from the user. The marker bytes are
// letters of the configuration's character set too (ð, º, ¤), so in code they
// are kept for what the editor itself writes: link records and blocks, and in
// template code the question markers. A marker byte typed, pasted or inserted
// anywhere else is refused, so that no stored text can hold one that the next
// open would take for a marker.
#pragma once

#include "platform/base/CodeMarkers.h"

#include <string_view>

namespace quill::links {

// The code kinds as far as marker bytes go.
enum class MarkerRule {
    Code,         // ST code and SEQ code: link records only
    TemplateCode, // ST template code: link records and question markers
};

// Whether typing `c` into code of `rule` is refused.
bool IsRefusedTypedByte(char c, MarkerRule rule);

// Whether the body of a record (between its markers) is a stored link:
// an identifier string of 19 characters, ";", "SHORT" or "LONG", ";".
bool IsWellFormedStoredLink(std::string_view body);

// Whether text to paste or insert into code of `rule` holds a marker byte
// that is not part of a complete link record (or, in template code, a question
// marker byte).
bool HasStrayMarkerBytes(std::string_view text, MarkerRule rule);

// Whether a name or answer that is stored in the database holds a marker byte
// or the question record separator, which it may not.
using codetext::HoldsMarkerByte;

} // namespace quill::links
