// The expanded view mode of an editor that shows links: every link replaced
// by the code it generates, the document saved first and read-only while the
// mode lasts; leaving puts the saved text back with the object's read-only
// state.
#pragma once

#include "quill/links/LinkDocument.h"

#include <string>

class SECEditController;

namespace quill::links {

// The mode's state, kept by the controller.
struct ExpandedViewState {
    bool& expanded;          // the mode is shown
    std::string& savedText;  // the whole editor text as it was on entering
};

// Enters the mode, or leaves it when it is shown. Entering is refused with
// message 59401 without links, asks before it saves a modified document
// (59399), and stops when a link fails its checks or the changes cannot be
// saved.
// Enters the mode for a text without unsaved changes, with no question and
// no save: false (nothing changed) when the text has no links, has unsaved
// changes, or a link fails its checks.
bool ShowUnchangedTextExpanded(SECEditController& editor, LinkDocument& document, ExpandedViewState state);

void ToggleExpandedView(SECEditController& editor, LinkDocument& document, ExpandedViewState state);

} // namespace quill::links
