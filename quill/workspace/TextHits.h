// The matches of a search in one shown code text, with their places and
// whether each touches protected text: a link line (any line of a link
// block) or, in ST template code, a question marker with its name.
#pragma once

#include "platform/edit/TextSearch.h"

#include <string>
#include <string_view>
#include <vector>

namespace quill::workspace {

struct TextHit {
    std::size_t offset = 0;  // into the text
    std::size_t length = 0;
    long line = 0;           // zero-based
    long column = 0;         // zero-based, in bytes
    std::string lineText;    // the whole line, without its line end
    bool isProtected = false;
};

// Every match of the prepared search in `text`, in text order; an empty
// match moves the search on by one byte. `questionMarkers` says whether
// question markers are protected (ST template code); `links` whether link
// blocks are (every kind but text objects).
std::vector<TextHit> FindHits(secedit::TextSearch& search, std::string_view text, bool links, bool questionMarkers);

}  // namespace quill::workspace
