// How an editor that shows link blocks treats keys and clicks: link lines
// and question markers are read-only to typing, Backspace and Delete take a
// question marker whole and never join a link block to the line next to it,
// and a click on a link block selects the whole block.
#pragma once

#include "platform/afx/Messages.h"

class SECEditController;

namespace quill::links {

// Handles a key-down message for an editor showing links; true when the key
// is consumed (handled here or refused), false to let the editing component
// have it. Other messages answer false. When the user may not change the
// text (`mayChange` false), Backspace and Delete are refused and every other
// key moves, selects and copies as in editable text.
bool FilterLinkKey(SECEditController& editor, bool mayChange, const MSG& message);

// Whether the selection holds a link line or ends on one, so that typing
// over it would remove or join a link block. Costs the selection's length.
bool SelectionHoldsLinkLine(SECEditController& editor);

// After a click: a selection that touches a link line is widened over whole
// link blocks; otherwise a caret on a link line selects the block.
void SelectLinksAfterClick(SECEditController& editor);

} // namespace quill::links
