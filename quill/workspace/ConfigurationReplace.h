// Replace in Configuration: a preview of every change a replacement makes in
// the code objects in scope, and the changes applied object by object, each
// as the editor's own save (the same locks, rights and marks), so that an
// object is changed whole or not at all. Protected text (link lines,
// question markers) is never changed; its hits are listed apart.
#pragma once

#include "quill/workspace/ConfigurationFind.h"

#include <functional>
#include <string>
#include <vector>

class CHalvEditor;
class CQuillDoc;

namespace quill::workspace {

struct PlannedChange {
    TextHit hit;
    std::string replacement;
};

struct ObjectPlan {
    CodeObject object;
    std::vector<PlannedChange> changes;
    std::vector<TextHit> protectedHits;
    // What the save will mark, in the user's words: "template RAMP_TMPL
    // marked invalid", "SEQ block S1 marked not compiled".
    std::vector<std::string> marks;
};

struct ReplaceRequest {
    secedit::SearchQuery query;
    std::string replacement;  // "$1", "${name}" and "$$" are filled in for a regular expression
    Scope scope;
};

// The hit's line with this change made (the change's own bytes only; a
// change that runs over the line end shows up to it).
std::string ChangedLine(const PlannedChange& change);

// The preview: every object in scope with a hit. False, with the reason in
// `error`, for a pattern or replacement that is not valid.
bool PlanReplace(const ReplaceRequest& request, std::vector<ObjectPlan>& plans, std::string* error);

// Opens an object path in the editor, as the host does; null when it cannot.
using DocumentOpener = std::function<CQuillDoc*(const std::string& path)>;

struct ReplaceResult {
    bool saved = false;
    std::size_t replaced = 0;
    // Why the object was left as it was: "read-only", "no Write right",
    // "held by another editor", "the save failed"; empty when saved.
    std::string reason;
};

// Applies the request to one object of the preview through its document:
// the changes are made in the editor's text (found again there, so that a
// text changed since the preview is changed as it is now) and saved. The
// document is left open; the caller closes it.
ReplaceResult ApplyReplace(const ReplaceRequest& request, const ObjectPlan& plan, const DocumentOpener& open);

// ApplyReplace through the documents of `editor`: an object already open
// is changed and saved in its document (refused while that holds changes
// not saved, which the save would write too); one opened for the change is
// closed again, whatever became of it.
ReplaceResult ReplaceInEditor(const ReplaceRequest& request, const ObjectPlan& plan, CHalvEditor& editor);

}  // namespace quill::workspace
